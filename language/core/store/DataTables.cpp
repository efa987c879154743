/*
 * Fills the store from the rows of the variable and function tables. A row that belongs to an
 * object must agree with what the classes and objects derive, while a row without an object is
 * checked on its own. Both function loaders hand their result to AddFunction, which refuses
 * duplicates and files the rest. A loader stops at the first fault it meets, and the rows filed
 * before it stay in the store. CheckFunctionVariableClash compares the two filled maps, so it is
 * useful only after the loaders have run.
 */
#include <memory>

#include "model/BasicObject.h"
#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/LanguageField.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "store/Data.h"
#include "store/DataLine.h"
#include "store/DerivedTables.h"
#include "store/FindFunctionOverload.h"
#include "store/MidVariable.h"
#include "store/StageLog.h"
#include "store/TypeNameList.h"

using ORLIX::RapidJsonHelper::JsonArray;

namespace {

// Decided by the text of the class name and not by the row's object id; CheckFunctionTypes later
// reads that same text as a number.
bool IsGlobalFunctionRow(const FunctionInstance& row)
{
    return row.className == ObjectIds::VirtualMachineText || row.className == ObjectIds::NoneText;
}

// The cast turns a negative value into a large one (-1 becomes 4294967295), so a single comparison
// refuses negatives as well as 2 and above.
bool IsSynchronizeFlag(int32_t value) { return static_cast<uint32_t>(value) <= 1; }

}  // namespace

// Each row becomes a MidVariable that is checked in full before anything is filed, so a refused
// row leaves no trace in the maps and its unique_ptr frees it. An accepted row yields a value
// object under its full name and, unless it is a constant, the variable itself under its id.
void Data::LoadVariableTable(const JsonArray<VariableInstance>& rows, const DerivedTables& derived)
{
    LanguageDebug* log = m_log.get();
    for (const VariableInstance& row : rows.items) {
        const std::string& name = row.variableName;
        auto variable = std::make_unique<MidVariable>();
        variable->id = row.variableId;
        variable->objectId = row.objectId;

        // In a micro-kernel file the key, read as a decimal number, takes the place of the row's
        // id. This must happen before the duplicate test and before the id is given to the value
        // object.
        if (IsMicroKernelFile()) {
            if (row.objectId == ObjectIds::VirtualMachine) {
                StageLog(log).Report(MessageRow::MicroKernelVmVariable, "微内核不支持虚拟机变量{" + name + "}");
                return;
            }
            bool isNumber = false;
            const uint32_t key = GlobalTypeConvert->StringToUInt32(row.variableKey, &isNumber, 10);
            if (!isNumber) {
                StageLog(log).Report(MessageRow::MicroKernelVariableKey, "微内核变量key为非正整数{" + name + "}");
                return;
            }
            variable->id = static_cast<int32_t>(key);
        }

        // These ids stand for no object, so there is nothing to look up: the id doubles as the
        // class id, and the short and full names are the same. The class id set here is what marks
        // a constant further down.
        if (row.objectId == ObjectIds::Constant || row.objectId == ObjectIds::VirtualMachine ||
            row.objectId == ObjectIds::None) {
            variable->classId = row.objectId;
            variable->name = name;
            variable->fullName = name;
        } else {
            const std::string objectId = std::to_string(row.objectId);
            const ObjectData* object = GetObjectById(row.objectId);
            if (object == nullptr) {
                StageLog(log).Report(MessageRow::BadVariableObjectId,
                                     "变量表中变量{" + name + "}的对象ID{" + objectId + "}不存在");
                return;
            }
            const ILanguageDebug::KeywordMap keywords = {{"variableName", name}};
            // Only the prefix is tested, so for an object "Lamp" the name "LampX" passes here and
            // is left to the lookup below. Testing it first gives a wrong object id its own
            // message.
            if (!GlobalCommonMethod->StartsWith(name, object->objectName)) {
                StageLog(log).Report(MessageRow::ObjectIdNameMismatch,
                                     "变量表中变量{" + name + "}对象ID{" + objectId + "}变量名缺少对象名前缀{" +
                                         object->objectName + "}！",
                                     keywords);
                return;
            }
            const auto match = derived.variables.find(name);
            if (match == derived.variables.end()) {
                StageLog(log).Report(MessageRow::UnderivedVariable,
                                     "未能根据类表和对象表计算出与变量表中{" + name + "}一致的变量！", keywords);
                return;
            }
            const MidVariable& expected = *match->second;
            // Type names are compared as text, so the row must spell the type exactly as
            // GetDataTypeName does.
            if (row.dataType != GetDataTypeName(expected.GetDataType())) {
                StageLog(log).Report(
                    MessageRow::VariableTypeMismatch,
                    "变量表中变量{" + name + "}与类表中类{" + object->className + "}对应的属性类型不一致！", keywords);
                return;
            }
            variable->classId = object->classId;
            variable->name = expected.name;
            variable->fullName = expected.fullName;
        }
        variable->key = row.variableKey;
        variable->field.dataType = row.dataType;
        variable->field.dataTypeId = GetDataTypeByName(row.dataType);
        variable->field.valueDescription = row.valueDescription;
        variable->eventType = row.eventType;

        const bool isConstant = variable->classId == ObjectIds::Constant;
        std::string defaultValue = row.defaultValue;
        // Check reads the names, type, event type and description set above, so it has to follow
        // them. It also rewrites the default text, which is why a copy of the row's text is
        // passed.
        if (!variable->Check(log, defaultValue, isConstant))
            return;

        // Only a micro-kernel file, whose ids are the keys read as numbers,
        // can give two variables one id ("7" and "07").
        if (!isConstant && m_variables.count(variable->id) != 0) {
            StageLog(log).Report(MessageRow::DuplicateApplicationVariableKey,
                                 "变量表中应用变量key{" + row.variableKey + "}重复!",
                                 {{"variableKey", row.variableKey}});
            return;
        }
        // Constants and variables share this map, so a constant and a variable with the same full
        // name clash too.
        if (m_namedObjects.count(variable->fullName) != 0) {
            StageLog(log).Report(MessageRow::DuplicateVariable, "变量表中变量{" + variable->fullName + "}重复定义！",
                                 {{"variableName", name}});
            return;
        }
        auto* field = new LanguageField(variable->GetDataType());
        // The flag is 1 for a constant; CheckFunctionVariableClash reads it to leave constants
        // out.
        field->SetSecondFlag(isConstant ? 1 : 0);
        auto valueObject = std::make_unique<BasicObject>(variable->fullName, field, variable->defaultValue.Clone());
        valueObject->SetVariableId(variable->id);
        // The literal is the text as Check left it: quoted for a string, "0" for an empty numeric
        // default.
        if (isConstant)
            valueObject->SetLiteral(defaultValue);
        // The map holds raw pointers. The name test above guarantees that emplace inserts; if it
        // did not, the released object would be lost.
        m_namedObjects.emplace(variable->fullName, valueObject.release());
        variable->Print(log);
        // A constant is a named value only.
        if (!isConstant) {
            // The id is copied first because release() empties the unique_ptr and the order in
            // which call arguments are evaluated is not fixed.
            const int32_t id = variable->id;
            m_variables.emplace(id, variable.release());
            m_variableIndexCurrent = false;
        }
    }
}

// Besides checking the global rows, this files them; rows of other classes are skipped. Nothing is
// derived for comparison, so the types come from the row itself.
void Data::CheckFunctionTypes(JsonArray<FunctionInstance>& rows)
{
    LanguageDebug* log = m_log.get();
    for (FunctionInstance& row : rows.items) {
        if (!IsGlobalFunctionRow(row))
            continue;
        const ILanguageDebug::KeywordMap keywords = {{"functionName", row.fullName}};
        if (!IsSynchronizeFlag(row.isSynchronize)) {
            StageLog(log).Report(MessageRow::BadSynchronizeFlag,
                                 "函数表中{" + row.fullName + "}函数是否同步字段的值只能是0或1", keywords);
            return;
        }
        // Only an unknown type is refused here: void is a valid return type, though the loop below
        // refuses it for a parameter.
        const int32_t returnType = GetDataTypeByName(row.returnDataType);
        if (returnType == DataTypeUnknow) {
            StageLog(log).Report(MessageRow::UnknownFunctionDataType,
                                 "函数表中{" + row.fullName + "}函数使用未知的返回类型{" + row.returnDataType + "}",
                                 keywords);
            return;
        }
        for (const CField& param : row.paramList.items) {
            if (param.dataTypeId == DataTypeUnknow || param.dataTypeId == DataTypeVoid) {
                StageLog(log).Report(MessageRow::UnknownFunctionDataType,
                                     "函数表中{" + row.fullName + "}函数使用非法的参数类型{" + param.dataType + "}",
                                     keywords);
                return;
            }
        }
        // HasError also sees errors logged before this call, so with one already in the log the
        // first global row to get this far ends the loop unfiled.
        if (!row.Check(log) || log->HasError())
            return;
        // The conversion's success is not asked for, since only two class name texts get past the
        // filter above. The number serves as both object id and class id.
        const int32_t classId = GlobalTypeConvert->StringToInt32(row.className, nullptr, 10);
        auto function = std::make_unique<CFunction>(row.fullName, row.functionId, returnType, row.paramList.items);
        function->objectId = classId;
        function->classId = classId;
        function->className = row.className;
        function->functionKey = row.functionKey;
        function->fullName = row.fullName;
        function->isSynchronize = row.isSynchronize;
        if (!AddFunction(std::move(function)))
            return;
    }
}

// Handles the rows with an object id of 0 or more. The full name finds the derived overloads, and
// the object id, function id and class name pick one of them. Names, types and parameters then
// come from the derived function, and only the key is the row's own contribution.
void Data::LoadFunctionTable(const JsonArray<FunctionInstance>& rows, const DerivedTables& derived)
{
    LanguageDebug* log = m_log.get();
    for (const FunctionInstance& row : rows.items) {
        if (row.objectId < 0)
            continue;
        const auto candidates = derived.functions.find(row.fullName);
        if (candidates == derived.functions.end()) {
            StageLog(log).Report(MessageRow::UnderivedFunction,
                                 std::string("函数表") + "中函数{" + row.fullName + "}无法通过类表和函数信息计算！",
                                 {{"functionName", row.fullName}});
            return;
        }
        const CFunction* match = nullptr;
        for (const auto& candidate : candidates->second) {
            // Overloads share a full name, so the function id tells them apart: with candidates 4
            // and 5 on one object and class, a row with id 5 takes the second.
            if (candidate->objectId == row.objectId && candidate->id == row.functionId &&
                candidate->className == row.className) {
                match = candidate.get();
                break;
            }
        }
        if (match == nullptr) {
            StageLog(log).Report(MessageRow::UnmatchedFunction,
                                 std::string("函数表") + "中函数{" + row.functionName +
                                     "}对象ID、函数声明ID或类名称不正确！",
                                 {{"functionName", row.functionName}});
            return;
        }
        if (!IsSynchronizeFlag(match->isSynchronize)) {
            StageLog(log).Report(MessageRow::BadSynchronizeFlag,
                                 "函数表中{" + row.fullName + "}函数是否同步字段的值只能是0或1",
                                 {{"functionName", row.fullName}});
            return;
        }
        // A new function is built because the derived tables are read-only here and keep their
        // own.
        auto function = std::make_unique<CFunction>(match->name, row.functionId, match->returnType, match->params);
        function->objectId = match->objectId;
        function->classId = match->classId;
        function->className = match->className;
        function->functionKey = row.functionKey;
        function->fullName = row.fullName;
        function->isSynchronize = match->isSynchronize;
        if (!AddFunction(std::move(function)))
            return;
    }
}

// Takes the function over in either case: on false it is destroyed on return, on true the store's
// map holds it.
bool Data::AddFunction(std::unique_ptr<CFunction> function)
{
    LanguageDebug* log = m_log.get();
    if (IsMicroKernelFile()) {
        bool isNumber = false;
        const uint32_t key = GlobalTypeConvert->StringToUInt32(function->functionKey, &isNumber, 10);
        if (!isNumber) {
            StageLog(log).Report(MessageRow::MicroKernelFunctionKey,
                                 "微内核函数key为非正整数{" + function->functionKey + "}");
            return false;
        }
        // The id is made from the key and from whether the class is the virtual machine, replacing
        // the id that the caller set.
        function->id = static_cast<int32_t>(MicroKernelFunctionId(key, function->classId == ObjectIds::VirtualMachine));
    }

    const std::string paramTypes = JoinTypeNames(function->GetParamTypes());
    // The return type is not compared, so int f(int) and bool f(int) conflict, while equal
    // signatures under different class names can coexist.
    if (FindFunctionOverload(m_functions, function->fullName, function->params, function->className) != nullptr) {
        const std::string signature = GetDataTypeName(function->returnType) + " " + function->fullName + "(" +
                                      paramTypes + ")";
        StageLog(log).Report(MessageRow::DuplicateFunction, "冲突的函数声明：当前函数" + signature + "已存在",
                             {{"functionFullName", signature}});
        return false;
    }
    if (log->IsVerbose()) {
        log->AddMessage(MakeDataFieldLine("函数全名称", function->fullName));
        log->AddMessage(MakeDataFieldLine("函数key", function->functionKey));
        log->AddMessage(MakeDataFieldLine("函数序号", std::to_string(function->id)));
        log->AddMessage(MakeDataFieldLine("是否线程同步", std::to_string(function->isSynchronize)));
        log->AddMessage(MakeDataFieldLine("返回值", GetDataTypeName(function->returnType)));
        log->AddMessage(MakeDataFieldLine("参数列表", paramTypes));
        log->AddMessage(MakeDataFieldLine("所属类型", function->className));
        log->Print("---------------------------", 0);
    }
    // The subscript creates the list for a first overload, and appending keeps registration order.
    // It comes after the duplicate test so that a refused function leaves no empty entry.
    std::vector<ICFunction*>& overloads = m_functions[function->fullName];
    overloads.push_back(function.release());
    // Marks the short-name index as stale, so that a later search by short name can see the new
    // function.
    m_functionIndexCurrent = false;
    return true;
}

// Walks the value objects and looks up each name among the functions, reporting only the first
// clash. Constants may share a name with a function.
void Data::CheckFunctionVariableClash()
{
    for (const auto& entry : m_namedObjects) {
        if (entry.second->GetField()->GetSecondFlag() != 0 || m_functions.count(entry.first) == 0)
            continue;
        StageLog(this).Report(MessageRow::FunctionVariableClash,
                              "函数{" + entry.first + "}与变量{" + entry.first + "}重名！",
                              {{"functionName", entry.first}});
        return;
    }
}
