#pragma once

#include <cstdint>
#include <string>

#include "CConfigRecord.h"

namespace QuilletData {

// One scene page: "Ordinal", "Name".
class CScenePageConfig : public CConfigRecord {
public:
    std::string Name;
    int32_t Ordinal = ORLIX::RapidJsonHelper::lc_int_missing;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};

}  // namespace QuilletData
