#include "output/StatusInfo.h"

#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/VmTableNames.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int StatusInfoIndent = 1;
constexpr std::size_t PackedSize = 12;

}  // namespace

void StatusInfo::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"statusId", statusId}, {"beginStatus", beginStatus}, {"isMain", isMain}});
}

void StatusInfo::FromJson(const GbkValue& json)
{
    ReadMembers(json, {{"statusId", statusId}, {"beginStatus", beginStatus}, {"isMain", isMain}});
}

// | field       | encoding                                     |
// |-------------|----------------------------------------------|
// | beginStatus | unsigned, taken as an unsigned 32-bit number |
// | isMain      | unsigned, taken as an unsigned 32-bit number |
PackedBytes* StatusInfo::Pack(ILanguageDebug* log) const
{
    RowPacker packer(log, PackedSize, StatusInfoIndent);
    packer.Unsigned32("初态ID", beginStatus);
    packer.Unsigned32("是否为状态机主表", isMain);
    return packer.Finish(MessageRow::StateMachineInfoPackFailed, PackFailedText(VmTableNames::StatusInfo));
}
