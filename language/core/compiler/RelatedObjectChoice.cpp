#include "compiler/RelatedObjectChoice.h"

#include "model/IToken.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace Language {

int32_t ChooseRelatedCandidate(Data* store, const IToken* word, const std::vector<int32_t>& objectIds, int messageRow,
                               const std::string& kind)
{
    const StageLog log(store);
    const std::string& written = word->GetText();
    const ILanguageDebug::KeywordMap keywords = {{"tokenValue", written}};
    const std::string ambiguous = "语句中{" + written + "}存在多个" + kind + "与之匹配";
    const std::vector<std::string>* related = store->GetLogicRelatedObjects(word->GetRowNo());
    if (related == nullptr) {
        log.ReportAt(messageRow, *word, ambiguous + "！", keywords);
        return -1;
    }
    std::vector<int32_t> chosen;
    std::string owners;
    for (std::size_t index = 0; index < objectIds.size(); ++index) {
        const ObjectData* object = store->GetObjectById(objectIds[index]);
        if (object == nullptr) {
            log.Internal();
            return -1;
        }
        int matches = 0;
        for (const std::string& name : *related) {
            if (name == object->objectName)
                ++matches;
        }
        if (matches > 1) {
            log.ReportAt(messageRow, *word, ambiguous + "！", keywords);
            return -1;
        }
        if (matches == 1) {
            chosen.push_back(static_cast<int32_t>(index));
            owners += (owners.empty() ? "{" : "、{") + object->objectName + "}";
        }
    }
    // Two related objects that both have the name leave it as open as no
    // relation at all.
    if (chosen.size() > 1) {
        log.ReportAt(messageRow, *word, ambiguous + "：关联对象" + owners + "都有此" + kind + "！", keywords);
        return -1;
    }
    return chosen.empty() ? -1 : chosen.front();
}

}  // namespace Language
