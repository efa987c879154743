#pragma once

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "model/ClassFieldAttr.h"
#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMember.h"

class ILanguageDebug;

// One row of the class table: "classId", "className", "parentClassName",
// "fieldList".
class ClassData : public ORLIX::RapidJsonHelper::JsonBase {
public:
    ClassData();

    int32_t classId = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string className;
    std::string parentClassName;  // the class whose attributes and functions this one inherits
    ORLIX::RapidJsonHelper::JsonArray<ClassFieldAttr> fieldList;
    // Not in JSON: members present with the wrong JSON type, read as empty.
    std::vector<std::string> wronglyTypedMembers;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Class name and parent class name are trimmed.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // Reports every member of the row that is missing or of the wrong JSON
    // type, naming the row by `where`, its place in the project (a null
    // optional text becomes empty); whether there was none.
    bool CheckMembers(ILanguageDebug* log, const std::string& where);
    // Checks the row on its own, once its members (and those of its
    // attributes) passed CheckMembers, names against the operator
    // expression, and reports its first fault to the log.
    bool Check(ILanguageDebug* log, const std::wregex& operatorRegex);

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
