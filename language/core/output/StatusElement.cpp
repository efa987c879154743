/*
 * Writes one transfer row as JSON or as packed bytes, and reads the JSON form back. Both outputs
 * pass the next states through WrittenNextStatus, so they agree, while the members keep their own
 * value. Reading does not undo the change: a row written with next state 0 comes back holding -1.
 */
#include "output/StatusElement.h"

#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/SharedConstants.h"
#include "model/VmTableNames.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int ElementIndent = 1;

// The virtual machine reads -1, not state 0, as "no next state".
int32_t WrittenNextStatus(int32_t nextStatus) { return nextStatus == 0 ? NoStatus : nextStatus; }

}  // namespace

void StatusElement::ToJson(GbkWriter& writer) const
{
    // The key fields go out only inside this joined text: table 3, row 5, state 2 gives "3,5,2".
    id = GlobalCommonMethod->Format("%d,%d,%d", tableNo, rowIndex, status);
    WriteObject(writer, {{"id", id},
                         {"trueActionId", trueActionId},
                         {"trueNextStatus", WrittenNextStatus(trueNextStatus)},
                         {"falseActionId", falseActionId},
                         {"falseNextStatus", WrittenNextStatus(falseNextStatus)},
                         {"trueSequence", trueSequence},
                         {"falseSequence", falseSequence}});
}

void StatusElement::FromJson(const GbkValue& json)
{
    // The joined id is read as plain text and not split, so tableNo, rowIndex and status keep
    // whatever they held before.
    ReadMembers(json, {{"id", id},
                       {"trueActionId", trueActionId},
                       {"trueNextStatus", trueNextStatus},
                       {"falseActionId", falseActionId},
                       {"falseNextStatus", falseNextStatus},
                       {"trueSequence", trueSequence},
                       {"falseSequence", falseSequence}});
}

// | field           | encoding                  |
// |-----------------|---------------------------|
// | trueActionId    | signed                    |
// | falseActionId   | signed                    |
// | trueNextStatus  | signed, 0 written as -1   |
// | falseNextStatus | signed, 0 written as -1   |
// | trueSequence    | string, UTF-8             |
// | falseSequence   | string, UTF-8             |
PackedBytes* StatusElement::Pack(ILanguageDebug* log) const
{
    const std::size_t estimate = GlobalCommonMethod->GetPackedStringSize(trueSequence) +
                                 GlobalCommonMethod->GetPackedStringSize(falseSequence) + 16;
    RowPacker packer(log, estimate, ElementIndent);
    // The order of these calls is the layout of the packed row, so it must stay in step with the
    // table above.
    packer.Signed("真动作编号", trueActionId, trueActionId);
    packer.Signed("假动作编号", falseActionId, falseActionId);
    // For a next state of 0 the second argument is -1, while the third still passes the member's
    // own 0.
    packer.Signed("真次态编号", WrittenNextStatus(trueNextStatus), trueNextStatus);
    packer.Signed("假次态编号", WrittenNextStatus(falseNextStatus), falseNextStatus);
    packer.String("真序列", trueSequence);
    packer.String("假序列", falseSequence);
    return packer.Finish(MessageRow::StateMachineTransitionPackFailed, PackFailedText(VmTableNames::StatusTransfer));
}
