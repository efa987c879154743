#include <algorithm>
#include <set>

#include "MessageTable.h"
#include "SHData.h"
#include "store/IData.h"
#include "store/IMidVariable.h"

using namespace QuilletData;

namespace {

// "." and "=" lie below 0x40, so neither is ever the trail byte of a
// two-byte character: a byte search for them finds whole characters.
constexpr char RegionSeparator = '.';

}  // namespace

RegionNode SHData::FindRegion(std::string name) const
{
    if (name.find(RegionSeparator) == std::string::npos) {
        const auto regions = Regions.find(name);
        if (regions == Regions.end() || regions->second.empty())
            return {};
        if (regions->second.size() > 1)
            Report(MessageCodes::RegionNameRepeated, "区域名称<" + name + ">重复", MessageKeywords::RegionName, name);
        return regions->second.front();
    }
    const std::vector<std::string> pieces = m_commonMethod->Split(name, std::string(1, RegionSeparator), -1);
    if (pieces.empty())
        return {};
    const auto regions = Regions.find(pieces.back());
    if (regions == Regions.end())
        return {};
    for (const RegionNode& region : regions->second) {
        if (region.path == name)
            return region;
    }
    return {};
}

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
    const RegionNode region = FindRegion(name);
    if (!region.IsFound() || found->second.regionNo != region.ordinal)
        return false;
    variable = found->second;
    return true;
}

std::vector<std::string> SHData::ValueNamesIn(std::string description) const
{
    std::vector<std::string> names;
    if (description.find('=') == std::string::npos)
        return names;
    if (m_commonMethod->StartsWith(description, "[") && m_commonMethod->EndsWith(description, "]"))
        description = description.substr(1, description.size() - 2);
    for (std::string piece : m_commonMethod->Split(description, ",", -1)) {
        piece.resize(std::min(piece.size(), piece.find('=')));
        m_commonMethod->Trim(piece);
        if (!piece.empty())
            names.push_back(std::move(piece));
    }
    return names;
}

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

std::string SHData::VariableWithValueName(const std::string& operand, const std::string& word) const
{
    for (const IMidVariable* variable : CoreVariablesNamed(operand)) {
        const std::vector<std::string> names = ValueNamesIn(variable->GetValueDescription());
        if (std::find(names.begin(), names.end(), word) != names.end())
            return variable->GetFullName();
    }
    return {};
}
