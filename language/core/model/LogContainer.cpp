/*
 * Converts one level's messages to and from JSON, with a single key list serving both directions
 * so they cannot drift apart.
 */
#include "model/LogContainer.h"

#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

template <typename Self, typename Member>
void LogContainer::Members(Self& self, Member&& member)
{
    member("type", self.type);
    member("message", self.message);
}

void LogContainer::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void LogContainer::FromJson(const GbkValue& value) { RecordMembers::Read(value, *this); }
