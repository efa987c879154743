/*
 * Turns single words of a statement into core statement text on behalf of the recognisers built on
 * this class. A derived recogniser hands its rewrite to Offer, which runs it first, then looks for
 * a second reading of the original word and puts the old text back if it finds one. Rewrites for
 * light phrases collect pointers into the configuration's light list and end in WriteLights, which
 * alone sets the joined text. Text that is cut by position or at a separator goes through wide
 * characters first.
 */
#include "BusinessNode.h"

#include <algorithm>
#include <exception>

#include "ConfigNames.h"
#include "MadeService.h"
#include "MessageTable.h"
#include "RecogniserPatterns.h"
#include "Tessel.h"
#include "compiler/ISyntaxTreeNode.h"
#include "model/IToken.h"
#include "model/SharedConstants.h"
#include "store/IData.h"

using QuilletData::CAppVariable;

MatchList RegexFindAll(const ICommonMethod& common, std::string text, std::string pattern)
{
    MatchList matches;
    common.RegexSearchAll(std::move(text), std::move(pattern), matches);
    return matches;
}

std::wstring LowerAsciiLetters(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return text;
}

BusinessNode::BusinessNode(IData* data, ISHData* shData)
    : m_data(data), m_shData(shData), m_commonMethod(MadeService(newCommonMethod()))
{}

BusinessNode::~BusinessNode() = default;

bool BusinessNode::QueryFlag() { return false; }

bool BusinessNode::NeedReparse() { return true; }

bool BusinessNode::Offer(ISyntaxTreeNode* node, const char* operation, const Rewrite& rewrite) const
{
    if (node == nullptr || node->GetToken() == nullptr || node->GetToken()->GetKind() == TokenConstant)
        return false;
    IToken& token = *node->GetToken();
    bool rewritten = false;
    GuardInternal(m_data != nullptr ? m_data->GetLanguageDebug() : nullptr, operation, token.GetRowNo(), token.GetPos(),
                  [&] {
                      // A copy, because the rewrite replaces the token's text and the checks below
                      // still need the word as written, also to restore it.
                      const std::string word = token.GetText();
                      // If the rewrite throws, this assignment never happens and the result stays
                      // false.
                      rewritten = rewrite(*node, token);
                      if (!rewritten)
                          return;
                      const std::string text = token.GetText();
                      const bool own = IsOwnName(word);
                      const std::string other = own ? std::string() : OtherReading(word, text);
                      const bool leftToDevices = own && !m_shData->DeviceActionTexts(word).empty();
                      // MeetsAsValueName stands last because it reports by itself: it runs only if
                      // no other reading was found, which avoids two messages for one word. It
                      // must also run before SetText, since its message quotes the new text still
                      // held by the token.
                      if (!other.empty() || leftToDevices || MeetsAsValueName(*node, word)) {
                          token.SetText(word);
                          rewritten = false;
                      }
                      // Comes after the restore, because ReportTwoMeanings takes the word from the
                      // token.
                      if (!other.empty())
                          ReportTwoMeanings(token, other, text);
                  });
    return rewritten;
}

bool BusinessNode::IsOwnName(const std::string&) const { return false; }

std::string BusinessNode::OtherReading(const std::string& word, const std::string& text) const
{
    const std::string tableName = TableNameMeaning(word);
    if (!tableName.empty() || m_shData == nullptr)
        return tableName;
    for (const std::string& action : m_shData->DeviceActionTexts(word)) {
        // "device=value name"; "=" lies below 0x40, never a trail byte.
        const std::size_t assign = action.find(OperatorSymbols::Assign);
        const std::string device = action.substr(0, assign);
        // The value name is replaced by its number before comparing, as the rewritten text holds
        // numbers. Whole texts are compared: if the word was written as "a=1;b=1" and the action
        // comes to "a=1", they differ and the action counts as a second reading.
        if (device + OperatorSymbols::Assign + m_shData->ValueNumber(device, action.substr(assign + 1)) != text)
            return action;
    }
    return {};
}

std::string BusinessNode::TableNameMeaning(const std::string& word) const
{
    if (m_shData == nullptr)
        return {};
    // The first table that has the name wins, so a name found in several tables is reported for
    // one of them only.
    const char* table = m_shData->UserElements.count(word) != 0       ? ConfigTables::UserElementConfig
                        : m_shData->LanguageElements.count(word) != 0 ? ConfigTables::LanguageElementConfig
                        : m_shData->ScenePages.count(word) != 0       ? ConfigTables::ScenePageConfig
                                                                      : nullptr;
    return table == nullptr ? std::string() : std::string("表<") + table + ">的<" + word + ">";
}

bool BusinessNode::MeetsAsValueName(const ISyntaxTreeNode& node, const std::string& word) const
{
    ISyntaxTreeNode* operation = node.GetParent();
    if (operation == nullptr || !(operation->IsComparison() || operation->IsAssignment()))
        return false;
    const std::vector<ISyntaxTreeNode*>& operands = operation->GetChildren();
    if (operands.size() != 2)
        return false;
    // Picks the other side: index 1 if the node is the first operand, else index 0. The test below
    // catches a node listed as both operands.
    const ISyntaxTreeNode* partner = operands[operands[0] == &node ? 1 : 0];
    if (partner == &node || partner->GetToken() == nullptr)
        return false;
    const std::string variable = m_shData->VariableWithValueName(partner->GetToken()->GetText(), word);
    if (variable.empty())
        return false;
    if (m_data != nullptr && m_data->GetLanguageDebug() != nullptr) {
        const IToken& token = *node.GetToken();
        ReportAmbiguousValueName(*m_data->GetLanguageDebug(), token.GetRowNo(), token.GetPos(), word, variable,
                                 token.GetText());
    }
    // True even when there is nowhere to report to, so the word is declined either way.
    return true;
}

void BusinessNode::Report(const IToken& token, int32_t code, const std::string& text,
                          const ILanguageDebug::KeywordMap& keywords) const
{
    if (m_data != nullptr && m_data->GetLanguageDebug() != nullptr)
        ReportMessage(*m_data->GetLanguageDebug(), code, token.GetRowNo(), token.GetPos(), text, keywords);
}

void BusinessNode::ReportTwoMeanings(const IToken& token, const std::string& first, const std::string& second) const
{
    // The leading "::" picks the free function; without it the name would resolve to this member,
    // which takes other parameters.
    if (m_data != nullptr && m_data->GetLanguageDebug() != nullptr)
        ::ReportTwoMeanings(*m_data->GetLanguageDebug(), token.GetRowNo(), token.GetPos(), token.GetText(), first,
                            second);
}

void BusinessNode::ReportFormatError(const IToken& token, const std::string& detail) const
{
    const std::string& word = token.GetText();
    Report(token, MessageCodes::StatementFormatError, word + "语句格式错误" + (detail.empty() ? "" : "：" + detail),
           {TokenValueKeyword(word)});
}

// Returns a copy of the list, so a caller may erase entries from it, as WriteRemainingLights does,
// without changing the configuration. The variables pointed to are still the configuration's own.
BusinessNode::Lights BusinessNode::AllLights() const { return m_shData->Lights; }

BusinessNode::Lights BusinessNode::RegionLights(const RegionNode& region) const
{
    // The positions of the lights of the region and of every region below
    // it, put back into map order.
    std::vector<std::size_t> positions;
    const auto gather = [this, &positions](int32_t ordinal) {
        // A region without lights may have no entry here; it then adds nothing.
        const auto lights = m_shData->LightsByRegion.find(ordinal);
        if (lights != m_shData->LightsByRegion.end())
            positions.insert(positions.end(), lights->second.begin(), lights->second.end());
    };
    gather(region.ordinal);
    // Goes one level deep and does not follow the subRegions of these regions, so the list must
    // itself name the deeper ones for their lights to count.
    for (const int32_t ordinal : region.subRegions)
        gather(ordinal);
    // Sorting restores the order of the light list and brings equal positions together, which
    // std::unique needs. Positions 4, 1 from the region and 1, 3 from a region below become 1, 3,
    // 4, so no light is written twice.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    Lights lights;
    // The positions index m_shData->Lights, so LightsByRegion has to be rebuilt whenever that list
    // changes.
    for (const std::size_t position : positions)
        lights.push_back(m_shData->Lights[position]);
    return lights;
}

bool BusinessNode::WriteRemainingLights(const ISyntaxTreeNode& node, IToken& token, const std::string& names,
                                        const std::string& value) const
{
    Lights lights = AllLights();
    if (lights.empty())
        return false;
    const std::vector<std::string> excluded = ExclusionNames(names);
    if (excluded.empty()) {
        ReportFormatError(token, "未写要除外的灯");
        return false;
    }
    // The first bad name ends the whole rewrite; the token is still untouched then, because only
    // the local list has been changed.
    for (const std::string& name : excluded) {
        if (name.empty()) {
            ReportFormatError(token, std::string("要除外的灯名为空，“") + RecogniserPatterns::NameSeparator +
                                         "”的两边须各有一个灯名");
            return false;
        }
        CAppVariable variable;
        if (!m_shData->FindAppVariable(name, variable) || !variable.IsLight()) {
            ReportFormatError(token, "要除外的<" + name + ">不是灯");
            return false;
        }
        // Compared by name, because FindAppVariable fills a local object whose address is never in
        // the list. A light excluded twice is simply not found the second time.
        const auto named = std::find_if(lights.begin(), lights.end(), [&variable](const CAppVariable* light) {
            return light->name == variable.name;
        });
        if (named != lights.end())
            lights.erase(named);
    }
    if (lights.empty()) {
        const std::string& word = token.GetText();
        Report(token, MessageCodes::NoLightsLeft, word + "错误：剩余灯的个数为0", {TokenValueKeyword(word)});
        return false;
    }
    const char* joiner = node.IsInCondition() ? OperatorSymbols::And : OperatorSymbols::Simultaneous;
    // The count is not limited here, unlike in WritePhraseLights. With lights a, b and c, the
    // exclusion "b" and the value "1", a condition gets "a=1,c=1".
    return WriteLights(token, lights, value, joiner, false);
}

bool BusinessNode::WriteLights(IToken& token, const Lights& lights, const std::string& value, const char* joiner,
                               bool limited) const
{
    const int32_t lightMax = m_shData->LightMax;
    // A LightMax of 2 lets two lights pass and refuses three; zero or a negative number sets no
    // limit.
    if (limited && lightMax > 0 && lights.size() > static_cast<std::size_t>(lightMax)) {
        Report(token, MessageCodes::TooManyLights, token.GetText() + "展开后灯的个数超过" + IntToString(lightMax));
        return false;
    }
    if (lights.empty())
        return false;
    std::string text;
    for (std::size_t at = 0; at < lights.size(); ++at)
        text += (at == 0 ? "" : joiner) + lights[at]->name + OperatorSymbols::Assign + value;
    token.SetText(text);
    return true;
}

bool BusinessNode::WritePhraseLights(IToken& token, const Lights& lights, const std::string& place,
                                     const std::string& value, const char* joiner) const
{
    if (!lights.empty())
        return WriteLights(token, lights, value, joiner, true);
    const std::string& word = token.GetText();
    // Offer skips its own search for other readings when a rewrite declines, so the question is
    // asked here before complaining about missing lights.
    if (OtherReading(word, "").empty() && m_data != nullptr && m_data->GetLanguageDebug() != nullptr)
        ReportNoLights(*m_data->GetLanguageDebug(), token.GetRowNo(), token.GetPos(), word, place);
    return false;
}

std::string BusinessNode::RegionPlace(const std::string& name) { return "区域<" + name + ">"; }

std::string BusinessNode::DeviceTablePlace() { return std::string("表<") + ConfigTables::AppVariable + ">"; }

bool BusinessNode::DeclineSharedRegionName(const IToken& token, const std::vector<RegionNode>& regions,
                                           std::size_t nameLength) const
{
    // Cut in wide text because nameLength counts wide characters: a name of 2 in a word of 5
    // leaves the last 3. A nameLength beyond the word's length would make substr throw.
    const std::wstring rest = Wide(token.GetText()).substr(nameLength);
    // Needs at least two regions; further ones are not mentioned in the message.
    ReportTwoMeanings(token, regions[0].path + Narrow(rest), regions[1].path + Narrow(rest));
    return false;
}

std::vector<std::string> BusinessNode::ExclusionNames(const std::string& names) const
{
    // Split over wide text: the separator's byte may be the trail byte of a
    // two-byte character.
    const std::wstring wide = Wide(names);
    const std::wstring separator = Wide(RecogniserPatterns::NameSeparator);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t hit = wide.find(separator, start);
        // Without a further separator the count is npos, which takes the rest. After a trailing
        // separator start equals the length, which substr accepts and answers with an empty piece,
        // so "a|" gives "a" and an empty name.
        std::string piece = Narrow(wide.substr(start, hit == std::wstring::npos ? hit : hit - start));
        m_commonMethod->Trim(piece);
        pieces.push_back(std::move(piece));
        if (hit == std::wstring::npos)
            break;
        start = hit + separator.size();
    }
    // Only a single blank piece means that nothing was named. A lone "|" gives two empty pieces,
    // which stay so that the caller can report the empty name.
    if (pieces.size() == 1 && pieces.front().empty())
        pieces.clear();
    return pieces;
}

std::wstring BusinessNode::Wide(const std::string& text) const { return m_commonMethod->StringToWString(text); }

std::string BusinessNode::Narrow(const std::wstring& text) const { return m_commonMethod->WStringToString(text); }
