#pragma once

#include <cstdint>
#include <string>

#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMember.h"

// The objects related to one statement: "logicNo", "objectList" (names; only
// JSON strings count).
class LogicObjectItem : public ORLIX::RapidJsonHelper::JsonBase {
public:
    int32_t logicNo = ORLIX::RapidJsonHelper::lc_int_missing;
    ORLIX::RapidJsonHelper::JsonArray<std::string> objectList;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
