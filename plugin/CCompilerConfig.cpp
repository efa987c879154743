#include "CCompilerConfig.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

void CCompilerConfig::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"name", name}, {"description", description}});
}

void CCompilerConfig::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"name", name, "", ""}, {"description", description, "", ""}});
}

}  // namespace QuilletData
