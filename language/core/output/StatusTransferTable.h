#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "output/StatusElement.h"
#include "output/TokenVM.h"
#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

// The work record in which the state-machine file maker collects one
// transfer table: its rows and the compiled code of its parts, numbered as
// the table is built.
class StatusTransferTable : public ORLIX::RapidJsonHelper::JsonBase {
public:
    using TokenList = std::vector<TokenVM>;
    // The code of a part, with the statement ("no") that first has it.
    struct Part {
        int32_t logicNo;
        TokenList tokens;
    };
    // Logic number + 1, or its negative: 64 bits hold it for every logic
    // number.
    using RowKey = int64_t;

    // {"no": tableNo}.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // "no".
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;

    // From the first row of the table met.
    std::string name;
    int32_t tableNo = -1;
    // 1 when no jump names this table.
    int32_t isMain = 0;
    int32_t beginStatus = -1;
    int32_t endStatus = -1;
    // Transfer rows in order of row index.
    std::vector<StatusElement> elements;
    // State to the code of its state condition.
    std::map<int32_t, Part> stateLogics;
    // Action id to the code of the action.
    std::map<int32_t, Part> actionLogics;
    // Row index to the code of the row's condition.
    std::map<int32_t, Part> conditionLogics;
    // Exit id to the code of the execution sequence.
    std::map<int32_t, Part> sequenceLogics;
    // Logic number + 1 to the row's true action id.
    std::map<RowKey, int32_t> trueActionIds;
    // -(logic number + 1) to the row's false action id.
    std::map<RowKey, int32_t> falseActionIds;
    // Logic number + 1 to the row index.
    std::map<RowKey, int32_t> rowIndexes;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
