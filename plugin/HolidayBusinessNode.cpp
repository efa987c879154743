/*
 * Replaces a word that equals a language element's name with the holiday call, so ordinal 3 gives
 * "(3)" after the function name. Generate and IsOwnName look in the same map, so a name is claimed
 * exactly when it can be rewritten.
 */
#include "HolidayBusinessNode.h"

#include "MessageTable.h"
#include "RecogniserPatterns.h"
#include "model/IToken.h"

HolidayBusinessNode::HolidayBusinessNode(IData* data, ISHData* shData) : BusinessNode(data, shData) {}

bool HolidayBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "HolidayBusinessNode::Generate", [this](ISyntaxTreeNode&, IToken& token) {
        const auto element = m_shData->LanguageElements.find(token.GetText());
        if (element == m_shData->LanguageElements.end())
            return false;
        token.SetText(std::string(RecogniserPatterns::HolidayCall) + "(" + IntToString(element->second) + ")");
        return true;
    });
}

bool HolidayBusinessNode::IsOwnName(const std::string& word) const
{
    return m_shData->LanguageElements.count(word) != 0;
}
