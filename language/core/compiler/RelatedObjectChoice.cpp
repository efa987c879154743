/*
 * Settles a name shared by several candidates through the relations of the statement's row. Each
 * outcome other than exactly one related candidate gives -1, and the log tells the reported cases
 * from the silent one.
 */
#include "compiler/RelatedObjectChoice.h"

#include "model/IToken.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace Language {

int32_t ChooseRelatedCandidate(Data* store, const IToken* word, CandidateObjects& candidates, int messageRow,
                               const std::string& kind)
{
    const StageLog log(store);
    const std::string& written = word->GetText();
    const ILanguageDebug::KeywordMap keywords = {{"tokenValue", written}};
    const std::string ambiguous = "语句中{" + written + "}存在多个" + kind + "与之匹配";
    const RelatedObjects* related = store->GetLogicRelations(word->GetRowNo());
    // Null means the row has no relation entry, which is reported; an entry that matches no
    // candidate ends silently at the last return.
    if (related == nullptr) {
        log.ReportAt(messageRow, *word, ambiguous + "！", keywords);
        return -1;
    }
    if (candidates.HasUnknownObject()) {
        log.Internal();
        return -1;
    }
    const std::vector<std::size_t>& chosen = candidates.RelatedPositions(word->GetRowNo(), *related);
    // Two related objects that both have the name leave it as open as no
    // relation at all.
    if (chosen.size() > 1) {
        std::string owners;
        // Braces each name and separates them from the second on, so A and B give {A}、{B}.
        for (const std::size_t position : chosen)
            owners += (owners.empty() ? "{" : "、{") + candidates.ObjectName(position) + "}";
        log.ReportAt(messageRow, *word, ambiguous + "：关联对象" + owners + "都有此" + kind + "！", keywords);
        return -1;
    }
    return chosen.empty() ? -1 : static_cast<int32_t>(chosen.front());
}

}  // namespace Language
