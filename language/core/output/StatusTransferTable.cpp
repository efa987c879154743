#include "output/StatusTransferTable.h"

#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

void StatusTransferTable::ToJson(GbkWriter& writer) const { WriteObject(writer, {{"no", tableNo}}); }

void StatusTransferTable::FromJson(const GbkValue& json) { ReadMembers(json, {{"no", tableNo}}); }
