#include "compiler/RelatedObjectChoice.h"

#include "model/IToken.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace Language {

int32_t ChooseRelatedCandidate(Data* store, const IToken* word, const std::vector<int32_t>& objectIds, int messageRow,
                               const std::string& noRelationText, const std::string& twiceText)
{
    const StageLog log(store);
    const ILanguageDebug::KeywordMap keywords = {{"tokenValue", word->GetText()}};
    const std::vector<std::string>* related = store->GetLogicRelatedObjects(word->GetRowNo());
    if (related == nullptr) {
        log.ReportAt(messageRow, *word, noRelationText, keywords);
        return -1;
    }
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
            log.ReportAt(messageRow, *word, twiceText, keywords);
            return -1;
        }
        if (matches == 1)
            return static_cast<int32_t>(index);
    }
    return -1;
}

}  // namespace Language
