#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/LanguageDebug.h"
#include "model/LanguageTables.h"
#include "model/ObjectData.h"
#include "store/CandidateObjects.h"
#include "store/IData.h"
#include "store/PlanarTableMap.h"
#include "store/RelatedObjects.h"
#include "store/RewriteBudget.h"

class CFunction;
class ParameterData;
class ParameterDataParent;
class ISyntaxTreeVistor;
struct DerivedTables;

// The store of one compile: the registries that the project's tables fill,
// the compile configuration, the message log and one tree visitor. Every
// registry owns what it points to.
class Data : public IData {
public:
    using ObjectMap = std::map<int32_t, ObjectData>;
    using LogicRelatedObjectMap = std::map<int32_t, RelatedObjects>;
    using StateMachineTableMap = std::map<std::string, int32_t>;

    // A store without a project, for checking single statements: nothing is
    // loaded, and the log has level 0 enabled.
    Data();
    // A store loaded from the project text (GBK): every problem with the
    // text or its tables is a message in the log, never an exception.
    explicit Data(const std::string& projectText);
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    // Deletes the log and the visitor first, so the registered objects go
    // without a log to report to.
    ~Data() override;

    NamedObjectMap& GetNamedObjects() override;
    IBasicData* GetObjectMemberValue(const std::string& owner, const std::string& name) override;
    CustomObjectMap& GetCustomObjects() override;
    bool AddCustomObject(const std::string& owner, const std::string& name, IBasicData* value) override;
    LogicMap& GetLogics() override;
    VariableMap& GetVariables() override;
    IMidVariable* GetVariableById(int id) override;
    IMidVariable* GetVariableByName(const std::string& fullName) override;
    void GetVariablesByName(const std::string& name, std::vector<IMidVariable*>& out) override;
    bool AddVariable(int objectId, const std::string& name, const std::string& key, int eventType, int dataType,
                     const std::string& valueDescription, std::string defaultValue) override;
    ICFunction* CheckFunctionOverload(std::string fullName, ISyntaxTreeNode* call) override;
    ICFunction* MatchFunctionOverload(std::string fullName, std::vector<int> argTypes) override;
    void GetFunctionsByName(std::string name, std::vector<ICFunction*>& out) override;
    FunctionMap& GetFunctions() override;
    // Never null.
    LanguageDebug* GetLanguageDebug() override;
    void ClearCustomObjects() override;

    // The value of a configuration entry; "" when absent (nothing is added).
    std::string GetConfigValue(const std::string& key) const;
    // "VMFileType" once it passed its check; 0 before.
    int32_t GetVmFileType() const;
    // The kind of file the compile makes, by that file type: a state-machine
    // file (0, 1), an event-execution file (2, 3) or a micro-kernel file (4);
    // the JSON flavour is 1 or 3.
    bool IsStateMachineFile() const override;
    bool ChargeStatementCopy(ISyntaxTreeNode& statement) override;
    bool ChargeAlternativeCopies(ISyntaxTreeNode& statement, ISyntaxTreeNode& part,
                                 const std::vector<ISyntaxTreeNode*>& alternatives) override;
    bool IsEventExecutionFile() const;
    bool IsMicroKernelFile() const;
    bool IsJsonFlavour() const;
    // Object names related to the statement; null when it has none.
    const std::vector<std::string>* GetLogicRelatedObjects(int32_t logicNo) const;
    // The same relations, to look names up in.
    const RelatedObjects* GetLogicRelations(int32_t logicNo) const;
    // The variables of that short name, in id order, with their objects;
    // null when there is none.
    ShortNameCandidates<IMidVariable>* GetVariableCandidates(const std::string& name);
    // The functions of that short name, one for each full name (its first
    // overload), in full-name order, with their objects; null when there is
    // none. Made at the first call from the functions filed so far, and
    // again after AddFunction (not after a change through GetFunctions).
    ShortNameCandidates<ICFunction>* GetFunctionCandidates(const std::string& name);
    const ObjectData* GetObjectById(int32_t objectId) const;
    // The first object, in id order, of that name.
    const ObjectData* GetObjectByName(std::string objectName) const;
    // State-machine table name to table number.
    const StateMachineTableMap& GetStateMachineTableNumbers() const;
    const PlanarTableMap& GetPlanarTables() const;

    // Front end: files a state-machine table that the macro replacement
    // generates; false, and nothing changed, when the name is taken.
    bool AddStateMachineTable(const std::string& name, int32_t tableNo);
    // What the rewrites of each statement and of the project have written
    // so far, for the macro replacement and the semantic analysis alike.
    RewriteBudget& GetRewriteBudget() { return m_rewriteBudget; }
    // The text of statement `no` as the user wrote it (trimmed, before its
    // full-width marks are read as ASCII), kept from the load to the end of
    // the compile so that a message can quote what was written; null for a
    // number without one. A position of a message counts in these texts.
    const std::string* GetWrittenStatement(int32_t no) const;

    // Takes the "compileConfigure" table of "systemParameterDataLc" into the
    // configuration, sets the log's verbose switch and the file type, writes
    // the defaults and reports the first invalid entry.
    void LoadCompileConfigure(const ParameterData& parameters);

    // Table checks: each runs the record check of every row, then the rules
    // across rows, reports the first fault and returns false. The variable and
    // function checks also give the rows their ids.
    bool CheckClassTable(ORLIX::RapidJsonHelper::JsonArray<ClassData>& classes);
    bool CheckObjectTable(ORLIX::RapidJsonHelper::JsonArray<ObjectData>& objects);
    bool CheckVariableTable(ORLIX::RapidJsonHelper::JsonArray<VariableInstance>& variables,
                            const ORLIX::RapidJsonHelper::JsonArray<ObjectData>& objects);
    bool CheckFunctionTable(ORLIX::RapidJsonHelper::JsonArray<FunctionInstance>& functions,
                            const ORLIX::RapidJsonHelper::JsonArray<ClassData>& classes,
                            const ORLIX::RapidJsonHelper::JsonArray<ObjectData>& objects);
    // Message 5006 for every member of every row of the tables that is
    // missing or of the wrong JSON type, naming the row; whether there was
    // none.
    bool CheckRowMembers(LanguageTables& tables);
    // Parses a JSON text from the host, named `what` in the message; message
    // 5000 with the line and column where it is no JSON (or nests too deep),
    // and false, when it cannot be read.
    bool ParseHostJson(const std::string& text, const char* what, ORLIX::RapidJsonHelper::GbkDocument& document);
    // Message 5000 for each text of the document (a string or a member's
    // name) that holds a NUL, where every reader would cut it; false when
    // there is one.
    bool CheckTextsWithoutNul(const ORLIX::RapidJsonHelper::GbkValue& document);
    // An empty list is reported but passes.
    bool CheckLogicTable(ORLIX::RapidJsonHelper::JsonArray<LogicSrc>& logics);
    // The state-machine tables by name; in a state-machine file, whose
    // statements name them, each name must be one a statement can write.
    bool CheckStatusMachineTables(ORLIX::RapidJsonHelper::JsonMap<ORLIX::RapidJsonHelper::JsonArray<Logic>>& tables);

    // Project loading: parses the text and loads the tables in their fixed
    // order, each step only while the log holds no error.
    void LoadTables(const std::string& projectText);
    // The four parameter groups, the compile configuration, the statement
    // relations and the planar tables.
    void LoadParameterData(const ParameterData& parameters);
    void AddParameterObjects(const ParameterDataParent& group, const std::string& owner);
    void LoadLogicObjectRelations(const ParameterData& parameters);
    // Message 5006 for each element of a list of texts of "macroData" that
    // is no text, and for the first key that a statement could not write.
    void CheckMacroTable(const ParameterData& parameters);
    void CheckMacroKeys(const ORLIX::RapidJsonHelper::GbkValue& rows);
    void LoadPlanarTables();
    // Statements joined with their state-machine rows (file types 0 and 1).
    void LoadStateMachineLogic(const ORLIX::RapidJsonHelper::JsonArray<LogicSrc>& statements,
                               const ORLIX::RapidJsonHelper::JsonMap<ORLIX::RapidJsonHelper::JsonArray<Logic>>& tables);
    // Plain statements; the first of a number stands.
    void LoadLogicStatements(const ORLIX::RapidJsonHelper::JsonArray<LogicSrc>& statements);

    // Variable and function tables, accepted against what the class and
    // object tables derive; each stops at its first fault, keeping what it
    // filed before.
    void LoadVariableTable(const ORLIX::RapidJsonHelper::JsonArray<VariableInstance>& rows,
                           const DerivedTables& derived);
    // Checks and files the global functions (class name "-1" or "-2").
    void CheckFunctionTypes(ORLIX::RapidJsonHelper::JsonArray<FunctionInstance>& rows);
    // Files each object function as the derived function it matches.
    void LoadFunctionTable(const ORLIX::RapidJsonHelper::JsonArray<FunctionInstance>& rows,
                           const DerivedTables& derived);
    // Files the function among the overloads of its full name (a micro-kernel
    // file first gives it its id from its key). False, after a message, when
    // refused; the function is deleted then.
    bool AddFunction(std::unique_ptr<CFunction> function);
    // A variable (not a constant) and a function of the same full name.
    void CheckFunctionVariableClash();

private:
    // One numeric configuration entry: its default or the messages when it
    // is missing, and the values it accepts.
    struct ConfigNumberRule;

    // Absent, or "lc_str_null".
    bool IsConfigMissing(const std::string& key) const;
    // Stores the default under a missing key; whether the stored value reads
    // as an unsigned 32-bit decimal number, which goes to `value` if given.
    bool GetConfigUInt(const std::string& key, uint32_t* value = nullptr, const char* defaultValue = "0");
    // Message 5006: the field of a group or of the project is of the wrong
    // JSON type.
    void ReportFieldType(const std::string& group, const std::string& field);
    // Message 5006: the object standing at `where` gives the member `name`
    // more than once.
    void ReportRepeatedMember(const std::string& where, const std::string& name);
    // Parses a group member's text; false, after ReportFieldType, unless it
    // is a JSON array whose every row `rowAccepts`.
    bool ParseGroupTable(const std::string& group, const std::string& field, const std::string& text,
                         ORLIX::RapidJsonHelper::GbkDocument& document,
                         bool (*rowAccepts)(const ORLIX::RapidJsonHelper::GbkValue&));
    // A member of a row and the JSON type it must have when present and not
    // null; reading would turn any other into a default without a word.
    struct MemberType {
        const char* key;
        bool (*accepts)(const ORLIX::RapidJsonHelper::GbkValue&);
        const char* typeName;

        static constexpr const char* Text = "字符串";
        static constexpr const char* Integer = "32位整数";
        static constexpr const char* List = "列表";
        static bool IsText(const ORLIX::RapidJsonHelper::GbkValue& value) { return value.IsString(); }
        // As the readers take an integer.
        static bool IsInteger(const ORLIX::RapidJsonHelper::GbkValue& value) { return value.IsInt(); }
    };
    // Message 5006, naming the row and the member, for the first member of a
    // row of the table (a member of "systemParameterDataLc" or
    // "systemParameterDataVm", `group`) that has another type; false then.
    bool CheckMemberTypes(const std::string& group, const std::string& table,
                          const ORLIX::RapidJsonHelper::GbkValue& rows, std::initializer_list<MemberType> types);
    // Message 5006 for each element that is no text of the lists `keys` of
    // the rows of the table, a member of "systemParameterDataLc"; false when
    // there is one.
    bool CheckTextLists(const std::string& table, const ORLIX::RapidJsonHelper::GbkValue& rows,
                        std::initializer_list<const char*> keys);
    // Message 5006 when a statement could not write the name of a table or
    // of a macro as it stands (UnwritableNameFault; `named` names it in the
    // text); false then.
    bool CheckWritableName(const std::string& name, const std::string& named,
                           const ILanguageDebug::KeywordMap& keywords);
    // Message 5006 for the first planar table whose name an earlier table of
    // the list has; whether there was one.
    bool ReportDuplicatePlanarTable(const ORLIX::RapidJsonHelper::JsonArray<PlanarTable>& tables);
    // Steps of LoadCompileConfigure; each reports its fault and returns false.
    bool ReadCompileConfigureRows(const ParameterData& parameters);
    bool CheckConfigNumber(const ConfigNumberRule& rule, uint32_t& value);
    bool CheckEncryptionKey();
    bool CheckFileVersions();
    // The last step: whether the application part can carry the group.
    void CheckApplicationData(const ParameterDataParent& group, uint32_t appFileType);

    NamedObjectMap m_namedObjects;
    CustomObjectMap m_customObjects;
    // The position of each custom object in its owner's list, by owner and
    // name (the first of a name), so that the many delay records are found
    // in constant time. GetCustomObjects hands out the map to change, so it
    // marks the index stale and the next look-up makes it again.
    ICustomObject* FindCustomObject(const std::string& owner, const std::string& name);
    void IndexCustomObjects();
    std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> m_customObjectPositions;
    bool m_customObjectIndexCurrent = false;
    FunctionMap m_functions;
    LogicMap m_logics;
    std::map<std::string, std::string> m_configuration;
    VariableMap m_variables;
    // The variables by full name (the first in id order) and by short name
    // (all, in id order), for the look-ups by name. GetVariables hands out the
    // map to change, so it marks the index stale and the next look-up makes
    // it again.
    void IndexVariables();
    std::unordered_map<std::string, IMidVariable*> m_variableByFullName;
    std::unordered_map<std::string, ShortNameCandidates<IMidVariable>> m_variablesByName;
    bool m_variableIndexCurrent = false;
    // The functions by short name, for every look-up by short name: the
    // candidates and every overload in full-name order. Made again after
    // AddFunction, like the candidates.
    struct FunctionsOfName {
        ShortNameCandidates<ICFunction> candidates;
        std::vector<ICFunction*> overloads;
    };
    void IndexFunctions();
    std::unordered_map<std::string, FunctionsOfName> m_functionsByName;
    bool m_functionIndexCurrent = false;
    // Files the objects of the project, by id and by name (the first in id
    // order); the candidates of the short names are made again.
    void SetObjects(const ObjectMap& objects);
    ObjectMap m_objects;
    std::unordered_map<std::string, const ObjectData*> m_objectByName;
    LogicRelatedObjectMap m_logicRelatedObjects;
    StateMachineTableMap m_stateMachineTables;
    PlanarTableMap m_planarTables;
    RewriteBudget m_rewriteBudget;
    std::map<int32_t, std::string> m_writtenStatements;
    std::unique_ptr<ISyntaxTreeVistor> m_visitor;
    std::unique_ptr<LanguageDebug> m_log;
    int32_t m_vmFileType = 0;
};
