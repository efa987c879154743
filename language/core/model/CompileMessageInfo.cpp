/*
 * Writes a message to JSON and reads it back through one member list, so a key added there counts
 * in both directions.
 */
#include "model/CompileMessageInfo.h"

using namespace ORLIX::RapidJsonHelper;

// Self is deduced, so the list serves the const object of ToJson and the mutable one of FromJson.
template <typename Self, typename Member>
void CompileMessageInfo::Members(Self& self, Member&& member)
{
    member("msgCode", self.msgCode);
    member("rowNo", self.rowNo);
    member("pos", self.pos);
    member("text", self.text);
    member("codeDesc", self.codeDesc);
    member("keywords", self.keywords);
}

void CompileMessageInfo::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void CompileMessageInfo::FromJson(const GbkValue& value) { RecordMembers::Read(value, *this); }
