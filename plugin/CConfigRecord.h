#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rapidjsonhelper/JsonMember.h"

namespace QuilletData {

// A row of one of the plug-in's configuration tables. A member given a value
// it cannot take reads as unset (a text as empty) and is kept as a refusal,
// which the store reports with the row's table; absent and null are no
// refusal.
class CConfigRecord : public ORLIX::RapidJsonHelper::JsonBase {
public:
    struct RefusedValue {
        enum Fault {
            NoInteger,  // an integer member given no integer
            OutOfRange,  // an integer outside least to greatest
            NoText,  // a text member given no string
        };
        const char* key;
        std::string json;  // the value's JSON text
        Fault fault;
        int32_t least;
        int32_t greatest;
    };
    // Not part of the JSON form: the refused values, in document order. A
    // member given twice is read twice; only the later copy's refusal stands.
    std::vector<RefusedValue> refused;

protected:
    // Reads the row as RecordMembers::Read does, from the same list of its
    // keys, but with the refusals above; the row befriends this class too.
    template <typename Row>
    void ReadRow(const ORLIX::RapidJsonHelper::GbkValue& value, Row& row)
    {
        if (!value.IsObject())
            return;
        for (const auto& member : value.GetObject()) {
            Row::Members(row, [this, &member](const char* key, auto& target) {
                if (ORLIX::RapidJsonHelper::IsKey(member.name, key))
                    Take(key, member.value, target);
            });
        }
    }

private:
    void Take(const char* key, const ORLIX::RapidJsonHelper::GbkValue& value, int32_t& number);
    // A byte that is refused or null reads as 0.
    void Take(const char* key, const ORLIX::RapidJsonHelper::GbkValue& value, uint8_t& number);
    void Take(const char* key, const ORLIX::RapidJsonHelper::GbkValue& value, std::string& text);
    // An integer from `least` to `greatest` goes to `number`; any other value
    // but null is refused.
    void TakeInteger(const char* key, const ORLIX::RapidJsonHelper::GbkValue& value, int32_t least, int32_t greatest,
                     int32_t& number);
    // Forgets the refusal of an earlier copy of the member.
    void Forget(const char* key);
};

}  // namespace QuilletData
