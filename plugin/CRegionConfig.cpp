/*
 * Maps a region row to and from a JSON object; both directions spell the same three keys, so a
 * renamed key must change in both.
 */
#include "CRegionConfig.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

void CRegionConfig::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"Ordinal", Ordinal}, {"Name", Name}, {"ParentRegionNo", ParentRegionNo}});
}

void CRegionConfig::FromJson(const GbkValue& value)
{
    ReadMembers(value, {TextMember("Name", Name), IntegerMember("Ordinal", Ordinal),
                        IntegerMember("ParentRegionNo", ParentRegionNo)});
}

}  // namespace QuilletData
