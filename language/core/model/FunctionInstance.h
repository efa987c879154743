#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/CField.h"
#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMember.h"

class ILanguageDebug;

// One row of the function table: "objectId", "fullName", "functionName",
// "functionKey", "className", "returnDataType", "paramList", "isSynchronize".
class FunctionInstance : public ORLIX::RapidJsonHelper::JsonBase {
public:
    FunctionInstance();

    int32_t objectId = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string fullName;
    std::string functionName;
    std::string functionKey;
    std::string className;  // "-2": global function of the VM, "-1": no class
    std::string returnDataType;
    ORLIX::RapidJsonHelper::JsonArray<CField> paramList;
    int32_t isSynchronize = ORLIX::RapidJsonHelper::lc_int_missing;
    // Not in JSON: the row's position in the table, set by its check.
    int32_t functionId = ORLIX::RapidJsonHelper::lc_int_missing;
    // Not in JSON: members present with the wrong JSON type, read as empty.
    std::vector<std::string> wronglyTypedMembers;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Only the function name is trimmed.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // Reports every member of the row that is missing or of the wrong JSON
    // type, naming the row by `where`, its place in the project (a null
    // optional text becomes empty); whether there was none.
    bool CheckMembers(ILanguageDebug* log, const std::string& where);
    // Checks the row and its parameters on their own, once their members
    // passed CheckMembers, and reports the first fault to the log.
    bool Check(ILanguageDebug* log);

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
