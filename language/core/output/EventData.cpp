/*
 * Packs an event variable's id and its items into one byte sequence, and carries the same two
 * fields to and from JSON. Pack writes through a single RowPacker, whose Finish call turns the
 * collected writes into the result or the failure message. Each item packs itself, so its layout
 * can change without touching this code.
 */
#include "output/EventData.h"

#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/VmTableNames.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int EventIndent = 1;

}  // namespace

template <typename Self, typename Member>
void EventData::Members(Self& self, Member&& member)
{
    member("variableId", self.variableId);
    member("itemList", self.itemList);
}

void EventData::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void EventData::FromJson(const GbkValue& json) { RecordMembers::Read(json, *this); }

// | field      | encoding                                          |
// |------------|---------------------------------------------------|
// | variableId | unsigned, sign-extended to 64 bits                |
// | count      | array header, the number of items                 |
// | items      | each item's packed bytes (EventItem::Pack), in order |
PackedBytes* EventData::Pack(ILanguageDebug* log) const
{
    // Three items give a size of 4 + 36 * 3 = 112.
    RowPacker packer(log, 4 + EventItem::PackedSize * itemList.items.size(), EventIndent);
    packer.Unsigned64("变量ID", variableId);
    // The header must announce exactly the number of items inserted next.
    packer.ArraySize("变量ID对应的条目数", itemList.items.size());
    packer.InsertEach(itemList.items);
    return packer.Finish(MessageRow::EventTablePackFailed, PackFailedText(VmTableNames::Event));
}
