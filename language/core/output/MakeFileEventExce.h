#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "output/LanguageMakeFile.h"
#include "output/TokenVM.h"

namespace LanguageV3 {

// The maker of the event-execution file (VM file types 2 and 3): each
// statement is stored as its condition, state condition and actions, and
// registered under the event variables of its condition.
//
// Conditions and state conditions are numbered by the statement's place in
// the list, from 0; actions by one counter over the file, from 0, the true
// action before the false one.
class MakeFileEventExce : public LanguageMakeFile {
public:
    using LanguageMakeFile::LanguageMakeFile;

protected:
    // The base steps, the check that the file can number every action
    // (message 5685), the event search, the Delay calls folded, then the
    // logic records and events, whose statements are listed when no error
    // was reported.
    void PrepareTables() override;

    // Makes the records and events of each statement in order, then deletes
    // the statement: packing needs only the records, so the trees are not
    // held beside them, and the list is left empty. For a verbose log, the
    // listing line of each statement (BeforeMakeFileLine), taken once its
    // records are made.
    std::vector<std::string> MakeEventTable();
    // The records and events of one statement; `action` is the number of the
    // statement's first action, and is moved past its actions.
    void AddStatement(ISyntaxTreeNode* root, int32_t ordinal, int32_t& action);
    // A part of the statement `statementNo`, numbered `number` in the file.
    void AddLogicData(std::vector<TokenVM> tokens, int32_t statementNo, int32_t number, int32_t logicType);
    // Registers the statement under each of its event variables; message
    // 5640 when its condition has none (or an or-term without one), and
    // nothing registered at all once an event variable passes
    // "LogicAmountPerEvent" (message 5600, once for each such variable).
    void AddEventItem(int32_t logicNo, int32_t conditionNo, int32_t statusNo, int32_t trueActionNo,
                      int32_t falseActionNo);

private:
    // The action numbers the statements take: one each, two with a false
    // action.
    std::size_t CountActions() const;
    // Whether some event variable passes the limit; the first call reports
    // each such variable.
    bool EventLimitPassed();

    // Known once the first statement with event variables asked.
    enum class LimitCheck { NotYet, Within, Passed };
    LimitCheck limitCheck = LimitCheck::NotYet;
};

}  // namespace LanguageV3
