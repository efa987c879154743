/*
 * Turns a scene page's name with a mode phrase into a scene call. Rewrite splits the lowered word
 * into name and mode, uses the mode's place to cut the name from the word as written, looks that
 * name up among the scene pages and sets the token to the call text.
 */
#include "EScenariosBusinessNode.h"

#include "MessageTable.h"
#include "RecogniserPatterns.h"
#include "model/IToken.h"

using namespace RecogniserPatterns;

EScenariosBusinessNode::EScenariosBusinessNode(IData* data, ISHData* shData)
    : BusinessNode(data, shData), m_forwardPattern(Wide(EnglishForwardSwitching)),
      m_reversePattern(Wide(EnglishReverseSwitching))
{}

bool EScenariosBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "EScenariosBusinessNode::Generate",
                 [this](ISyntaxTreeNode&, IToken& token) { return Rewrite(token); });
}

bool EScenariosBusinessNode::Rewrite(IToken& token) const
{
    const std::wstring word = Wide(token.GetText());
    const std::string lowered = Narrow(LowerAsciiLetters(word));
    // First the mode phrase is removed to get the name, then the name is removed to get the mode.
    // "Hall reverse switching" splits into hall and reverse switching; a blank left on either part
    // goes with the trims below.
    const std::string loweredName = m_commonMethod->RegexReplace(lowered, EnglishModePhrase(), "", -1);
    if (loweredName.empty())
        return false;
    std::string modeText = m_commonMethod->ReplaceAll(lowered, loweredName, "");
    // The mode text is searched in the word as written, so a mode phrase
    // with capitals is not cut off; without a mode phrase the name is empty.
    const std::size_t modeAt = word.find(Wide(modeText));
    // A mode written with capitals is not found here, so the whole word is looked up as the name.
    std::string sceneName = Narrow(modeAt == std::wstring::npos ? word : word.substr(0, modeAt));
    m_commonMethod->Trim(sceneName);
    const auto scenePage = m_shData->ScenePages.find(sceneName);
    if (scenePage == m_shData->ScenePages.end())
        return false;
    m_commonMethod->Trim(modeText);
    const std::wstring mode = Wide(modeText);
    // MatchesWhole needs the trimmed mode text; text that fits neither pattern gives None. A page
    // with ordinal 3 yields the arguments "(3," and the mode number.
    const int32_t modeNumber = m_forwardPattern.MatchesWhole(mode)   ? SceneModes::Forward
                               : m_reversePattern.MatchesWhole(mode) ? SceneModes::Reverse
                                                                     : SceneModes::None;
    token.SetText(std::string(SceneCall) + "(" + IntToString(scenePage->second) + "," + IntToString(modeNumber) + ")");
    return true;
}
