/*
 * Turns an English exclusion phrase into switching the remaining lights. Generate hands Rewrite to
 * the base class's Offer; Rewrite takes the on or off value from the light phrase, cuts the list
 * of excluded names out of the middle of the word, and leaves the writing to WriteRemainingLights.
 */
#include "EExceptBusinessNode.h"

#include "RecogniserPatterns.h"
#include "compiler/ISyntaxTreeNode.h"
#include "model/IToken.h"

using namespace RecogniserPatterns;

EExceptBusinessNode::EExceptBusinessNode(IData* data, ISHData* shData)
    : BusinessNode(data, shData), m_openerPattern(Wide(EnglishExclusionOpener)), m_lightPattern(Wide(EnglishLight))
{}

bool EExceptBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "EExceptBusinessNode::Generate",
                 [this](ISyntaxTreeNode& offered, IToken& token) { return Rewrite(offered, token); });
}

bool EExceptBusinessNode::Rewrite(ISyntaxTreeNode& node, IToken& token) const
{
    const std::string word = token.GetText();
    const std::wstring wideWord = Wide(word);
    // Patterns are tried on this lowered copy. Lowering ASCII letters keeps the character count,
    // so positions found in it also hold in wideWord, from which the names are cut.
    const std::wstring lowered = LowerAsciiLetters(wideWord);
    if (!m_openerPattern.Contains(lowered) || !m_lightPattern.Contains(lowered))
        return false;
    const MatchList phrases = RegexFindAll(*m_commonMethod, Narrow(lowered), EnglishLight);
    if (phrases.size() != 1) {
        ReportFormatError(token);
        return false;
    }
    const std::string value = LightValue(m_commonMethod->EndsWith(phrases.front().second, EnglishOn));

    // The names lie between the opener, which begins the word, and the
    // phrase, which ends it; both are counted in characters.
    const MatchList openers = RegexFindAll(*m_commonMethod, Narrow(lowered), EnglishExclusionOpener);
    if (openers.empty())
        return false;
    const std::size_t first = static_cast<std::size_t>(openers.front().first) + Wide(openers.front().second).size();
    const std::size_t last = wideWord.size() - Wide(phrases.front().second).size();
    // Sizes are unsigned, so the subtraction is made only when first is below last. Where opener
    // and phrase touch or overlap, the list of names is empty.
    const std::string names = first < last ? Narrow(wideWord.substr(first, last - first)) : std::string();
    return WriteRemainingLights(node, token, names, value);
}
