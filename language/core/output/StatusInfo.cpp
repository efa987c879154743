/*
 * Writes one state machine's record as JSON, reads it back and packs it. Both JSON directions run
 * through the single key list in Members, so they cannot drift apart. Pack names its fields
 * itself, so a new field has to be added there as well.
 */
#include "output/StatusInfo.h"

#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/VmTableNames.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int StatusInfoIndent = 1;
constexpr std::size_t PackedSize = 12;

}  // namespace

template <typename Self, typename Member>
void StatusInfo::Members(Self& self, Member&& member)
{
    member("statusId", self.statusId);
    member("beginStatus", self.beginStatus);
    member("isMain", self.isMain);
}

void StatusInfo::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void StatusInfo::FromJson(const GbkValue& json) { RecordMembers::Read(json, *this); }

// | field       | encoding                                     |
// |-------------|----------------------------------------------|
// | beginStatus | unsigned, taken as an unsigned 32-bit number |
// | isMain      | unsigned, taken as an unsigned 32-bit number |
PackedBytes* StatusInfo::Pack(ILanguageDebug* log) const
{
    RowPacker packer(log, PackedSize, StatusInfoIndent);
    // The row leaves statusId out. A beginStatus of -1 would be packed as 4294967295.
    packer.Unsigned32("初态ID", beginStatus);
    packer.Unsigned32("是否为状态机主表", isMain);
    return packer.Finish(MessageRow::StateMachineInfoPackFailed, PackFailedText(VmTableNames::StatusInfo));
}
