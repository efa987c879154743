#pragma once

#include <cstdint>

#include "model/SharedConstants.h"

// Numbers of the sections of the state-machine and event-execution files:
// a data section per table and the index sections that locate its rows.
namespace SectionIds {
inline constexpr int Variable = 2;
inline constexpr int Function = 3;
inline constexpr int Event = 4;
inline constexpr int StatusInfo = 5;
inline constexpr int StatusTransfer = 6;
inline constexpr int LogicData = 7;
inline constexpr int PlanarTable = 8;
inline constexpr int VariableIndex = 9;
inline constexpr int FunctionIndex = 10;
inline constexpr int EventIndex = 11;
inline constexpr int StatusInfoIndex = 12;
inline constexpr int StatusTransferIndex = 13;
inline constexpr int ConditionLogicIndex = 14;
inline constexpr int StateLogicIndex = 15;
inline constexpr int ActionLogicIndex = 16;
inline constexpr int SequenceLogicIndex = 17;
inline constexpr int PlanarTableIndex = 18;

// The index section of the logic rows of one type; 0 for a number that is
// no logic type.
constexpr int LogicIndexOf(int32_t logicType)
{
    switch (logicType) {
    case LogicTypes::State:
        return StateLogicIndex;
    case LogicTypes::Action:
        return ActionLogicIndex;
    case LogicTypes::Condition:
        return ConditionLogicIndex;
    case LogicTypes::Sequence:
        return SequenceLogicIndex;
    default:
        return 0;
    }
}
} // namespace SectionIds
