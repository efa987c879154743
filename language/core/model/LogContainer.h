#pragma once

#include <string>

#include "model/CompileMessageInfo.h"

// The messages of one level in the compile result: "type" (the level's name)
// and "message", in this order.
class LogContainer : public ORLIX::RapidJsonHelper::JsonBase {
public:
    std::string type;
    ORLIX::RapidJsonHelper::JsonArray<CompileMessageInfo> message;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
