/*
 * Turns a token that names a scene page into a call with the page's ordinal and a mode number.
 * Generate gives Offer a callback to Rewrite, which leaves the token untouched and returns false
 * when no page matches.
 */
#include "ScenariosBusinessNode.h"

#include "MessageTable.h"
#include "RecogniserPatterns.h"
#include "model/IToken.h"

using namespace RecogniserPatterns;

ScenariosBusinessNode::ScenariosBusinessNode(IData* data, ISHData* shData) : BusinessNode(data, shData) {}

bool ScenariosBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "ScenariosBusinessNode::Generate",
                 [this](ISyntaxTreeNode&, IToken& token) { return Rewrite(token); });
}

bool ScenariosBusinessNode::IsOwnName(const std::string& word) const { return m_shData->ScenePages.count(word) != 0; }

bool ScenariosBusinessNode::Rewrite(IToken& token) const
{
    const std::string word = token.GetText();
    // A word made up of mode words alone leaves no name; returning then also keeps an empty search
    // text out of ReplaceAll.
    const std::string sceneName = m_commonMethod->RegexReplace(word, ModeWords(), "", -1);
    if (sceneName.empty())
        return false;
    // What remains without the name selects the mode: 客厅正序切换 leaves 正序切换, while 客厅 alone leaves
    // nothing and gets None.
    const std::string modeText = m_commonMethod->ReplaceAll(word, sceneName, "");
    const auto scenePage = m_shData->ScenePages.find(sceneName);
    if (scenePage == m_shData->ScenePages.end())
        return false;
    const int32_t mode = modeText == ForwardSwitching   ? SceneModes::Forward
                         : modeText == ReverseSwitching ? SceneModes::Reverse
                                                        : SceneModes::None;
    token.SetText(std::string(SceneCall) + "(" + IntToString(scenePage->second) + "," + IntToString(mode) + ")");
    return true;
}
