#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CAppVariable.h"
#include "ICommonMethod.h"
#include "ISHData.h"
#include "compiler/ISemanticGenerator.h"
#include "model/ILanguageDebug.h"

class IData;

// Matches in text order: each one's position, counted in wide characters
// from the start of the searched text, and its text.
using MatchList = ICommonMethod::Matches;

// Every match of the pattern in the text, over wide text. Each search sees
// only the rest after the previous match, so "^" matches at the start of
// every rest; after an empty match the rest loses one character.
MatchList RegexFindAll(const ICommonMethod& common, std::string text, std::string pattern);

// The text with every ASCII capital letter made small; no other character
// changes.
std::wstring LowerAsciiLetters(std::wstring text);

// The value that switches a light on or off, or that it has when it is.
inline const char* LightValue(bool on) { return on ? "1" : "0"; }

// What every statement recogniser of the plug-in shares. A recogniser is
// offered single words of a statement; it takes one by setting the word's
// token to core statement text, which the core then parses again in the
// word's place, or declines it and leaves it alone. Recognisers hold the
// core's store and the plug-in's configuration without owning them, and
// keep no state between words.
class BusinessNode : public ISemanticGenerator {
public:
    using Lights = std::vector<const QuilletData::CAppVariable*>;

    BusinessNode(IData* data, ISHData* shData);
    BusinessNode(const BusinessNode&) = delete;
    BusinessNode& operator=(const BusinessNode&) = delete;
    ~BusinessNode() override;

    bool QueryFlag() override;
    bool NeedReparse() override;

protected:
    // Takes the node and its token, whose text is the word; true when it
    // rewrote the token's text.
    using Rewrite = std::function<bool(ISyntaxTreeNode& node, IToken& token)>;

    // The frame of every recogniser: declines a null node and a constant
    // word, else runs the rewrite. A word rewritten that another recogniser
    // reads too could mean either: a name of a user element, holiday or
    // scene page not read as such, or a device phrase, is reported (5410,
    // naming the other reading and this one) and declined, its text as
    // written. A name of this recogniser's own table that is also a device
    // phrase is declined without a word: the device-action recogniser reads
    // it and reports both readings. A value name of the variable the word is
    // compared with or assigned to is reported (5410) and declined too.
    // Whatever the rewrite throws ends as the core's internal error naming
    // `operation`, and the word is declined.
    bool Offer(ISyntaxTreeNode* node, const char* operation, const Rewrite& rewrite) const;
    // Whether the word is a name of the table that this recogniser reads it
    // by (a scene page, user element or holiday).
    virtual bool IsOwnName(const std::string& word) const;
    // How another recogniser reads the word that this one writes as `text`:
    // "表<table>的<word>" for a name of a user element, holiday or scene page
    // table, else the first text that it becomes as a device phrase, unless
    // that writes what `text` does (门厅灯亮 as the hall's one light 门厅灯
    // switched to its value 亮, which is 1); empty when none reads it.
    virtual std::string OtherReading(const std::string& word, const std::string& text) const;
    // An error about the token's word, at its row and position.
    void Report(const IToken& token, int32_t code, const std::string& text,
                const ILanguageDebug::KeywordMap& keywords = {}) const;
    // Message 5410 about the token's word, which reads as `first` and as
    // `second`.
    void ReportTwoMeanings(const IToken& token, const std::string& first, const std::string& second) const;
    // Message 2006 about the word; the detail, when given, says what is
    // wrong with it.
    void ReportFormatError(const IToken& token, const std::string& detail = "") const;

    // Every light of the configuration, in the order of its map.
    Lights AllLights() const;
    // The lights filed under the region or any region below it, in map
    // order.
    Lights RegionLights(const RegionNode& region) const;
    // Writes the lights of a light phrase as WriteLights does, with the
    // limit. No lights, those of `place` (a text of RegionPlace or
    // DeviceTablePlace), give message 5570 saying so, unless another
    // recogniser reads the word; the word is declined.
    bool WritePhraseLights(IToken& token, const Lights& lights, const std::string& place, const std::string& value,
                           const char* joiner) const;
    // How message 5570 names the region as the word has it, and the table of
    // all lights.
    static std::string RegionPlace(const std::string& name);
    static std::string DeviceTablePlace();
    // Message 5410 about a light phrase that names its region by a short
    // name that several regions share: each reading is the word with the
    // region's path in place of the name, `nameLength` wide characters at
    // the start of the word. Always false, the word declined.
    bool DeclineSharedRegionName(const IToken& token, const std::vector<RegionNode>& regions,
                                 std::size_t nameLength) const;
    // Sets the token's text to "name=value" for every light but those that
    // the "|"-separated names exclude, joined with "," in the condition and
    // with ";" elsewhere. Each name removes the light it resolves to (none
    // when it was removed before). Declines a project without lights without
    // a word; reports message 2006 for an exclusion that names no light, for
    // an empty name and for a name that resolves to no light, and message
    // 2014 when no light is left.
    bool WriteRemainingLights(const ISyntaxTreeNode& node, IToken& token, const std::string& names,
                              const std::string& value) const;
    // Sets the token's text to "name=value" for every light, joined by the
    // joiner. Declines an empty list without a word, and, with `limited`,
    // more lights than a positive LightMax with message 2000.
    bool WriteLights(IToken& token, const Lights& lights, const std::string& value, const char* joiner,
                     bool limited) const;

    // "表<table>的<word>" for the table of user elements, holidays or scene
    // pages that has the word as a name; empty when none has.
    std::string TableNameMeaning(const std::string& word) const;
    // Whether the node is an operand of a comparison or an assignment whose
    // other operand is a variable with `word` among its value names; reports
    // message 5410 when it is, naming the token's new text.
    bool MeetsAsValueName(const ISyntaxTreeNode& node, const std::string& word) const;
    // The "|"-separated names, each trimmed: an empty one where a separator
    // has no name on one side; none for a blank text.
    std::vector<std::string> ExclusionNames(const std::string& names) const;

    std::wstring Wide(const std::string& text) const;
    std::string Narrow(const std::wstring& text) const;

    IData* m_data;
    ISHData* m_shData;
    std::unique_ptr<ICommonMethod> m_commonMethod;
};
