#pragma once

#include <cstdint>
#include <string>

#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

class ILanguageDebug;

// One statement of the project's logic list: "no", "logic".
class LogicSrc : public ORLIX::RapidJsonHelper::JsonBase {
public:
    LogicSrc();

    int32_t no = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string logic;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // The statement text is trimmed, then its full-width punctuation is
    // folded to ASCII.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // Checks the row on its own and reports its first fault to the log.
    bool Check(ILanguageDebug* log);

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
