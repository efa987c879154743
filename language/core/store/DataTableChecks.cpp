// The checks across the rows of the project tables: every row's own check,
// then unique ids, names, keys and numbers and the references between the
// tables. Each stops at its first faulty row. The variable and function
// checks also give the rows their ids.

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"
#include "store/Data.h"
#include "store/NameRule.h"
#include "store/StageLog.h"

namespace {

using ORLIX::RapidJsonHelper::JsonArray;
using ORLIX::RapidJsonHelper::JsonMap;

// The keys seen so far of one variable table.
struct VariableKeySpaces {
    // Kept apart because a virtual machine variable and an application variable may use the same
    // key.
    std::set<std::string> vm;
    std::set<std::string> application;
};

// The keys seen so far of one function table, and in a micro-kernel file the
// function ids they become.
struct FunctionKeySpaces {
    // Holds numbers where the application set holds text, so two spellings of one number clash
    // here but not there.
    std::set<uint32_t> vm;
    std::set<std::string> application;
    // Must be set before the first row is checked, since it decides whether microKernelIds is
    // filled at all.
    bool microKernel = false;
    // One set for both kinds of function, because their ids end up in the same number range.
    std::set<uint32_t> microKernelIds;
};

// Built once per table check, so that looking up a row's object is a set search and not a scan of
// the object table.
std::set<int32_t> CollectObjectIds(const JsonArray<ObjectData>& objects)
{
    std::set<int32_t> ids;
    for (const ObjectData& object : objects.items)
        ids.insert(object.objectId);
    return ids;
}

// Keys are compared as written, without trimming or parsing. The caller skips constant rows, so
// their keys are neither required nor recorded.
bool CheckVariableKeys(ILanguageDebug* log, VariableKeySpaces& keys, const std::string& name, const std::string& key,
                       int32_t objectId)
{
    if (key.empty()) {
        StageLog(log).Report(MessageRow::EmptyVariableKey, "变量表中变量{" + name + "}变量key为空!",
                             {{"variableName", name}});
        return false;
    }
    const bool vm = objectId == ObjectIds::VirtualMachine;
    // The insert both tests and records the key; a failed insert means an earlier row of the same
    // key space has it.
    if (!(vm ? keys.vm : keys.application).insert(key).second) {
        StageLog(log).Report(vm ? MessageRow::DuplicateVmVariableKey : MessageRow::DuplicateApplicationVariableKey,
                             std::string(vm ? "变量表中虚拟机变量key{" : "变量表中应用变量key{") + key + "}重复!",
                             {{"variableKey", key}});
        return false;
    }
    return true;
}

// The first constant row of that name whose type may be stored in the row's
// type lends the row its default value. A text is a name only as written,
// blanks and all; any other default is trimmed.
void TakeDefaultFromConstant(const std::vector<const VariableInstance*>& constants, VariableInstance& row)
{
    const int32_t target = GetDataTypeByName(row.dataType);
    // Works on a copy, so that a default that names no constant keeps its blanks.
    std::string name = row.defaultValue;
    if (target != DataTypeString)
        GlobalCommonMethod->Trim(name);
    // A constant of the right name but an unfit type is passed over and the search goes on.
    // Without any match the default stays as it was, as a literal value. The lent value is not
    // looked up again, so a constant whose default is itself a constant's name is not followed
    // further.
    for (const VariableInstance* constant : constants) {
        if (constant->variableName == name && IsDataTypeAssignable(target, GetDataTypeByName(constant->dataType))) {
            row.defaultValue = constant->defaultValue;
            return;
        }
    }
}

// In a micro-kernel file a function's key becomes its id: the key itself for
// the VM's functions, the key + 256 for the others. Those ids must differ and
// fit a 32-bit id. A key that is no number is refused when the function is
// filed.
bool CheckMicroKernelFunctionId(ILanguageDebug* log, FunctionKeySpaces& keys, const std::string& key, bool vm)
{
    bool ok = false;
    const uint32_t number = GlobalTypeConvert->StringToUInt32(key, &ok, 10);
    // Passing here is not approval of the key; it only leaves the refusal to the later step.
    if (!ok)
        return true;
    // Held in 64 bits because the shifted key can exceed 32: 4294967295 + 256 is 4294967551, which
    // would wrap round to 255 and look like a small valid id.
    const uint64_t id = MicroKernelFunctionId(number, vm);
    // For functions outside the VM the largest key that passes is 2147483391, which becomes
    // 2147483647.
    if (id > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        StageLog(log).Report(MessageRow::MicroKernelFunctionKey, "微内核函数key为非正整数{" + key + "}",
                             {{"functionKey", key}});
        return false;
    }
    // Finds clashes that the separate key sets cannot see: VM key 300 stays 300 and application
    // key 44 becomes 300 too. The message is worded for the kind of the row that came second.
    if (!keys.microKernelIds.insert(static_cast<uint32_t>(id)).second) {
        StageLog(log).Report(vm ? MessageRow::DuplicateVmFunctionKey : MessageRow::DuplicateApplicationFunctionKey,
                             std::string(vm ? "函数表中虚拟机全局函数key{" : "函数表中应用函数key{") + key + "}重复!",
                             {{"functionKey", key}});
        return false;
    }
    return true;
}

// Applies the rules in order of need: the key must exist, then fit its kind, then be unique within
// that kind, and only then is it tested as a micro-kernel id.
bool CheckFunctionKeys(ILanguageDebug* log, FunctionKeySpaces& keys, const std::string& fullName,
                       const std::string& key, const std::string& className)
{
    const ILanguageDebug::KeywordMap keyKeyword = {{"functionKey", key}};
    if (key.empty()) {
        StageLog(log).Report(MessageRow::EmptyFunctionKey, "函数表中函数{" + fullName + "}函数key为空!",
                             {{"functionFullName", fullName}});
        return false;
    }
    // The class name decides whether a function belongs to the VM; for variables it is the object
    // id.
    const bool vm = className == ObjectIds::VirtualMachineText;
    if (vm) {
        bool ok = false;
        // The number means something only when ok is true, so ok is tested first below. 2147483647
        // is still accepted and 2147483648 is refused.
        const uint32_t number = GlobalTypeConvert->StringToUInt32(key, &ok, 10);
        // Function ids are signed 32-bit numbers.
        if (!ok || number > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
            StageLog(log).Report(MessageRow::BadVmFunctionKey,
                                 "函数表中虚拟机全局函数key{" + key + "}不是非负整型数据!", keyKeyword);
            return false;
        }
        // Inserting the parsed number and not the text is what makes different spellings of one id
        // collide.
        if (!keys.vm.insert(number).second) {
            StageLog(log).Report(MessageRow::DuplicateVmFunctionKey, "函数表中虚拟机全局函数key{" + key + "}重复!",
                                 keyKeyword);
            return false;
        }
    } else if (!keys.application.insert(key).second) {
        StageLog(log).Report(MessageRow::DuplicateApplicationFunctionKey, "函数表中应用函数key{" + key + "}重复!",
                             keyKeyword);
        return false;
    }
    // In other files the key spaces stay separate, so a VM function and an application function
    // may share a key there.
    return !keys.microKernel || CheckMicroKernelFunctionId(log, keys, key, vm);
}

bool IsKnownClassName(const std::string& className, const JsonArray<ClassData>& classes)
{
    // These two names are accepted without a row in the class table.
    if (className == ObjectIds::VirtualMachineText || className == ObjectIds::NoneText)
        return true;
    for (const ClassData& row : classes.items) {
        if (row.className == className)
            return true;
    }
    return false;
}

}  // namespace

// The rule itself lives in UnwritableNameFault, which returns the message text, or an empty string
// for a name that may be written. The second parameter is the wording that stands for the name in
// that message.
bool Data::CheckWritableName(const std::string& name, const std::string& named,
                             const ILanguageDebug::KeywordMap& keywords)
{
    const std::string fault = UnwritableNameFault(name, named);
    if (fault.empty())
        return true;
    StageLog(this).Report(MessageRow::BadFieldType, fault, keywords);
    return false;
}

// Unlike the table checks below, this one goes through all rows of all tables after a failure, so
// that one run logs the member errors of each row.
bool Data::CheckRowMembers(LanguageTables& tables)
{
    bool clean = true;
    const auto checkRows = [this, &clean](auto& rows, const std::string& list) {
        // The call must stay on the left of the &&. With clean first, the short circuit would skip
        // the remaining rows once one had failed. The place counts from zero, so the third
        // function row is logged as functionList[2].
        for (std::size_t place = 0; place < rows.items.size(); ++place)
            clean = rows.items[place].CheckMembers(m_log.get(), list + "[" + std::to_string(place) + "]") && clean;
    };
    checkRows(tables.classList, "classList");
    checkRows(tables.objectList, "objectList");
    checkRows(tables.variableList, "variableList");
    checkRows(tables.functionList, "functionList");
    checkRows(tables.logicList, "logicList");
    // The table's name becomes part of the path, so the first row of a table T is logged as
    // statusMachineObject.T[0].
    for (auto& [tableName, table] : tables.statusMachineObject.items)
        checkRows(table, "statusMachineObject." + tableName);
    return clean;
}

// Ids and names are each unique across the table, so two classes may share neither. The first
// failure ends the check, and later rows are then left unchecked.
bool Data::CheckClassTable(JsonArray<ClassData>& classes)
{
    const std::wregex& operatorRegex = GetOperatorRegex();
    std::set<int32_t> ids;
    std::set<std::string> names;
    for (ClassData& row : classes.items) {
        // The row's own check comes first, so the sets below only take in values from rows that
        // passed it.
        if (!row.Check(m_log.get(), operatorRegex))
            return false;
        const std::string id = std::to_string(row.classId);
        if (!ids.insert(row.classId).second) {
            StageLog(this).Report(MessageRow::DuplicateClassId,
                                  std::string(TableNames::Class) + "中的{" + row.className + "}类型的类型ID{" + id +
                                      "}重复使用!",
                                  {{"classId", id}});
            return false;
        }
        if (!names.insert(row.className).second) {
            StageLog(this).Report(MessageRow::DuplicateClassName,
                                  std::string(TableNames::Class) + "中类型名称{" + row.className + "}重复使用!",
                                  {{"className", row.className}});
            return false;
        }
    }
    return true;
}

// Follows the same steps as the class table but with its own sets, so an object may carry the name
// or the id number of a class.
bool Data::CheckObjectTable(JsonArray<ObjectData>& objects)
{
    const std::wregex& operatorRegex = GetOperatorRegex();
    std::set<int32_t> ids;
    std::set<std::string> names;
    for (ObjectData& row : objects.items) {
        if (!row.Check(m_log.get(), operatorRegex))
            return false;
        const std::string id = std::to_string(row.objectId);
        if (!ids.insert(row.objectId).second) {
            StageLog(this).Report(MessageRow::DuplicateObjectId,
                                  std::string(TableNames::Object) + "中对象{" + row.objectName + "}的ID{" + id +
                                      "}重复使用!",
                                  {{"objectId", id}});
            return false;
        }
        if (!names.insert(row.objectName).second) {
            StageLog(this).Report(MessageRow::DuplicateObjectName,
                                  std::string(TableNames::Object) + "中的对象名称{" + row.objectName + "}重复使用!",
                                  {{"objectName", row.objectName}});
            return false;
        }
    }
    return true;
}

// Works in two passes, because the choice between keys and positions as ids needs the keys of all
// rows. When it returns false no variable id has been assigned by this method, but rows before the
// failing one may already have taken a constant's default.
bool Data::CheckVariableTable(JsonArray<VariableInstance>& variables, const JsonArray<ObjectData>& objects)
{
    const std::set<int32_t> objectIds = CollectObjectIds(objects);
    VariableKeySpaces keys;
    // The keys become the ids when they are whole numbers 0 to n-1.
    bool keysAreIds = true;
    std::vector<int> keyNumbers;
    // The constant rows in table order, so that a row does not scan the whole
    // table for them.
    std::vector<const VariableInstance*> constants;
    // Collected before the main loop, so a constant further down the table can serve a row above
    // it. The pointers refer into variables.items, which must not grow or be reordered while they
    // are in use.
    for (const VariableInstance& row : variables.items) {
        if (row.objectId == ObjectIds::Constant)
            constants.push_back(&row);
    }
    for (VariableInstance& row : variables.items) {
        if (!row.Check(m_log.get()))
            return false;
        // A constant only has to pass its own check: it needs no object or key and receives no id.
        if (row.objectId == ObjectIds::Constant)
            continue;
        TakeDefaultFromConstant(constants, row);
        // Negative object ids are not looked up; only ids from 0 upwards must name a row of the
        // object table.
        if (row.objectId >= 0 && objectIds.count(row.objectId) == 0) {
            StageLog(this).Report(MessageRow::VariableObjectNotFound,
                                  std::string(TableNames::Variable) + "中变量{" + row.variableName + "}的对象ID{" +
                                      std::to_string(row.objectId) + "}未能找到对应的对象");
            return false;
        }
        if (!CheckVariableKeys(m_log.get(), keys, row.variableName, row.variableKey, row.objectId))
            return false;
        // One key that is no number settles the matter, so later keys are no longer parsed and
        // keyNumbers may stay incomplete. It is read below only if keysAreIds is still true.
        if (keysAreIds) {
            bool ok = false;
            const int32_t number = GlobalTypeConvert->StringToInt32(row.variableKey, &ok, 10);
            if (ok)
                keyNumbers.push_back(number);
            else
                keysAreIds = false;
        }
    }
    // Keys 0, 1, 2 are used as ids. Keys 5, 6, 7 are numbers but do not start at zero, so those
    // rows get 0, 1, 2 by position. A VM key 0 beside an application key 0 is allowed, yet the
    // repeated number also leads to positions.
    keysAreIds = keysAreIds && GlobalCommonMethod->IsSequenceFromZero(keyNumbers);
    int32_t position = 0;
    // Must skip exactly the rows the first pass skipped: position indexes keyNumbers, which has
    // one entry per row that is not a constant.
    for (VariableInstance& row : variables.items) {
        if (row.objectId == ObjectIds::Constant)
            continue;
        row.variableId = keysAreIds ? keyNumbers[position] : position;
        ++position;
    }
    return true;
}

// The key sets live for one call, so uniqueness is judged within this table alone. Full names are
// not tested for repeats, as overloads share one.
bool Data::CheckFunctionTable(JsonArray<FunctionInstance>& functions, const JsonArray<ClassData>& classes,
                              const JsonArray<ObjectData>& objects)
{
    const std::set<int32_t> objectIds = CollectObjectIds(objects);
    FunctionKeySpaces keys;
    keys.microKernel = IsMicroKernelFile();
    int32_t position = 0;
    for (FunctionInstance& row : functions.items) {
        if (!row.Check(m_log.get()))
            return false;
        // The id is the row's place in the table, whatever its key says. It is set before the
        // remaining checks, so a row that fails them has already been numbered.
        row.functionId = position++;
        const ILanguageDebug::KeywordMap keywords = {{"functionFullName", row.fullName}};
        // The short name is tested first, and a failure there leaves the full name untested, so
        // only one of the two is reported.
        if (!PassesNameRule(row.functionName, "函数名", TableNames::Function,
                            {MessageRow::EmptyFunctionName, MessageRow::BadFunctionName}, keywords, *m_log,
                            GetOperatorRegex(), true) ||
            !PassesNameRule(row.fullName, "函数全名", TableNames::Function,
                            {MessageRow::EmptyFunctionFullName, MessageRow::BadFunctionFullName}, keywords, *m_log,
                            GetOperatorRegex(), false))
            return false;
        // As with variables, a negative object id is exempt from the lookup.
        if (row.objectId >= 0 && objectIds.count(row.objectId) == 0) {
            StageLog(this).Report(MessageRow::FunctionObjectNotFound,
                                  std::string(TableNames::Function) + "中函数{" + row.functionName + "}的对象ID{" +
                                      std::to_string(row.objectId) + "}未能找到对应的对象",
                                  keywords);
            return false;
        }
        if (!IsKnownClassName(row.className, classes)) {
            StageLog(this).Report(MessageRow::FunctionClassNotFound,
                                  std::string(TableNames::Function) + "中函数{" + row.fullName + "}的类型名称{" +
                                      row.className + "}未能找到对应的类声明",
                                  keywords);
            return false;
        }
        // Comes last, so a key is recorded only for a row whose names, object and class have been
        // accepted.
        if (!CheckFunctionKeys(m_log.get(), keys, row.fullName, row.functionKey, row.className))
            return false;
    }
    return true;
}

// Logic numbers need only differ; gaps and any order are accepted, unlike the table numbers of the
// state machine.
bool Data::CheckLogicTable(JsonArray<LogicSrc>& logics)
{
    std::set<int32_t> numbers;
    for (LogicSrc& row : logics.items) {
        if (!row.Check(m_log.get()))
            return false;
        if (!numbers.insert(row.no).second) {
            StageLog(this).ReportAt(MessageRow::DuplicateRowLogicNumber, row.no, NoPlace, "逻辑编号不唯一！",
                                    {{"logicNo", std::to_string(row.no)}});
            return false;
        }
    }
    // Reported, yet the state-machine tables are still worth checking.
    if (logics.items.empty())
        StageLog(this).Report(MessageRow::NoStatement, "没有解析到逻辑语句！");
    return true;
}

// Checks rules on three levels: logic numbers are unique across all tables, the rows of one table
// share a table number, and the tables' numbers differ and run from 0 without gaps.
bool Data::CheckStatusMachineTables(JsonMap<JsonArray<Logic>>& tables)
{
    // Declared outside the loop on purpose: number 10 in one table and again in another is a
    // duplicate.
    std::set<int32_t> logicNumbers;
    std::set<int32_t> tableNumbersSeen;
    std::vector<int> tableNumbers;
    for (auto& [tableName, table] : tables.items) {
        // Stands before the skip for empty tables, so in a state machine file the name of an empty
        // table must be writable too. In other files the name is not tested.
        if (IsStateMachineFile() &&
            !CheckWritableName(tableName, std::string(StateMachineTablesKey) + "中的表名{" + tableName + "}",
                               {{"tableName", StateMachineTablesKey}, {"fieldName", tableName}}))
            return false;
        // An empty table has no first row to take a number from, so it is left out of the sequence
        // test as well.
        if (table.items.empty())
            continue;
        // The first row sets the number that the rest of the table is compared with.
        const int32_t tableNo = table.items.front().GetTableNo();
        for (Logic& row : table.items) {
            // Set before the row's own check, so that the row already knows its table when it is
            // checked.
            row.SetTableName(tableName);
            if (!row.Check(m_log.get()))
                return false;
            if (!logicNumbers.insert(row.GetNo()).second) {
                StageLog(this).ReportAt(MessageRow::DuplicateRowLogicNumber, row.GetNo(), NoPlace, "逻辑编号不唯一！",
                                        {{"logicNo", std::to_string(row.GetNo())}});
                return false;
            }
            if (row.GetTableNo() != tableNo) {
                StageLog(this).Report(MessageRow::MixedTableNumbers, "表名{" + tableName + "}中逻辑语句的表号不唯一！",
                                      {{"statusMachineTable", tableName}});
                return false;
            }
        }
        const std::string number = std::to_string(tableNo);
        // Reached once per table after its rows agree on the number, so a failure here means that
        // two tables share it.
        if (!tableNumbersSeen.insert(tableNo).second) {
            StageLog(this).Report(MessageRow::DuplicateTableNumber, "表号{" + number + "}不唯一！",
                                  {{"statusMachineTableId", number}});
            return false;
        }
        tableNumbers.push_back(tableNo);
    }
    // Tables numbered 0 and 1 pass, while 0 and 2 leave a gap and are refused. Having no filled
    // table at all is accepted without asking for a sequence.
    if (!tableNumbers.empty() && !GlobalCommonMethod->IsSequenceFromZero(tableNumbers)) {
        StageLog(this).Report(MessageRow::TableNumbersNotSequence, "表号必须从0开始且连续编号！");
        return false;
    }
    return true;
}
