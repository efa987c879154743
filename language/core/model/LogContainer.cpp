#include "model/LogContainer.h"

#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

void LogContainer::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"type", type}, {"message", message}});
}

void LogContainer::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"type", type}, {"message", message}});
}
