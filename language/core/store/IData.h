#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BasicObject;
class IBasicData;
class ICFunction;
class ICustomObject;
class ILanguageDebug;
class ILogic;
class IMidVariable;
class ISyntaxTreeNode;

// The project store of one compile as every stage, the file makers and the
// plug-in reach it. The store owns everything it hands out by reference or
// pointer. The slot order is a contract with the separately built plug-in:
// never reorder, insert or remove operations.
class IData {
public:
    // Full variable name to the variable's value object.
    using NamedObjectMap = std::map<std::string, BasicObject*>;
    // Owner name to that owner's custom objects, in filing order.
    using CustomObjectMap = std::map<std::string, std::vector<ICustomObject*>>;
    // Statement number to statement.
    using LogicMap = std::map<int32_t, ILogic*>;
    // Variable id to variable.
    using VariableMap = std::map<int32_t, IMidVariable*>;
    // Full function name to its overloads, in registration order.
    using FunctionMap = std::map<std::string, std::vector<ICFunction*>>;

    virtual ~IData() = default;

    virtual NamedObjectMap& GetNamedObjects() = 0;
    // The value of the member `name` of the custom object `name` under
    // `owner`; null when any of the three is missing.
    virtual IBasicData* GetObjectMemberValue(const std::string& owner, const std::string& name) = 0;
    virtual CustomObjectMap& GetCustomObjects() = 0;
    // Files `value` as the custom object `name` under `owner`, replacing an
    // object of that name in place. Takes ownership of the value; false, and
    // nothing filed, for a null value.
    virtual bool AddCustomObject(const std::string& owner, const std::string& name, IBasicData* value) = 0;
    virtual LogicMap& GetLogics() = 0;
    virtual VariableMap& GetVariables() = 0;
    virtual IMidVariable* GetVariableById(int id) = 0;
    // The first variable, in id order, with that full name.
    virtual IMidVariable* GetVariableByName(const std::string& fullName) = 0;
    // Appends, in id order, every variable with that short name.
    virtual void GetVariablesByName(const std::string& name, std::vector<IMidVariable*>& out) = 0;
    // Registers a variable made at compile time (object id -1 or -2 only),
    // checked against its default value text. False when refused; a bad
    // object id is refused silently, every other fault is reported.
    virtual bool AddVariable(int objectId, const std::string& name, const std::string& key, int eventType, int dataType,
                             const std::string& valueDescription, std::string defaultValue) = 0;
    // The overload that the call's arguments fit; null, after a message,
    // when none or several do.
    virtual ICFunction* CheckFunctionOverload(std::string fullName, ISyntaxTreeNode* call) = 0;
    // The best overload for the argument data types; null, after a message,
    // when none fits.
    virtual ICFunction* MatchFunctionOverload(std::string fullName, std::vector<int> argTypes) = 0;
    // Appends every function with that short name, in full-name order and
    // then overload order, from the store's index of short names (made again
    // once a function is added through the store, not after a change through
    // GetFunctions).
    virtual void GetFunctionsByName(std::string name, std::vector<ICFunction*>& out) = 0;
    virtual FunctionMap& GetFunctions() = 0;
    virtual ILanguageDebug* GetLanguageDebug() = 0;
    // Deletes every custom object of every owner.
    virtual void ClearCustomObjects() = 0;
    // True when the compile makes a state-machine file (either flavour).
    virtual bool IsStateMachineFile() const = 0;
    // Charges a statement that a rewrite has copied whole (an alternative of
    // a condition split off into a statement of its own) to the bound of
    // what the project's rewrites write; false, reported once (message 10001
    // at the statement), once the copies and texts together pass it. The
    // compiler and its plug-in charge copies before they make them, with the
    // operation below; this one stays for plug-ins built against it.
    virtual bool ChargeStatementCopy(ISyntaxTreeNode& statement) = 0;
    // Charges, before they are made, the copies of `statement` that hold
    // one of `alternatives` each in place of `part`, a part of its
    // condition, to the same bound; false as above, naming the alternative
    // that passes it.
    virtual bool ChargeAlternativeCopies(ISyntaxTreeNode& statement, ISyntaxTreeNode& part,
                                         const std::vector<ISyntaxTreeNode*>& alternatives) = 0;
};
