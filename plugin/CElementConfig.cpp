#include "CElementConfig.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

void CElementConfig::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"Ordinal", Ordinal}, {"Name", Name}, {"Type", Type}, {"Description", Description}});
}

void CElementConfig::FromJson(const GbkValue& value)
{
    ReadMembers(value, {TextMember("Description", Description),
                        TextMember("Name", Name),
                        IntegerMember("Ordinal", Ordinal),
                        TextMember("Type", Type)});
}

}  // namespace QuilletData
