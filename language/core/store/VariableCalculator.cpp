/*
 * Flattens the class of each object into leaf attributes with dotted paths, then makes variables
 * from the leaves and functions from the matching function rows. The constructor indexes the
 * tables; CheckObjects has to run before Calculate, which works from the object map filled there.
 * Calculate expands a class once for all its objects and builds an object's variables before its
 * functions. The log is also the stop signal: methods return after a report and their callers ask
 * HasError, so an error already in the log ends the work early too. Whatever was derived before a
 * fault stays in the tables.
 */
#include "store/VariableCalculator.h"

#include <algorithm>
#include <set>

#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "store/StageLog.h"

namespace {

const char* const SameTypeText = "中属性的类型与所属类型（包含父类类型）相同!";

bool Contains(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last,
              const std::string& name)
{
    return std::find(first, last, name) != last;
}

}  // namespace

// The indexes keep pointers to the rows of the tables, so the tables must outlive the calculator
// and their rows must stay in place.
VariableCalculator::VariableCalculator(const ClassObjectTables& tables, DerivedTables& derived, ILanguageDebug* log)
    : m_tables(tables), m_derived(derived), m_log(log)
{
    // HasError uses the log without a null test, so there has to be one even when the caller gives
    // none.
    if (m_log == nullptr) {
        m_ownLog = std::make_unique<LanguageDebug>();
        m_log = m_ownLog.get();
    }
    for (const ClassData& row : m_tables.classes.items) {
        // emplace leaves an existing entry alone, so the first class with a name or id is the one
        // found later.
        m_classesByName.emplace(row.className, &row);
        m_classesById.emplace(row.classId, &row);
    }
    for (const FunctionInstance& row : m_tables.functions.items)
        m_functionRows[{row.className, row.objectId}].push_back(&row);
}

const ClassData* VariableCalculator::FindClass(const std::string& className) const
{
    const auto entry = m_classesByName.find(className);
    return entry == m_classesByName.end() ? nullptr : entry->second;
}

// Stops at the first fault; the objects accepted before it remain in the map.
void VariableCalculator::CheckObjects()
{
    std::set<int32_t> ids;
    std::set<std::string> names;
    for (const ObjectData& row : m_tables.objects.items) {
        const ClassData* owner = FindClass(row.className);
        if (owner == nullptr) {
            StageLog(m_log).Report(MessageRow::ObjectClassNotFound,
                                   "对象<" + row.objectName + ">未能找到对应的类型声明<" + row.className + ">",
                                   {{"objectName", row.objectName}, {"className", row.className}});
            return;
        }
        const std::string id = std::to_string(row.objectId);
        if (!ids.insert(row.objectId).second) {
            StageLog(m_log).Report(MessageRow::DuplicateObjectId,
                                   "对象{" + row.objectName + "}的对象ID{" + id + "}已存在！", {{"objectId", id}});
            return;
        }
        if (!names.insert(row.objectName).second) {
            StageLog(m_log).Report(MessageRow::DuplicateObjectName,
                                   "对象{" + row.objectName + "}的对象名称{" + row.objectName + "}已存在！",
                                   {{"objectName", row.objectName}});
            return;
        }
        // The tables are const, so the resolved class id goes into a copy of the row, and later
        // steps read that copy.
        ObjectData object = row;
        object.classId = owner->classId;
        m_objects.emplace(object.objectId, std::move(object));
    }
}

void VariableCalculator::Calculate()
{
    std::map<int32_t, std::vector<const ObjectData*>> objectsByClass;
    // The pointers refer to entries of m_objects, which stay where they are because the map is not
    // changed during the calculation.
    for (const auto& entry : m_objects)
        objectsByClass[entry.second.classId].push_back(&entry.second);

    for (const auto& group : objectsByClass) {
        const auto owner = m_classesById.find(group.first);
        if (owner == m_classesById.end()) {
            const std::string id = std::to_string(group.first);
            StageLog(m_log).Report(MessageRow::ClassIdNotFound, "对象的类型ID{" + id + "}未能找到对应的类型声明",
                                   {{"classId", id}});
            return;
        }
        Attributes attributes;
        std::vector<std::string> visited;
        // The leaves depend on the class alone, so this one result serves every object in the
        // group.
        ExpandClassFields(owner->second->className, attributes, visited);
        if (HasError())
            return;
        for (const ObjectData* object : group.second) {
            BuildVariables(*object, attributes);
            if (!HasError())
                BuildFunctions(*object, attributes);
            if (HasError())
                return;
        }
    }
}

// Collects the chain from the class up to its farthest parent, checks it, and only then appends
// leaves by walking it backwards. For C derived from B derived from A, the leaves come in the
// order A, B, C. There is no return value: callers learn of a fault through HasError, and `out`
// may then hold part of the leaves.
void VariableCalculator::ExpandClassFields(const std::string& className, Attributes& out,
                                           std::vector<std::string>& visited)
{
    const ClassData* owner = FindClass(className);
    if (owner == nullptr) {
        // A data type name is valid here and adds no leaves; only a name that is neither a class
        // nor a data type is reported.
        if (GetDataTypeByName(className) == DataTypeUnknow) {
            StageLog(m_log).Report(MessageRow::UnknownTypeName, "类表中，使用了未知的类型名{" + className + "}",
                                   {{"className", className}});
        }
        return;
    }

    // The chain of parents, each appended to `visited` as it is reached. Only
    // this chain decides an inheritance cycle: a class that a containing class
    // also derives from is no cycle.
    const std::size_t chainStart = visited.size();
    std::vector<const ClassData*> chain{owner};
    visited.push_back(className);
    for (const ClassData* current = owner; !current->parentClassName.empty();) {
        const std::string& parent = current->parentClassName;
        // Only the part of `visited` from chainStart on is searched. If A holds a B and both
        // derive from P, `visited` is A, P, B when B's parent P is tested; the search sees just B,
        // so P is accepted a second time.
        if (Contains(visited.begin() + chainStart, visited.end(), parent)) {
            StageLog(m_log).Report(MessageRow::UnderivedVariable,
                                   "类型" + parent + "继承于自身类型，" + "或类型" + parent + SameTypeText,
                                   {{"className", parent}});
            return;
        }
        const ClassData* parentClass = FindClass(parent);
        if (parentClass == nullptr) {
            // As no class has this name, the call ends in its first branch, which reports an
            // unknown name. The chain stops here in either case.
            ExpandClassFields(parent, out, visited);  // a data-type name adds nothing
            if (HasError())
                return;
            break;
        }
        visited.push_back(parent);
        chain.push_back(parentClass);
        current = parentClass;
    }
    // `visited` counts containing classes as well as parents, so this also bounds the recursion
    // through nested attributes. 1000 entries pass and 1001 are refused; front() is the class
    // where the expansion began.
    if (visited.size() > MaxExpansionDepth) {
        StageLog(m_log).Report(MessageRow::UnderivedVariable, "类{" + visited.front() + "}的嵌套与继承层次超过" +
                                                                  std::to_string(MaxExpansionDepth) + "层！");
        return;
    }
    // Runs before the first leaf of this chain is appended, so a chain with a repeated attribute
    // adds nothing to `out`.
    if (!CheckInheritedAttributes(chain))
        return;
    for (auto owned = chain.rbegin(); owned != chain.rend(); ++owned) {
        if (!ExpandOwnAttributes(**owned, out, visited))
            return;
    }
}

// The objects of the class would have the attribute's variable twice: the
// fault is the class's, not the variables'.
bool VariableCalculator::CheckInheritedAttributes(const std::vector<const ClassData*>& chain)
{
    for (auto derived = chain.begin(); derived != chain.end(); ++derived) {
        for (const ClassFieldAttr& attribute : (*derived)->fieldList.items) {
            // Compares only with classes farther up the chain. A name written twice within one
            // class is not noticed here; its leaves get equal paths and meet the duplicate test in
            // BuildVariables.
            for (auto parent = derived + 1; parent != chain.end(); ++parent) {
                const auto& inherited = (*parent)->fieldList.items;
                const auto sameName = [&attribute](const ClassFieldAttr& other) {
                    return other.name == attribute.name;
                };
                if (std::none_of(inherited.begin(), inherited.end(), sameName))
                    continue;
                const std::string& className = (*derived)->className;
                StageLog(m_log).Report(MessageRow::DuplicateAttributeName,
                                       "类{" + className + "}中的属性{" + attribute.name + "}与父类{" +
                                           (*parent)->className + "}中的属性重复",
                                       {{"className", className}, {"classAttrName", attribute.name}});
                return false;
            }
        }
    }
    return true;
}

// Appends a data-typed attribute as a leaf at once, and expands a class-typed one into a list of
// its own before adding it to `out`. The recursion runs through ExpandClassFields, which calls
// back here for each class of the nested chain.
bool VariableCalculator::ExpandOwnAttributes(const ClassData& owner, Attributes& out, std::vector<std::string>& visited)
{
    for (const ClassFieldAttr& attribute : owner.fieldList.items) {
        const std::string& type = attribute.className;
        // The data type test comes first, so an attribute whose type name is also a class name is
        // treated as a leaf.
        if (GetDataTypeByName(type) != DataTypeUnknow) {
            ClassFieldAttr leaf = attribute;
            leaf.attributePath = attribute.name;
            leaf.typePath = type;
            out.push_back(std::move(leaf));
        } else {
            // Each class-typed attribute expands on its own copy, so two
            // attributes of one class are both expanded.
            std::vector<std::string> nestedVisited = visited;
            // Unlike the parent test, this searches all of `visited`, so an attribute may have
            // neither the type of a containing class nor that of a parent. A class that holds
            // itself would otherwise expand without end.
            if (Contains(nestedVisited.begin(), nestedVisited.end(), type)) {
                StageLog(m_log).Report(MessageRow::UnderivedVariable, visited.front() + SameTypeText,
                                       {{"className", type}});
                return false;
            }
            Attributes nested;
            ExpandClassFields(type, nested, nestedVisited);
            if (HasError())
                return false;
            for (ClassFieldAttr& leaf : nested) {
                // Each level puts its own name in front on the way out: leaf `speed` under
                // attribute `motor` becomes `motor.speed`, and with type `Motor` the type path
                // becomes `Motor.` plus the leaf's data type. Both paths gain one part per level,
                // which CalculateFunctionPath relies on.
                leaf.attributePath = attribute.name + "." + leaf.attributePath;
                leaf.typePath = type + "." + leaf.typePath;
                out.push_back(std::move(leaf));
            }
        }
        // `out` also holds the leaves of the parents handled before, so the limit covers the whole
        // chain. It is tested after each attribute, and within nested expansions against their own
        // lists.
        if (out.size() > MaxClassLeaves) {
            StageLog(m_log).Report(MessageRow::UnderivedVariable, "类{" + visited.front() + "}展开后的属性超过" +
                                                                      std::to_string(MaxClassLeaves) + "个！");
            return false;
        }
    }
    return true;
}

// Walks from the class up to its parents, so the rows of a derived class come before those it
// inherits.
void VariableCalculator::CollectClassFunctions(const std::string& className, int32_t objectId,
                                               std::vector<const FunctionInstance*>& out) const
{
    // The loading has refused cyclic parents; the seen-set only guards a class
    // that is reached as a data-type name and so was never expanded.
    std::set<std::string> seen;
    // insert fails on a name met before, which ends the walk instead of circling.
    for (std::string current = className; seen.insert(current).second;) {
        const auto rows = m_functionRows.find({current, objectId});
        if (rows != m_functionRows.end())
            out.insert(out.end(), rows->second.begin(), rows->second.end());
        const ClassData* owner = FindClass(current);
        // A parent that is a data type name has no entry among the classes, so the walk ends below
        // it.
        if (owner == nullptr || owner->parentClassName.empty() || FindClass(owner->parentClassName) == nullptr)
            break;
        current = owner->parentClassName;
    }
}

void VariableCalculator::BuildVariables(const ObjectData& object, const Attributes& attributes)
{
    // Tested before anything is added, so an object that would pass the limit gets none of its
    // variables.
    if (m_derived.variables.size() + attributes.size() > MaxDerivedVariables) {
        StageLog(m_log).Report(MessageRow::UnderivedVariable,
                               "根据类表和对象表计算出的变量超过" + std::to_string(MaxDerivedVariables) + "个！");
        return;
    }
    for (const ClassFieldAttr& attribute : attributes) {
        const std::string fullName = object.objectName + "." + attribute.attributePath;
        // Different objects can collide as well: object `a` with path `b.c` and object `a.b` with
        // path `c` both give `a.b.c`.
        if (m_derived.variables.count(fullName) != 0) {
            StageLog(m_log).Report(MessageRow::DuplicateVariable, "变量表中变量{" + fullName + "}重复定义！",
                                   {{"variableName", fullName}});
            return;
        }
        auto variable = std::make_unique<MidVariable>();
        variable->name = attribute.attributePath;
        variable->fullName = fullName;
        variable->objectId = object.objectId;
        variable->classId = object.classId;
        // In a leaf, className is the name of its data type, even when the leaf comes from a
        // nested class.
        variable->field.dataType = attribute.className;
        variable->field.dataTypeId = GetDataTypeByName(attribute.className);
        m_derived.variables.emplace(fullName, std::move(variable));
    }
}

// Takes the functions of the object's own class first, named directly under the object, then those
// along the nested attributes.
void VariableCalculator::BuildFunctions(const ObjectData& object, const Attributes& attributes)
{
    CheckFunctionTypes(object.classId, object.objectId, object.className, object.objectName);
    if (HasError())
        return;
    std::set<std::string> prefixes;
    for (const ClassFieldAttr& attribute : attributes) {
        // The type path of a direct attribute is just its data type, and there is no nested class
        // to visit. A nested one, with a dot in its type path, goes on.
        if (GetDataTypeByName(attribute.typePath) != DataTypeUnknow)
            continue;
        const std::string& path = attribute.attributePath;
        // One leaf is followed for each distinct parent path: `motor.speed` and `motor.load` share
        // `motor`, so the second is skipped.
        if (!prefixes.insert(path.substr(0, path.rfind('.'))).second)
            continue;
        CalculateFunctionPath(object.classId, object, attribute);
        if (HasError())
            return;
    }
}

// Goes down both paths in step. For object `lamp` and path `motor.speed` it visits `lamp.motor`
// with the class of `motor`, then `lamp.motor.speed` with the data type's name, under which
// function rows may be filed too.
void VariableCalculator::CalculateFunctionPath(int32_t classId, const ObjectData& object,
                                               const ClassFieldAttr& attribute)
{
    const std::vector<std::string> types = GlobalCommonMethod->Split(attribute.typePath, ".", -1);
    const std::vector<std::string> names = GlobalCommonMethod->Split(attribute.attributePath, ".", -1);
    // The loop below indexes `types` by the levels of `names`, so the two must have equal length.
    if (types.size() != names.size()) {
        // A class or attribute name that holds a "." splits apart.
        StageLog(m_log).Report(MessageRow::FunctionPathFailed,
                               "函数路径计算异常！！对象{" + object.objectName + "}的属性路径{" +
                                   attribute.attributePath + "}与类型路径{" + attribute.typePath +
                                   "}的层数不同，类名与属性名中不能含有.",
                               {{"objectName", object.objectName}});
        return;
    }
    std::string path = object.objectName;
    for (std::size_t level = 0; level < names.size(); ++level) {
        path += "." + names[level];
        CheckFunctionTypes(classId, object.objectId, types[level], path);
        if (HasError())
            return;
    }
}

// Each row is checked in full before its function is made. A bad row ends the loop, while
// functions from earlier rows stay registered.
void VariableCalculator::CheckFunctionTypes(int32_t classId, int32_t objectId, const std::string& className,
                                            const std::string& path)
{
    std::vector<const FunctionInstance*> rows;
    CollectClassFunctions(className, objectId, rows);
    for (const FunctionInstance* row : rows) {
        const std::string fullName = path + "." + row->functionName;
        const ILanguageDebug::KeywordMap keywords = {{"functionFullName", fullName}};
        // The cast turns a negative flag into a large value, -1 into 4294967295, so one comparison
        // refuses everything but 0 and 1.
        if (static_cast<uint32_t>(row->isSynchronize) > 1) {
            StageLog(m_log).Report(MessageRow::BadSynchronizeFlag,
                                   "函数表中{" + row->fullName + "}函数是否同步字段的值只能是0或1", keywords);
            return;
        }
        const int32_t returnType = GetDataTypeByName(row->returnDataType);
        // Void is accepted as a return type; for parameters it is refused below.
        if (returnType == DataTypeUnknow) {
            StageLog(m_log).Report(MessageRow::UnknownFunctionDataType,
                                   "函数表中{" + row->fullName + "}函数使用未知的返回类型{" + row->returnDataType + "}",
                                   keywords);
            return;
        }
        for (const CField& param : row->paramList.items) {
            if (param.dataTypeId == DataTypeUnknow || param.dataTypeId == DataTypeVoid) {
                StageLog(m_log).Report(MessageRow::UnknownFunctionDataType,
                                       "函数表中{" + row->fullName + "}函数使用未知的参数类型{" + param.dataType + "}",
                                       keywords);
                return;
            }
        }
        auto function = std::make_unique<CFunction>(row->functionName, row->functionId, returnType,
                                                    row->paramList.items);
        // The class id is that of the object's class even for a nested attribute, while className
        // is taken from the row and can name a nested class or a parent.
        function->classId = classId;
        function->objectId = objectId;
        function->className = row->className;
        function->functionKey = row->functionKey;
        function->fullName = fullName;
        function->isSynchronize = row->isSynchronize;
        RegisterFunction(std::move(function));
    }
}

void VariableCalculator::RegisterFunction(std::unique_ptr<CFunction> function)
{
    // The name is read before the pointer is moved away. Functions with one full name are kept in
    // the order they arrive, so one from a derived class stands before its parent's of the same
    // name.
    std::vector<std::unique_ptr<CFunction>>& overloads = m_derived.functions[function->fullName];
    overloads.push_back(std::move(function));
}
