/*
 * Stores the tables of a program, such as variables, functions, objects and custom objects, and
 * answers lookups by id and name. Most maps hold raw pointers that the destructor deletes. Lookups
 * of variables, functions and custom objects by name use indexes that are built on demand, each
 * with a flag that tells whether it is current. Handing out the variable or custom object map
 * clears its flag, and SetObjects clears those of variables and functions. The last part measures
 * statements in characters and charges their copies to a rewrite budget.
 */
#include "store/Data.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "compiler/ISyntaxTreeNode.h"
#include "compiler/ISyntaxTreeVistor.h"
#include "model/BasicObject.h"
#include "model/CustomObject.h"
#include "model/DataTypeFunctions.h"
#include "model/ICFunction.h"
#include "model/ILogic.h"
#include "model/IToken.h"
#include "model/LanguageField.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "store/MidVariable.h"
#include "store/StageLog.h"

namespace {

// The value object of a variable or of a custom object's only member.
BasicObject* MakeValueObject(const std::string& name, int32_t dataType, IBasicData* value)
{
    return new BasicObject(name, new LanguageField(dataType), value);
}

// Null both when the member is missing and when it is not a basic object.
IBasicObject* FindBasicMember(ICustomObject* object, const std::string& name)
{
    ICustomObject::Members& members = object->GetMembers();
    const auto member = members.find(name);
    return member == members.end() ? nullptr : dynamic_cast<IBasicObject*>(member->second);
}

}  // namespace

Data::Data() : m_visitor(newSyntaxTreeVistor(this)), m_log(std::make_unique<LanguageDebug>())
{
    m_log->SetLevelEnabled(0, true);
}

Data::~Data()
{
    // The visitor was made with a pointer to this store, so it is destroyed while the tables still
    // exist.
    m_log.reset();
    m_visitor.reset();
    ClearCustomObjects();
    for (auto& entry : m_namedObjects)
        delete entry.second;
    m_namedObjects.clear();
    for (auto& entry : m_logics)
        delete entry.second;
    m_logics.clear();
    for (auto& entry : m_variables)
        delete entry.second;
    m_variables.clear();
    for (auto& entry : m_functions) {
        for (ICFunction* function : entry.second)
            delete function;
    }
    m_functions.clear();
}

IData::NamedObjectMap& Data::GetNamedObjects() { return m_namedObjects; }

IBasicData* Data::GetObjectMemberValue(const std::string& owner, const std::string& name)
{
    // The name is used twice, for the custom object of the owner and for the member inside it,
    // which is how AddCustomObject files a value.
    ICustomObject* object = FindCustomObject(owner, name);
    if (object == nullptr)
        return nullptr;
    IBasicObject* member = FindBasicMember(object, name);
    return member == nullptr ? nullptr : member->GetValue();
}

IData::CustomObjectMap& Data::GetCustomObjects()
{
    // The caller may change the map through the reference, so the next lookup must rebuild the
    // index. A change made through a reference kept from before that lookup goes unnoticed; call
    // this again before changing the map.
    m_customObjectIndexCurrent = false;
    return m_customObjects;
}

bool Data::AddCustomObject(const std::string& owner, const std::string& name, IBasicData* value)
{
    // Nothing is changed for a null value.
    if (value == nullptr)
        return false;
    ICustomObject::Members members;
    members[name] = static_cast<IBasicObject*>(MakeValueObject(name, value->GetType(), value));
    ICustomObject* object = new CustomObject(name, new LanguageField(name), std::move(members));

    // The index must be current before the emplace below. With a stale one, an object already in
    // the list could look new and be added a second time, and the position stored might not match
    // the list.
    IndexCustomObjects();
    std::vector<ICustomObject*>& objects = m_customObjects[owner];
    // For a new name the position is the list's present size, which push_back then fills: 2 in a
    // list of two. For a known name emplace keeps the old position.
    const auto filed = m_customObjectPositions[owner].emplace(name, objects.size());
    if (filed.second) {
        objects.push_back(object);
    } else {
        // The new object takes the old one's slot, so the other positions stay right. Pointers to
        // the old object are invalid from here on.
        delete objects[filed.first->second];
        objects[filed.first->second] = object;
    }
    return true;
}

ICustomObject* Data::FindCustomObject(const std::string& owner, const std::string& name)
{
    IndexCustomObjects();
    const auto positions = m_customObjectPositions.find(owner);
    if (positions == m_customObjectPositions.end())
        return nullptr;
    const auto position = positions->second.find(name);
    return position == positions->second.end() ? nullptr : m_customObjects.at(owner)[position->second];
}

void Data::IndexCustomObjects()
{
    if (m_customObjectIndexCurrent)
        return;
    m_customObjectPositions.clear();
    for (const auto& [owner, objects] : m_customObjects) {
        std::unordered_map<std::string, std::size_t>& positions = m_customObjectPositions[owner];
        // emplace keeps the first position of a name, so of several objects with one name a lookup
        // finds the first.
        for (std::size_t position = 0; position < objects.size(); ++position)
            positions.emplace(objects[position]->GetName(), position);
    }
    m_customObjectIndexCurrent = true;
}

IData::LogicMap& Data::GetLogics() { return m_logics; }

const std::string* Data::GetWrittenStatement(int32_t no) const
{
    const auto found = m_writtenStatements.find(no);
    return found == m_writtenStatements.end() ? nullptr : &found->second;
}

IData::VariableMap& Data::GetVariables()
{
    // As with the custom objects, the caller may change the map, so both variable indexes are
    // rebuilt at the next lookup by name.
    m_variableIndexCurrent = false;
    return m_variables;
}

void Data::IndexVariables()
{
    if (m_variableIndexCurrent)
        return;
    m_variableByFullName.clear();
    m_variablesByName.clear();
    // The map runs in id order. Of variables that share a full name the one with the lowest id is
    // found, and the candidates of a short name stand by ascending id.
    for (const auto& entry : m_variables) {
        m_variableByFullName.emplace(entry.second->GetFullName(), entry.second);
        // An object id without an object gives null here, which the candidates record as an
        // unknown object.
        m_variablesByName[entry.second->GetName()].Add(entry.second, GetObjectById(entry.second->GetObjectId()));
    }
    m_variableIndexCurrent = true;
}

IMidVariable* Data::GetVariableById(int id)
{
    const auto entry = m_variables.find(id);
    return entry == m_variables.end() ? nullptr : entry->second;
}

IMidVariable* Data::GetVariableByName(const std::string& fullName)
{
    IndexVariables();
    const auto entry = m_variableByFullName.find(fullName);
    return entry == m_variableByFullName.end() ? nullptr : entry->second;
}

void Data::GetVariablesByName(const std::string& name, std::vector<IMidVariable*>& out)
{
    // Appends to `out` and keeps what it already holds; an unknown name adds nothing.
    if (const ShortNameCandidates<IMidVariable>* candidates = GetVariableCandidates(name))
        out.insert(out.end(), candidates->items.begin(), candidates->items.end());
}

ShortNameCandidates<IMidVariable>* Data::GetVariableCandidates(const std::string& name)
{
    IndexVariables();
    const auto entry = m_variablesByName.find(name);
    // The pointer leads into the index, so it is valid only until the index is next rebuilt.
    return entry == m_variablesByName.end() ? nullptr : &entry->second;
}

bool Data::AddVariable(int objectId, const std::string& name, const std::string& key, int eventType, int dataType,
                       const std::string& valueDescription, std::string defaultValue)
{
    // Only variables of no object or of the virtual machine can be added; any other id is refused
    // without a report. Up to the store into m_namedObjects each failure returns with the tables
    // unchanged, and the unique_ptr frees the row.
    if (objectId != ObjectIds::None && objectId != ObjectIds::VirtualMachine)
        return false;
    // Ids are positive; the largest one decides the next.
    int32_t largest = 0;
    // The last key is the largest: ids 3 and 7 give 8 to the new variable, and an empty table
    // gives 1.
    if (!m_variables.empty())
        largest = std::max(largest, m_variables.rbegin()->first);
    // Tested before the addition, because largest + 1 would overflow a signed integer.
    if (largest == std::numeric_limits<int32_t>::max()) {
        StageLog(this).Report(MessageRow::InternalError, "变量ID已用尽，无法添加变量{" + name + "}！");
        return false;
    }

    auto variable = std::make_unique<MidVariable>();
    variable->id = largest + 1;
    variable->objectId = objectId;
    variable->classId = objectId;
    variable->name = name;
    variable->fullName = name;
    variable->key = key;
    variable->field.dataTypeId = dataType;
    variable->field.dataType = GetDataTypeName(dataType);
    variable->field.valueDescription = valueDescription;
    variable->eventType = eventType;
    if (!variable->Check(m_log.get(), defaultValue, false))
        return false;

    // Without this test the emplace below would keep the old entry for a taken name, and nothing
    // would own the new value object.
    if (m_namedObjects.count(variable->fullName) != 0) {
        StageLog(this).Report(MessageRow::DuplicateVariable, "变量表中变量{" + variable->fullName + "}重复定义！",
                              {{"variableName", variable->fullName}});
        return false;
    }
    BasicObject* valueObject = MakeValueObject(variable->fullName, variable->GetDataType(),
                                               variable->defaultValue.Clone());
    // Ties the value object to its variable, as the two are stored in separate maps.
    valueObject->SetVariableId(variable->id);
    m_namedObjects.emplace(variable->fullName, valueObject);
    variable->Print(m_log.get());
    // The id is the largest, so the variable goes last in id order.
    if (m_variableIndexCurrent) {
        // Extends a current index in place, which spares a rebuild for each variable added. A
        // stale one is left alone: the next lookup rebuilds it from m_variables, which by then
        // holds the variable.
        m_variableByFullName.emplace(variable->fullName, variable.get());
        m_variablesByName[variable->name].Add(variable.get(), GetObjectById(objectId));
    }
    // The id is read before release(), because the order in which arguments are evaluated is not
    // fixed and the pointer might already be null.
    const int32_t id = variable->id;
    m_variables.emplace(id, variable.release());
    return true;
}

void Data::GetFunctionsByName(std::string name, std::vector<ICFunction*>& out)
{
    IndexFunctions();
    // The overload list holds each function of the short name, also those that share a full name.
    const auto entry = m_functionsByName.find(name);
    if (entry != m_functionsByName.end())
        out.insert(out.end(), entry->second.overloads.begin(), entry->second.overloads.end());
}

void Data::IndexFunctions()
{
    if (m_functionIndexCurrent)
        return;
    m_functionsByName.clear();
    // Overloads of a full name after the first add no candidate.
    std::set<std::pair<std::string, std::string>> filed;
    for (const auto& entry : m_functions) {
        for (ICFunction* function : entry.second) {
            FunctionsOfName& named = m_functionsByName[function->GetName()];
            // With two overloads of A.f and one of B.f, the name f gets three overloads but two
            // candidates, and the object of A.f is taken from its first overload.
            named.overloads.push_back(function);
            if (filed.emplace(function->GetName(), function->GetFullName()).second)
                named.candidates.Add(function, GetObjectById(function->GetObjectId()));
        }
    }
    m_functionIndexCurrent = true;
}

ShortNameCandidates<ICFunction>* Data::GetFunctionCandidates(const std::string& name)
{
    IndexFunctions();
    const auto entry = m_functionsByName.find(name);
    // Like the variable candidates, this points into the index and is lost when the index is
    // rebuilt.
    return entry == m_functionsByName.end() ? nullptr : &entry->second.candidates;
}

IData::FunctionMap& Data::GetFunctions() { return m_functions; }

LanguageDebug* Data::GetLanguageDebug() { return m_log.get(); }

void Data::ClearCustomObjects()
{
    for (auto& entry : m_customObjects) {
        for (ICustomObject* object : entry.second)
            delete object;
    }
    m_customObjects.clear();
    // The indexed positions lead into lists that are now gone, so the index must be rebuilt before
    // it is used again.
    m_customObjectIndexCurrent = false;
}

std::string Data::GetConfigValue(const std::string& key) const
{
    const auto entry = m_configuration.find(key);
    return entry == m_configuration.end() ? std::string() : entry->second;
}

int32_t Data::GetVmFileType() const { return m_vmFileType; }

bool Data::IsStateMachineFile() const { return VmFileTypes::IsStateMachine(m_vmFileType); }

namespace {

// The characters of the texts of a tree's tokens.
std::size_t TreeCharacters(ISyntaxTreeNode& top)
{
    std::size_t characters = 0;
    // A list of pending nodes replaces recursion, so a deep tree does not use up the call stack.
    // The order of the visits does not matter for a sum.
    std::vector<ISyntaxTreeNode*> pending{&top};
    while (!pending.empty()) {
        ISyntaxTreeNode* node = pending.back();
        pending.pop_back();
        // A node without a token adds nothing itself, but its children are still counted.
        if (node->GetToken() != nullptr)
            characters += RewriteBudget::Characters(node->GetToken()->GetText());
        for (ISyntaxTreeNode* child : node->GetChildren()) {
            if (child != nullptr)
                pending.push_back(child);
        }
    }
    return characters;
}

}  // namespace

bool Data::ChargeStatementCopy(ISyntaxTreeNode& statement)
{
    // The copy is named by its condition, the alternative that it holds.
    const std::vector<ISyntaxTreeNode*>& parts = statement.GetChildren();
    const std::string word = parts.empty() ? std::string() : m_visitor->ToInfixString(parts.front());
    // The statement must have a token, since it is dereferenced here without a test. The whole
    // tree is charged, as the copy repeats all of it.
    return m_rewriteBudget.ChargeCopy(StageLog(this), *statement.GetToken(), word, TreeCharacters(statement));
}

bool Data::ChargeAlternativeCopies(ISyntaxTreeNode& statement, ISyntaxTreeNode& part,
                                   const std::vector<ISyntaxTreeNode*>& alternatives)
{
    // Each copy is the statement with `part` replaced by one alternative. With 100 characters in
    // the statement, 30 in the part and alternatives of 10 and 15, 70 remain around it and the
    // charges are 80 and 85. `part` must belong to the statement, or the unsigned subtraction
    // could wrap.
    const std::size_t around = TreeCharacters(statement) - TreeCharacters(part);
    for (ISyntaxTreeNode* alternative : alternatives) {
        // The first refused charge ends the loop; the charges made before it are not taken back
        // here.
        if (!m_rewriteBudget.ChargeCopy(StageLog(this), *statement.GetToken(), m_visitor->ToInfixString(alternative),
                                        around + TreeCharacters(*alternative)))
            return false;
    }
    return true;
}

bool Data::IsEventExecutionFile() const
{
    return m_vmFileType == VmFileTypes::EventExecution || m_vmFileType == VmFileTypes::EventExecutionJson;
}

bool Data::IsMicroKernelFile() const { return m_vmFileType == VmFileTypes::MicroKernel; }

bool Data::IsJsonFlavour() const
{
    return m_vmFileType == VmFileTypes::StateMachineJson || m_vmFileType == VmFileTypes::EventExecutionJson;
}

const std::vector<std::string>* Data::GetLogicRelatedObjects(int32_t logicNo) const
{
    const RelatedObjects* related = GetLogicRelations(logicNo);
    // Null means that the statement has no entry at all, which differs from an entry with an empty
    // list.
    return related == nullptr ? nullptr : &related->Names();
}

const RelatedObjects* Data::GetLogicRelations(int32_t logicNo) const
{
    const auto entry = m_logicRelatedObjects.find(logicNo);
    return entry == m_logicRelatedObjects.end() ? nullptr : &entry->second;
}

const ObjectData* Data::GetObjectById(int32_t objectId) const
{
    const auto entry = m_objects.find(objectId);
    return entry == m_objects.end() ? nullptr : &entry->second;
}

const ObjectData* Data::GetObjectByName(std::string objectName) const
{
    const auto entry = m_objectByName.find(objectName);
    return entry == m_objectByName.end() ? nullptr : entry->second;
}

void Data::SetObjects(const ObjectMap& objects)
{
    // The name index below holds pointers into this copy, so it is filled from m_objects and not
    // from the argument. Pointers that GetObjectById or GetObjectByName gave out earlier must not
    // be used after this.
    m_objects = objects;
    m_objectByName.clear();
    for (const auto& entry : m_objects)
        m_objectByName.emplace(entry.second.objectName, &entry.second);
    // Both indexes took their candidates' object names from the old table through GetObjectById,
    // so they have to be built again.
    m_variableIndexCurrent = false;
    m_functionIndexCurrent = false;
}

const Data::StateMachineTableMap& Data::GetStateMachineTableNumbers() const { return m_stateMachineTables; }

const PlanarTableMap& Data::GetPlanarTables() const { return m_planarTables; }

bool Data::AddStateMachineTable(const std::string& name, int32_t tableNo)
{
    // A name that is already there keeps its first number, and the result is false.
    return m_stateMachineTables.emplace(name, tableNo).second;
}
