/*
 * Expands an English light phrase to the lights it stands for. Rewrite finds the one light phrase
 * in the lowered word, takes on or off from its end, and reads what stands before it as a
 * selection word or a region name. The lights, the place for messages, the value and the joining
 * operator then go to WritePhraseLights.
 */
#include "ELightOnOffBusinessNode.h"

#include "RecogniserPatterns.h"
#include "compiler/ISyntaxTreeNode.h"
#include "model/IToken.h"
#include "model/SharedConstants.h"

using namespace RecogniserPatterns;

ELightOnOffBusinessNode::ELightOnOffBusinessNode(IData* data, ISHData* shData)
    : BusinessNode(data, shData), m_lightPattern(Wide(EnglishLight))
{}

bool ELightOnOffBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "ELightOnOffBusinessNode::Generate",
                 [this](ISyntaxTreeNode& offered, IToken& token) { return Rewrite(offered, token); });
}

bool ELightOnOffBusinessNode::Rewrite(ISyntaxTreeNode& node, IToken& token) const
{
    const std::wstring word = Wide(token.GetText());
    const std::wstring lowered = LowerAsciiLetters(word);
    if (!m_lightPattern.Contains(lowered))
        return false;
    const MatchList phrases = RegexFindAll(*m_commonMethod, Narrow(lowered), EnglishLight);
    if (phrases.size() != 1) {
        ReportFormatError(token);
        return false;
    }
    const std::wstring phrase = Wide(phrases.front().second);
    // The phrase ends in "on" or "off".
    const bool on = m_commonMethod->EndsWith(phrases.front().second, EnglishOn);
    const std::string value = LightValue(on);
    // Among the actions the lights are switched together. In a condition the direction decides:
    // "light on" holds when one light is on (Or), "light off" when every light is off (And).
    const char* joiner = !node.IsInCondition() ? OperatorSymbols::Simultaneous
                         : on                  ? OperatorSymbols::Or
                                               : OperatorSymbols::And;

    // The selection words are compared in small letters, so their case does not matter; the region
    // name below is cut from the word as written, because its case does.
    const std::string selection = m_commonMethod->ReplaceAll(Narrow(lowered), Narrow(phrase), "");
    if (selection == EnglishSelectAll || selection == EnglishSelectAny)
        return WritePhraseLights(token, AllLights(), DeviceTablePlace(), value, joiner);
    // The phrase is found, so the cut lies within the word.
    const std::size_t nameLength = lowered.find(phrase);
    const std::string regionName = Narrow(word.substr(0, nameLength));
    const std::vector<RegionNode> regions = m_shData->FindRegions(regionName);
    if (regions.size() > 1)
        return DeclineSharedRegionName(token, regions, nameLength);
    // An unknown region name returns false before RegionLights is reached, since front() needs a
    // list that is not empty.
    return !regions.empty() &&
           WritePhraseLights(token, RegionLights(regions.front()), RegionPlace(regionName), value, joiner);
}
