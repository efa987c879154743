#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMap.h"
#include "rapidjsonhelper/JsonMember.h"

// One compile message as JSON: "msgCode", "rowNo", "pos", "text", "codeDesc",
// "keywords", in this order. Copies are deep.
class CompileMessageInfo : public ORLIX::RapidJsonHelper::JsonBase {
public:
    int32_t msgCode = -1;
    int32_t rowNo = -1;  // usually the statement number; -1 = none
    int32_t pos = -1;  // position within the row; -1 = none
    std::string text;
    std::string codeDesc;
    ORLIX::RapidJsonHelper::JsonMap<std::string> keywords;  // ordered by name

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Integers only from 32-bit JSON integers, texts by the missing-value
    // rule, keywords unless null; anything but an object changes nothing.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};

// Stored messages by level, each list in order of arrival.
using CompileMessageMap = std::map<int32_t, ORLIX::RapidJsonHelper::JsonArray<CompileMessageInfo>>;
