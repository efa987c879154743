/*
 * Answers name queries over the loaded tables and the core's variable table. Region and device
 * lookups take a bare name or a dotted path, and the device lookup hands the region part of a path
 * to the region lookup. The search for device actions splits a word into a device and a value
 * name, then confirms the pair against the value descriptions of the core's variables. Dotted
 * region names are compared with the paths that BuildRegionTree fills in, so they resolve only
 * after it has run.
 */
#include <algorithm>
#include <set>

#include "MessageTable.h"
#include "RecogniserPatterns.h"
#include "SHData.h"
#include "model/SharedConstants.h"
#include "store/IData.h"
#include "store/IMidVariable.h"

using namespace QuilletData;

namespace {

// "." and "=" lie below 0x40, so neither is ever the trail byte of a
// two-byte character: a byte search for them finds whole characters.
constexpr char RegionSeparator = '.';

}  // namespace

// A bare name gives all regions that share it, so callers must expect several. A dotted name is
// looked up by its last piece and then compared as a whole path: 一楼.客厅 finds the regions named 客厅
// and keeps the one whose path is exactly 一楼.客厅. A partial path matches nothing.
std::vector<RegionNode> SHData::FindRegions(std::string name) const
{
    if (name.find(RegionSeparator) == std::string::npos) {
        const auto regions = Regions.find(name);
        return regions == Regions.end() ? std::vector<RegionNode>() : regions->second;
    }
    const std::vector<std::string> pieces = m_commonMethod->Split(name, std::string(1, RegionSeparator), -1);
    if (pieces.empty())
        return {};
    const auto regions = Regions.find(pieces.back());
    if (regions == Regions.end())
        return {};
    for (const RegionNode& region : regions->second) {
        if (region.path == name)
            return {region};
    }
    return {};
}

// Writes to variable only on success. A bare name finds the device whatever its region; with a
// path, the part before the last "." must also name the region the device belongs to.
bool SHData::FindAppVariable(std::string name, CAppVariable& variable) const
{
    if (name.find(RegionSeparator) == std::string::npos) {
        const auto found = AppVariables.find(Utf8Name(name, *m_codeConvert));
        if (found == AppVariables.end())
            return false;
        variable = found->second;
        return true;
    }
    const std::vector<std::string> pieces = m_commonMethod->Split(name, std::string(1, RegionSeparator), -1);
    if (pieces.empty())
        return false;
    const auto found = AppVariables.find(Utf8Name(pieces.back(), *m_codeConvert));
    if (found == AppVariables.end())
        return false;
    // Only the final "." and variable name go: the same text inside a region
    // name (一楼.灯1房.灯1) belongs to the region.
    const std::string suffix = RegionSeparator + pieces.back();
    if (m_commonMethod->EndsWith(name, suffix))
        name.resize(name.size() - suffix.size());
    const std::vector<RegionNode> regions = FindRegions(name);
    const int32_t regionNo = found->second.regionNo;
    // The region part may itself be a bare name shared by several regions, so it is enough that
    // one of them has the device's region number.
    if (std::none_of(regions.begin(), regions.end(),
                     [regionNo](const RegionNode& region) { return region.ordinal == regionNo; }))
        return false;
    variable = found->second;
    return true;
}

// Finds the assignments that a word such as 灯1开 or 开灯1 can mean. Each form of the word is cut at a
// value name at its end and then at its beginning, and AddDeviceAction decides whether the
// remainder is a device that has this value.
std::vector<std::string> SHData::DeviceActionTexts(const std::string& word) const
{
    std::vector<std::string> texts;
    if (m_valueNames.Empty())
        return texts;
    // The word as it stands, without the opener, and each of these without
    // a time suffix.
    std::vector<std::wstring> actions{m_commonMethod->StringToWString(word)};
    const std::wstring opener = m_commonMethod->StringToWString(RecogniserPatterns::ActionOpener);
    // The strict comparison keeps a word that is nothing but the opener from adding an empty
    // action.
    if (actions.front().size() > opener.size() && actions.front().compare(0, opener.size(), opener) == 0)
        actions.push_back(actions.front().substr(opener.size()));
    // The count is fixed before the loop appends to the list, so a form that has lost one suffix
    // is not stripped of a second.
    for (std::size_t framed = actions.size(), at = 0; at < framed; ++at) {
        for (const char* suffix : RecogniserPatterns::ActionTimeSuffixes) {
            const std::wstring wideSuffix = m_commonMethod->StringToWString(suffix);
            // Taken again for each suffix, because push_back may move the strings and leave an
            // earlier reference dangling.
            const std::wstring& action = actions[at];
            if (action.size() > wideSuffix.size() &&
                action.compare(action.size() - wideSuffix.size(), wideSuffix.size(), wideSuffix) == 0)
                actions.push_back(action.substr(0, action.size() - wideSuffix.size()));
        }
    }
    // Cutting by the length of the value relies on each name returned being a real ending or
    // beginning of the action.
    for (const std::wstring& action : actions) {
        for (const std::wstring& value : m_valueNames.NamesEnding(action))
            AddDeviceAction(action.substr(0, action.size() - value.size()), value, texts);
        for (const std::wstring& value : m_valueNames.NamesBeginning(action))
            AddDeviceAction(action.substr(value.size()), value, texts);
    }
    return texts;
}

// Adds nothing unless the device is found and a core variable of its name has the value name. The
// text uses the name in the table row, so a region path in the word drops out, and different
// splits that give the same text are kept once.
void SHData::AddDeviceAction(const std::wstring& device, const std::wstring& value,
                             std::vector<std::string>& texts) const
{
    CAppVariable variable;
    const std::string valueName = m_commonMethod->WStringToString(value);
    if (device.empty() || !FindAppVariable(m_commonMethod->WStringToString(device), variable) ||
        VariableWithValueName(variable.name, valueName).empty())
        return;
    std::string text = variable.name + OperatorSymbols::Assign + valueName;
    if (std::find(texts.begin(), texts.end(), text) == texts.end())
        texts.push_back(std::move(text));
}

// Parses a value description into names and numbers in text order: "[关=0,开=1]" gives (关, 0) and
// (开, 1). A description without "=" gives nothing, and a piece with no name before its "=" is
// skipped.
std::vector<std::pair<std::string, std::string>> SHData::ValuesIn(std::string description) const
{
    std::vector<std::pair<std::string, std::string>> values;
    if (description.find('=') == std::string::npos)
        return values;
    // The text holds a "=" besides both brackets here, so its size is at least 3 and the
    // subtraction cannot wrap.
    if (m_commonMethod->StartsWith(description, "[") && m_commonMethod->EndsWith(description, "]"))
        description = description.substr(1, description.size() - 2);
    for (std::string piece : m_commonMethod->Split(description, ",", -1)) {
        // Both positions are capped at the size of the piece. For "a=1" the cut is at 1 and the
        // number starts at 2; for "a" both are 1, which leaves the name with an empty number.
        const std::size_t assign = std::min(piece.size(), piece.find('='));
        std::string number = piece.substr(std::min(piece.size(), assign + 1));
        piece.resize(assign);
        m_commonMethod->Trim(piece);
        m_commonMethod->Trim(number);
        if (!piece.empty())
            values.emplace_back(std::move(piece), std::move(number));
    }
    return values;
}

std::vector<std::string> SHData::ValueNamesIn(const std::string& description) const
{
    std::vector<std::string> names;
    for (auto& value : ValuesIn(description))
        names.push_back(std::move(value.first));
    return names;
}

// The first match wins. An empty result means either that the value name is unknown or that its
// description gives it no number.
std::string SHData::ValueNumber(const std::string& variable, const std::string& valueName) const
{
    for (const IMidVariable* core : CoreVariablesNamed(variable)) {
        for (const auto& value : ValuesIn(core->GetValueDescription())) {
            if (value.first == valueName)
                return value.second;
        }
    }
    return {};
}

// Keeps the order in which names are first met; the set serves only to drop repeats.
std::vector<std::string> SHData::GetValueNames() const
{
    if (m_data == nullptr)
        return {};
    std::vector<std::string> names;
    std::set<std::string> collected;
    for (const auto& entry : m_data->GetVariables()) {
        for (std::string& name : ValueNamesIn(entry.second->GetValueDescription())) {
            if (collected.insert(name).second)
                names.push_back(std::move(name));
        }
    }
    return names;
}

// An exact hit by name is returned alone; the search that can give several variables runs only
// when there is none.
std::vector<IMidVariable*> SHData::CoreVariablesNamed(const std::string& name) const
{
    std::vector<IMidVariable*> variables;
    if (m_data == nullptr)
        return variables;
    if (IMidVariable* variable = m_data->GetVariableByName(name))
        variables.push_back(variable);
    else
        m_data->GetVariablesByName(name, variables);
    return variables;
}

bool SHData::IsCoreConstant(const std::string& name) const
{
    // The core names each variable and each constant of its table; a name
    // that is no variable is a constant.
    return m_data != nullptr && m_data->GetNamedObjects().count(name) != 0 && CoreVariablesNamed(name).empty();
}

// Gives the full name of the first variable whose description lists the word, or an empty string,
// which AddDeviceAction uses as its "no such value" test.
std::string SHData::VariableWithValueName(const std::string& operand, const std::string& word) const
{
    for (const IMidVariable* variable : CoreVariablesNamed(operand)) {
        const std::vector<std::string> names = ValueNamesIn(variable->GetValueDescription());
        if (std::find(names.begin(), names.end(), word) != names.end())
            return variable->GetFullName();
    }
    return {};
}
