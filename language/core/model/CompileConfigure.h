#pragma once

#include <string>

#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

// One entry of the compile configuration: "name" (the key) and "description"
// (its value). Written value first.
class CompileConfigure : public ORLIX::RapidJsonHelper::JsonBase {
public:
    CompileConfigure();

    std::string name;
    std::string description;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // The value is trimmed, then the key.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
