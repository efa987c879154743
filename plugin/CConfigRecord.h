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
            NoInteger,   // an integer member given no integer
            OutOfRange,  // an integer outside least to greatest
            NoText,      // a text member given no string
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
    ORLIX::RapidJsonHelper::MemberReader IntegerMember(const char* key, int32_t& target,
                                                       int32_t least = INT32_MIN, int32_t greatest = INT32_MAX);
    ORLIX::RapidJsonHelper::MemberReader TextMember(const char* key, std::string& target);
    // An integer from `least` to `greatest` goes to `number`; any other value
    // but null is refused.
    void TakeInteger(const char* key, const ORLIX::RapidJsonHelper::GbkValue& value, int32_t least,
                     int32_t greatest, int32_t& number);

private:
    // Forgets the refusal of an earlier copy of the member.
    void Forget(const char* key);
};

}  // namespace QuilletData
