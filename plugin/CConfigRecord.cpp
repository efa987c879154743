#include "CConfigRecord.h"

#include <algorithm>
#include <cstring>

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

MemberReader CConfigRecord::IntegerMember(const char* key, int32_t& target, int32_t least, int32_t greatest)
{
    return {key, [this, key, &target, least, greatest](const GbkValue& member) {
                TakeInteger(key, member, least, greatest, target);
            }};
}

// A text of another type would otherwise read as an empty name: a variable,
// a region or an element that no statement can reach, without a word.
MemberReader CConfigRecord::TextMember(const char* key, std::string& target)
{
    return {key, [this, key, &target](const GbkValue& member) {
                Forget(key);
                ReadText(member, target, "", "");
                if (!member.IsString() && !member.IsNull())
                    refused.push_back({key, ValueToJsonString(member), RefusedValue::NoText, 0, 0});
            }};
}

// A value of the wrong kind would silently turn one device into another:
// cutting 263 to its low bits makes 7, a light, and dropping a text
// "32513" makes a light none.
void CConfigRecord::TakeInteger(const char* key, const GbkValue& value, int32_t least, int32_t greatest,
                                int32_t& number)
{
    Forget(key);
    if (value.IsInt64() && value.GetInt64() >= least && value.GetInt64() <= greatest) {
        number = static_cast<int32_t>(value.GetInt64());
        return;
    }
    if (!value.IsNull())
        refused.push_back({key, ValueToJsonString(value),
                           value.IsInt64() || value.IsUint64() ? RefusedValue::OutOfRange : RefusedValue::NoInteger,
                           least, greatest});
}

void CConfigRecord::Forget(const char* key)
{
    refused.erase(std::remove_if(refused.begin(), refused.end(),
                                 [key](const RefusedValue& earlier) { return std::strcmp(earlier.key, key) == 0; }),
                  refused.end());
}

}  // namespace QuilletData
