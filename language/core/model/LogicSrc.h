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
    // The statement text as written: trimmed, its marks not yet folded.
    std::string written;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // The statement text is trimmed and kept as written, then its
    // full-width punctuation is folded to ASCII.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // Reports every member of the row that is missing or of the wrong JSON
    // type, naming the row by `where`, its place in the project (a null
    // optional text becomes empty); whether there was none.
    bool CheckMembers(ILanguageDebug* log, const std::string& where);
    // Checks the row on its own, once its members passed CheckMembers, and
    // reports its first fault to the log.
    bool Check(ILanguageDebug* log);

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
