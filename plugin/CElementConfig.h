#pragma once

#include <cstdint>
#include <string>

#include "CConfigRecord.h"

namespace QuilletData {

// The fields and the JSON form that user elements and language elements
// share: "Ordinal", "Name", "Type", "Description".
class CElementConfig : public CConfigRecord {
public:
    std::string Description;
    std::string Name;
    int32_t Ordinal = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string Type;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};

}  // namespace QuilletData
