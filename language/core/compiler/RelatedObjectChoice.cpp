#include "compiler/RelatedObjectChoice.h"

#include "compiler/SemanticMessages.h"
#include "model/IToken.h"
#include "store/Data.h"

namespace Language {

using namespace SemanticMessages;

int32_t ChooseRelatedCandidate(Data* store, const IToken* word,
                               const std::vector<int32_t>& objectIds, int messageIndex,
                               const std::string& noRelationText, const std::string& twiceText)
{
    LanguageDebug* log = store->GetLanguageDebug();
    const ILanguageDebug::KeywordMap keywords = {{"tokenValue", word->GetText()}};
    const std::vector<std::string>* related = store->GetLogicRelatedObjects(word->GetRowNo());
    if (related == nullptr) {
        log->ReportAtWithKeywords(messageIndex, word->GetRowNo(), word->GetPos(), noRelationText,
                                  keywords, ErrorLevel);
        return -1;
    }
    for (std::size_t index = 0; index < objectIds.size(); ++index) {
        const ObjectData* object = store->GetObjectById(objectIds[index]);
        if (object == nullptr) {
            log->ReportAt(InternalErrorIndex, -1, -1, InternalErrorText, ErrorLevel);
            return -1;
        }
        int matches = 0;
        for (const std::string& name : *related) {
            if (name == object->objectName)
                ++matches;
        }
        if (matches > 1) {
            log->ReportAtWithKeywords(messageIndex, word->GetRowNo(), word->GetPos(), twiceText,
                                      keywords, ErrorLevel);
            return -1;
        }
        if (matches == 1)
            return static_cast<int32_t>(index);
    }
    return -1;
}

} // namespace Language
