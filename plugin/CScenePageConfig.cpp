#include "CScenePageConfig.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

void CScenePageConfig::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"Ordinal", Ordinal}, {"Name", Name}});
}

void CScenePageConfig::FromJson(const GbkValue& value)
{
    ReadMembers(value, {TextMember("Name", Name), IntegerMember("Ordinal", Ordinal)});
}

}  // namespace QuilletData
