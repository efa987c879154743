#pragma once

#include <cstdint>
#include <string>

#include "Export.h"
#include "model/ILogic.h"
#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

class ILanguageDebug;

// One statement or state-machine row: "no", "tableNo", "tableName",
// "logicDes", "status", "trueNextStatus", "falseNextStatus", "trueSequence",
// "falseSequence". The handled flag is not part of the JSON.
class Logic : public ORLIX::RapidJsonHelper::JsonBase, public ILogic {
public:
    Logic();
    // Table name and statement text start empty, the handled flag false.
    Logic(int32_t no, int32_t tableNo, int32_t status, int32_t trueNextStatus, int32_t falseNextStatus,
          const std::string& trueSequence, const std::string& falseSequence);
    Logic(const Logic& other) = default;
    Logic& operator=(const Logic& other) = default;
    ~Logic() override = default;

    // All nine keys.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Reads the numbers and the sequences, not "tableName" and "logicDes"
    // (the store sets those); the sequences are trimmed.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // Reports every member of the row that is missing or of the wrong JSON
    // type, naming the row by `where`, its place in the project (a null
    // optional text becomes empty); whether there was none.
    bool CheckMembers(ILanguageDebug* log, const std::string& where);
    // Checks the row on its own, once its members passed CheckMembers, and
    // reports its first fault to the log.
    bool Check(ILanguageDebug* log);

    int32_t GetNo() const override;
    int32_t GetTableNo() const override;
    int32_t GetStatus() const override;
    int32_t GetTrueNextStatus() const override;
    int32_t GetFalseNextStatus() const override;
    const std::string& GetTableName() const override;
    const std::string& GetLogicDes() const override;
    const std::string& GetTrueSequence() const override;
    const std::string& GetFalseSequence() const override;
    // Keeps no more room than the text needs: an emptied text holds none.
    void SetLogicDes(const std::string& text) override;
    bool GetExtraValue() const override;
    void SetExtraValue(bool handled) override;
    void SetTrueSequence(const std::string& text) override;
    void SetFalseSequence(const std::string& text) override;
    void SetTableName(const std::string& text) override;

private:
    int32_t m_no = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t m_tableNo = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string m_tableName;
    std::string m_logicDes;
    int32_t m_status = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t m_trueNextStatus = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t m_falseNextStatus = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string m_trueSequence;
    std::string m_falseSequence;
    bool m_handled = false;

    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};

// A new statement for the plug-in; the second argument is not used. Null
// sequence texts count as empty. The caller owns the result (or hands it to
// the store's logic map).
RULE_EXPORT ILogic* newLogic(int32_t no, int32_t unused, int32_t tableNo, int32_t status, int32_t trueNextStatus,
                             int32_t falseNextStatus, const char* trueSequence, const char* falseSequence);
