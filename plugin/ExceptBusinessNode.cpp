/*
 * Turns a Chinese exclusion phrase into switching the remaining lights. Rewrite splits the word at
 * the one match of OthersWord: the part before it gives the excluded names, the part from it on
 * gives the light phrase and its value. WriteRemainingLights does the rest.
 */
#include "ExceptBusinessNode.h"

#include "RecogniserPatterns.h"
#include "compiler/ISyntaxTreeNode.h"
#include "model/IToken.h"

using namespace RecogniserPatterns;

ExceptBusinessNode::ExceptBusinessNode(IData* data, ISHData* shData)
    : BusinessNode(data, shData), m_framePattern(Wide(ExclusionFrame)), m_lightPattern(Wide(ChineseLight)),
      m_othersPattern(Wide(OthersWord))
{}

bool ExceptBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "ExceptBusinessNode::Generate",
                 [this](ISyntaxTreeNode& offered, IToken& token) { return Rewrite(offered, token); });
}

bool ExceptBusinessNode::Rewrite(ISyntaxTreeNode& node, IToken& token) const
{
    const std::string word = token.GetText();
    const std::wstring wideWord = Wide(word);
    if (!m_framePattern.Contains(wideWord) || !m_lightPattern.Contains(wideWord) || !m_othersPattern.Contains(wideWord))
        return false;
    const MatchList others = RegexFindAll(*m_commonMethod, word, OthersWord);
    if (others.size() != 1) {
        ReportFormatError(token, "“外其它”只能写一次");
        return false;
    }
    // The position counts characters, not bytes, so the cuts are made in the wide word. In
    // 除了A|B外其它灯亮, with the match starting at 外, cut is 5.
    const std::size_t cut = static_cast<std::size_t>(others.front().first);
    // The search starts at the cut, so a light phrase inside an excluded name is not counted.
    const MatchList phrases = RegexFindAll(*m_commonMethod, Narrow(wideWord.substr(cut)), ChineseLight);
    if (phrases.size() != 1) {
        ReportFormatError(token);
        return false;
    }
    const std::string value = LightValue(m_commonMethod->StartsWith(phrases.front().second, ChineseLightOn));

    // For the example the part before the cut is 除了A|B, and without its opener A|B.
    const std::string names = m_commonMethod->RegexReplace(Narrow(wideWord.substr(0, cut)), ExclusionOpener, "", -1);
    return WriteRemainingLights(node, token, names, value);
}
