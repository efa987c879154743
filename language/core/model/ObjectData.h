#pragma once

#include <cstdint>
#include <regex>
#include <string>

#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

class ILanguageDebug;

// One row of the object table: "objectId", "objectName", "className".
class ObjectData : public ORLIX::RapidJsonHelper::JsonBase {
public:
    ObjectData();

    int32_t objectId = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string objectName;
    std::string className;
    // Not in JSON: the derivation resolves it from the class table.
    int32_t classId = ORLIX::RapidJsonHelper::lc_int_missing;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Object name and class name are trimmed.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // Reports every member of the row that is missing or of the wrong JSON
    // type, naming the row by `where`, its place in the project (a null
    // optional text becomes empty); whether there was none.
    bool CheckMembers(ILanguageDebug* log, const std::string& where);
    // Checks the row on its own, once its members passed CheckMembers, names
    // against the operator expression, and reports its first fault to the log.
    bool Check(ILanguageDebug* log, const std::wregex& operatorRegex);

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
