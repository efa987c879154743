#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/ClassFieldAttr.h"
#include "model/LanguageDebug.h"
#include "model/ObjectData.h"
#include "store/ClassObjectTables.h"
#include "store/DerivedTables.h"

// Derives, for every object of the object table, the variables its class
// gives it (one per data-typed attribute, flattened through nested classes and
// the parent chain, named by dotted paths) and its functions (named by the
// object's name or a nested attribute's path, then the function's name), and
// resolves each object's class id. Faults are level-3 messages in the log;
// each ends the running operation.
class VariableCalculator {
public:
    using ObjectMap = std::map<int32_t, ObjectData>;
    // Leaves only: attributes whose type is a data type, with their dotted
    // attribute and type paths.
    using Attributes = std::vector<ClassFieldAttr>;

    // Reports to `log`; only when it is null the calculator keeps a log of
    // its own.
    VariableCalculator(const ClassObjectTables& tables, DerivedTables& derived, ILanguageDebug* log);
    VariableCalculator(const VariableCalculator&) = delete;
    VariableCalculator& operator=(const VariableCalculator&) = delete;

    // Every object's class must exist, and ids and names must be unique;
    // fills the object map.
    void CheckObjects();
    // The variables and functions of every object of the object map, classes
    // in ascending id, objects in ascending id.
    void Calculate();

    // The objects with their class ids, by object id.
    const ObjectMap& GetObjects() const { return m_objects; }

    // The first class of that name, or null.
    const ClassData* FindClass(const std::string& className) const;
    // Appends the leaves of the class, its parent chain's first (farthest
    // ancestor first). `visited` holds the classes of the expansion so far:
    // the parents of the current chain and the classes that contain this one.
    void ExpandClassFields(const std::string& className, Attributes& out, std::vector<std::string>& visited);
    // Appends the function rows of the object under the class and its
    // parents, class by class, each in table order.
    void CollectClassFunctions(const std::string& className, int32_t objectId,
                               std::vector<const FunctionInstance*>& out) const;
    void BuildVariables(const ObjectData& object, const Attributes& attributes);
    void BuildFunctions(const ObjectData& object, const Attributes& attributes);
    // The functions of each class along a nested attribute's path.
    void CalculateFunctionPath(int32_t classId, const ObjectData& object, const ClassFieldAttr& attribute);
    // Checks and derives the functions of the object under the class (with
    // its parents) at the path.
    void CheckFunctionTypes(int32_t classId, int32_t objectId, const std::string& className, const std::string& path);
    // Files it under its full name; never refuses.
    void RegisterFunction(std::unique_ptr<CFunction> function);

    // Limits that keep a small project from expanding without bound: the
    // length of one expansion chain (parents and containing classes) and the
    // number of leaves of one class and of derived variables in all.
    static constexpr std::size_t MaxExpansionDepth = 1000;
    static constexpr std::size_t MaxClassLeaves = 100000;
    static constexpr std::size_t MaxDerivedVariables = 1000000;

private:
    bool HasError() const { return m_log->HasError(); }
    // Appends the leaves of the class's own attributes, expanding the
    // class-typed ones; false after a message.
    bool ExpandOwnAttributes(const ClassData& owner, Attributes& out, std::vector<std::string>& visited);
    // Message 3261 when a class of the chain (a class, then its parents)
    // declares again an attribute of a class after it; false then.
    bool CheckInheritedAttributes(const std::vector<const ClassData*>& chain);

    const ClassObjectTables& m_tables;
    DerivedTables& m_derived;
    ObjectMap m_objects;
    ILanguageDebug* m_log;
    std::unique_ptr<LanguageDebug> m_ownLog;
    // First class of each name and of each id.
    std::map<std::string, const ClassData*> m_classesByName;
    std::map<int32_t, const ClassData*> m_classesById;
    // Function rows by class name and object id, in table order.
    std::map<std::pair<std::string, int32_t>, std::vector<const FunctionInstance*>> m_functionRows;
};
