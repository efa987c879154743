#pragma once

#include <cstdint>
#include <string>

#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

class ILanguageDebug;

// One row of the variable table: "objectId", "variableName", "variableKey",
// "eventType", "dataType", "valueDescription", "defaultValue".
class VariableInstance : public ORLIX::RapidJsonHelper::JsonBase {
public:
    VariableInstance();

    int32_t objectId = ORLIX::RapidJsonHelper::lc_int_missing;  // -1, -2, -3: no object
    std::string variableName;
    std::string variableKey;
    int32_t eventType = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string dataType;
    std::string valueDescription;
    std::string defaultValue;
    // Not in JSON: set by the variable-table check.
    int32_t variableId = ORLIX::RapidJsonHelper::lc_int_missing;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Name, data type, value description and default value are trimmed (the
    // key is not); then the value description's full-width punctuation is
    // folded to ASCII.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // Reports every member of the row that is missing or of the wrong JSON
    // type, naming the row by `where`, its place in the project (a null
    // optional text becomes empty); whether there was none.
    bool CheckMembers(ILanguageDebug* log, const std::string& where);
    // Checks the row on its own, once its members passed CheckMembers, and
    // reports its first fault to the log.
    bool Check(ILanguageDebug* log);

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
