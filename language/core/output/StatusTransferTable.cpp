/*
 * Writes and reads only the table number; the rows and the collected code stay out of this JSON.
 */
#include "output/StatusTransferTable.h"

using namespace ORLIX::RapidJsonHelper;

template <typename Self, typename Member>
void StatusTransferTable::Members(Self& self, Member&& member)
{
    member("no", self.tableNo);
}

void StatusTransferTable::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void StatusTransferTable::FromJson(const GbkValue& json) { RecordMembers::Read(json, *this); }
