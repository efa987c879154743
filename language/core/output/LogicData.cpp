#include "output/LogicData.h"

#include "model/GlobalServices.h"
#include "model/LanguageDebug.h"
#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/SharedConstants.h"
#include "model/VmTableNames.h"
#include "store/StageLog.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int TokenIndent = 2;

}  // namespace

void LogicData::ToJson(GbkWriter& writer) const
{
    id = Id();
    WriteObject(writer, {{"id", id}, {"tokens", tokens}});
}

const char* LogicData::TypeName() const
{
    constexpr int32_t count = sizeof LogicTypeNames / sizeof LogicTypeNames[0];
    return logicType >= 0 && logicType < count ? LogicTypeNames[logicType] : "";
}

std::string LogicData::Id() const
{
    return VmFileTypes::IsStateMachine(vmFileType) ? GlobalCommonMethod->Format("%d,%d,%d", tableNo, logicNo, logicType)
                                                   : GlobalCommonMethod->Format("%d,%d", logicNo, logicType);
}

std::size_t LogicData::GetPackedSize() const
{
    std::size_t size = 5;
    for (const TokenVM& token : tokens.items)
        size += token.GetPackedSize();
    return size;
}

// | field  | encoding                                          |
// |--------|---------------------------------------------------|
// | count  | array header, the number of tokens                |
// | tokens | each token's packed bytes (TokenVM::Pack), in order |
PackedBytes* LogicData::Pack(ILanguageDebug* log) const
{
    if (KeepsTraces(log))
        log->Print(GlobalCommonMethod->Format("<<%s,id:%d>>", TypeName(), logicNo), TokenIndent);
    RowPacker packer(log, GetPackedSize(), TokenIndent);
    packer.ArraySize("token数组长度", tokens.items.size());
    // The tokens go straight into the row, traced at the same indent as
    // when packed on their own.
    for (const TokenVM& token : tokens.items) {
        token.PackInto(packer);
        if (packer.Failed()) {
            // The failed token's message, before its logic's.
            StageLog(log).Report(MessageRow::LogicDataPackFailed, PackFailedText(VmTableNames::LogicData));
            break;
        }
    }
    return packer.Finish(MessageRow::LogicDataPackFailed, PackFailedText(VmTableNames::LogicData));
}
