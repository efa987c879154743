#pragma once

#include <string>

#include "rapidjsonhelper/JsonMember.h"

namespace QuilletData {

// One row of the compile configuration: "name" and its value "description".
class CCompilerConfig : public ORLIX::RapidJsonHelper::JsonBase {
public:
    std::string name;
    std::string description;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Missing or wrongly typed texts read as empty.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};

}  // namespace QuilletData
