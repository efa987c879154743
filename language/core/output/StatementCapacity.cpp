/*
 * Knows how many statements or actions each type of virtual machine file can hold and checks a
 * count against that bound. CheckLoadedStatementCapacity counts the loaded logics and hands the
 * total to CheckStatementCapacity, where atLeast changes only the wording of the message. A limit
 * of 0 marks a file type without a known bound, and any count passes for it.
 */
#include "output/StatementCapacity.h"

#include <string>

#include "model/ILogic.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/MakeFileMiniCore.h"
#include "output/MakeMediaFile.h"
#include "store/Data.h"
#include "store/StageLog.h"

StatementCapacity StatementCapacityOf(int32_t vmFileType)
{
    switch (vmFileType) {
    case VmFileTypes::StateMachine:
        return {"状态机文件", MakeMediaFile::MaxIndexCount, "个动作（有状态的语句每条一个，有假动作的两个）", "个"};
    case VmFileTypes::EventExecution:
        return {"事件执行文件", MakeMediaFile::MaxIndexCount, "个动作（每条语句一个，有假动作的语句两个）", "个"};
    case VmFileTypes::MicroKernel:
        return {"微内核文件", LanguageV3::MakeFileMiniCore::MaxItems, "条语句", "条"};
    default:
        return {"", 0, "", ""};
    }
}

bool CheckStatementCapacity(ILanguageDebug& log, int32_t vmFileType, std::size_t count, bool atLeast)
{
    const StatementCapacity capacity = StatementCapacityOf(vmFileType);
    // The bound itself is still accepted: a state-machine file passes with 65535 actions and is
    // refused with 65536.
    if (capacity.limit == 0 || count <= capacity.limit)
        return true;
    StageLog(&log).Report(MessageRow::LogicDataPackFailed, std::string(capacity.file) + "最多容纳{" +
                                                               std::to_string(capacity.limit) + "}" + capacity.counted +
                                                               (atLeast ? "，至少有{" : "，实有{") +
                                                               std::to_string(count) + "}" + capacity.measure);
    return false;
}

bool CheckLoadedStatementCapacity(Data& data)
{
    if (data.GetConfigValue(ConfigKeys::CompilerSysFileVersion) == OptimizedFileVersion)
        return true;
    const int32_t vmFileType = data.GetVmFileType();
    if (StatementCapacityOf(vmFileType).limit == 0)
        return true;
    // A text of blanks and a terminator makes no statement.
    const std::string blank = std::string(" ") + OperatorSymbols::Terminator;
    const bool stateMachine = VmFileTypes::IsStateMachine(vmFileType);
    std::size_t count = 0;
    for (const auto& [no, logic] : data.GetLogics()) {
        if (logic == nullptr || logic->GetLogicDes().find_first_not_of(blank) == std::string::npos)
            continue;
        // In a state-machine file a logic without a status takes no action, so it is left out of
        // the count.
        if (!stateMachine || logic->GetStatus() != NoStatus)
            ++count;
    }
    // Each logic was counted once, although one with a dummy action takes two, so the total is a
    // lower bound and the message must say "at least".
    return CheckStatementCapacity(*data.GetLanguageDebug(), vmFileType, count, true);
}
