#include "output/EventItem.h"

#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/SharedConstants.h"
#include "model/VmTableNames.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int ItemIndent = 2;

}  // namespace

void EventItem::ToJson(GbkWriter& writer) const
{
    if (VmFileTypes::IsStateMachine(vmFileType)) {
        WriteObject(writer, {{"tableNo", tableNo}, {"conditionNo", conditionNo}});
        return;
    }
    WriteObject(writer, {{"statusNo", statusNo},
                         {"trueActionNo", trueActionNo},
                         {"falseActionNo", falseActionNo},
                         {"conditionNo", conditionNo}});
}

void EventItem::FromJson(const GbkValue& json)
{
    if (VmFileTypes::IsStateMachine(vmFileType)) {
        ReadMembers(json, {{"tableNo", tableNo}});
    } else {
        ReadMembers(json, {{"statusNo", statusNo}, {"trueActionNo", trueActionNo}, {"falseActionNo", falseActionNo}});
    }
    ReadMembers(json, {{"conditionNo", conditionNo}});
}

// State-machine files (VM file types 0 and 1):
// | field       | encoding                                 |
// |-------------|------------------------------------------|
// | conditionNo | unsigned, sign-extended to 64 bits       |
// | tableNo     | unsigned, sign-extended to 64 bits       |
//
// Event-execution files (every other type):
// | field         | encoding                               |
// |---------------|----------------------------------------|
// | conditionNo   | unsigned, sign-extended to 64 bits     |
// | statusNo      | unsigned, sign-extended to 64 bits     |
// | trueActionNo  | unsigned, sign-extended to 64 bits     |
// | falseActionNo | signed (-1: no false action)           |
PackedBytes* EventItem::Pack(ILanguageDebug* log) const
{
    RowPacker packer(log, PackedSize, ItemIndent);
    packer.Unsigned64("条件逻辑号", conditionNo);
    if (VmFileTypes::IsStateMachine(vmFileType)) {
        packer.Unsigned64("状态机号", tableNo);
    } else {
        packer.Unsigned64("状态逻辑号", statusNo);
        packer.Unsigned64("真动作逻辑号", trueActionNo);
        packer.Signed("假动作逻辑号", falseActionNo, falseActionNo);
    }
    return packer.Finish(MessageRow::EventTablePackFailed, PackFailedText(VmTableNames::Event));
}
