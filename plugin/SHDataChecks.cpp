#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "ConfigNames.h"
#include "MessageTable.h"
#include "SHData.h"
#include "compiler/WeekdayPhrase.h"
#include "store/IMidVariable.h"

using namespace ORLIX::RapidJsonHelper;
using namespace QuilletData;

struct SHData::RegionLinks {
    // The first node of each ordinal, in map order.
    std::map<int32_t, const RegionNode*> byOrdinal;
    // The nodes under each parent ordinal, in map order.
    std::map<int32_t, std::vector<const RegionNode*>> byParent;
};

struct SHData::OrdinalNameRules {
    // A fault's code, the words before and after the name or ordinal it
    // gives, and the keyword that carries that.
    struct Fault {
        int32_t code;
        const char* before;
        const char* after;
        const char* keyword;
    };

    const char* table;
    Fault missingOrdinal;  // gives the row's name
    Fault repeatedOrdinal;  // gives the ordinal
    Fault repeatedName;  // gives the name

    static const OrdinalNameRules LanguageElements;
    static const OrdinalNameRules ScenePages;
};

const SHData::OrdinalNameRules SHData::OrdinalNameRules::LanguageElements = {
    ConfigTables::LanguageElementConfig,
    {MessageCodes::LanguageElementOrdinalInvalid, "名称<", ">序号未填写或不合法", MessageKeywords::LanguageElementName},
    {MessageCodes::LanguageElementOrdinalRepeated, "序号<", ">重复", MessageKeywords::LanguageElementOrdinal},
    {MessageCodes::LanguageElementNameRepeated, "名称<", ">重复", MessageKeywords::LanguageElementName},
};

const SHData::OrdinalNameRules SHData::OrdinalNameRules::ScenePages = {
    ConfigTables::ScenePageConfig,
    {MessageCodes::ScenePageOrdinalInvalid, "场景页<", ">的序号未填写或不合法", MessageKeywords::SceneName},
    {MessageCodes::ScenePageOrdinalRepeated, "序号<", ">重复", MessageKeywords::SceneOrdinal},
    {MessageCodes::ScenePageNameRepeated, "场景页<", ">名称重复", MessageKeywords::SceneName},
};

void SHData::CheckTables()
{
    if (CheckAppVariables() && CheckRegions() &&
        CheckOrdinalNames(m_languageElementTable.items, OrdinalNameRules::LanguageElements, LanguageElements) &&
        CheckOrdinalNames(m_scenePageTable.items, OrdinalNameRules::ScenePages, ScenePages) && CheckWordMeanings())
        BuildRegionTree();
}

// A user element, a holiday and a scene page are each a whole word of a
// statement, and so are a variable or a constant of the core and a weekday
// phrase: the first recogniser to take the word would decide silently what it
// means.
bool SHData::CheckWordMeanings()
{
    std::map<std::string, const char*> tableOf;
    const auto add = [this, &tableOf](const std::string& name, const char* table) {
        std::string other;
        const auto named = tableOf.emplace(name, table);
        const std::vector<IMidVariable*> variables = CoreVariablesNamed(name);
        if (!named.second)
            other = std::string("表<") + named.first->second + ">的名称";
        else if (!variables.empty())
            other = "变量表的变量<" + variables.front()->GetFullName() + ">";
        else if (IsCoreConstant(name))
            other = "变量表的常量<" + name + ">";
        else if (ReadWeekdayPhrase(m_commonMethod->StringToWString(name)).kind != WeekdayPhrase::None)
            other = "表示星期的写法";
        if (other.empty())
            return true;
        ReportTable(table, "：<" + name + ">既是本表的名称，又是" + other + "，语句中无法确定它的含义");
        return false;
    };
    for (const auto& element : UserElements) {
        if (!add(element.first, ConfigTables::UserElementConfig))
            return false;
    }
    for (const auto& holiday : LanguageElements) {
        if (!add(holiday.first, ConfigTables::LanguageElementConfig))
            return false;
    }
    for (const auto& page : ScenePages) {
        if (!add(page.first, ConfigTables::ScenePageConfig))
            return false;
    }
    return true;
}

// Statements find a device by its name, so a second row of a name could
// never be reached.
bool SHData::CheckAppVariables()
{
    for (const CAppVariable& row : m_appVariableTable.items) {
        if (!AppVariables.emplace(Utf8Name(row.name, *m_codeConvert), row).second) {
            ReportTable(ConfigTables::AppVariable, "：变量<" + row.name + ">重复");
            return false;
        }
    }
    return true;
}

bool SHData::CheckRegions()
{
    std::set<int32_t> ordinals;
    for (const CRegionConfig& row : m_regionTable.items) {
        if (!ordinals.insert(row.Ordinal).second) {
            const std::string ordinal = IntToString(row.Ordinal);
            Report(MessageCodes::RegionOrdinalRepeated,
                   std::string("表<") + ConfigTables::RegionConfig + ">错误：区域序号<" + ordinal + ">重复",
                   MessageKeywords::RegionOrdinal, ordinal);
            return false;
        }
        RegionNode node;
        node.ordinal = row.Ordinal;
        node.parentOrdinal = row.ParentRegionNo;
        node.name = row.Name;
        Regions[row.Name].push_back(std::move(node));
    }
    return true;
}

template <typename Row>
bool SHData::CheckOrdinalNames(const std::vector<Row>& rows, const OrdinalNameRules& rules, OrdinalMap& byName)
{
    const auto report = [this, &rules](const OrdinalNameRules::Fault& fault, const std::string& value) {
        Report(fault.code, std::string("表<") + rules.table + ">错误：" + fault.before + value + fault.after,
               fault.keyword, value);
    };
    std::set<int32_t> ordinals;
    for (const Row& row : rows) {
        if (row.Ordinal == lc_int_missing) {
            report(rules.missingOrdinal, row.Name);
            return false;
        }
        if (!ordinals.insert(row.Ordinal).second) {
            report(rules.repeatedOrdinal, IntToString(row.Ordinal));
            return false;
        }
        if (!byName.emplace(row.Name, row.Ordinal).second) {
            report(rules.repeatedName, row.Name);
            return false;
        }
    }
    return true;
}

void SHData::IndexLights()
{
    for (const auto& entry : AppVariables) {
        if (!entry.second.IsLight())
            continue;
        LightsByRegion[entry.second.regionNo].push_back(Lights.size());
        Lights.push_back(&entry.second);
    }
}

// Parent chains that loop would otherwise make the path endless and the
// sub-regions recurse until the stack overflows: each loop ends the walks and
// is reported once, under the smallest ordinal on it.
void SHData::BuildRegionTree()
{
    RegionLinks links;
    for (const auto& entry : Regions) {
        for (const RegionNode& node : entry.second) {
            links.byOrdinal.emplace(node.ordinal, &node);
            links.byParent[node.parentOrdinal].push_back(&node);
        }
    }
    std::set<int32_t> reportedCycles;
    for (auto& entry : Regions) {
        for (RegionNode& node : entry.second) {
            std::vector<int32_t> cycle;
            node.path = RegionPath(node.ordinal, links, cycle);
            node.subRegions = SubRegions(node.ordinal, links);
            if (cycle.empty())
                continue;
            const int32_t first = *std::min_element(cycle.begin(), cycle.end());
            if (reportedCycles.insert(first).second)
                ReportTable(ConfigTables::RegionConfig, "：区域序号<" + IntToString(first) + ">的上级区域构成循环");
        }
    }
}

std::string SHData::RegionPath(int32_t ordinal, const RegionLinks& links, std::vector<int32_t>& cycle) const
{
    // The names from the region itself up to the root.
    std::vector<const std::string*> names;
    std::vector<int32_t> chain;
    std::unordered_map<int32_t, std::size_t> onChain;
    while (ordinal > 0) {
        const auto node = links.byOrdinal.find(ordinal);
        if (node == links.byOrdinal.end())
            break;
        const auto again = onChain.find(ordinal);
        if (again != onChain.end()) {
            cycle.assign(chain.begin() + static_cast<std::ptrdiff_t>(again->second), chain.end());
            break;
        }
        onChain.emplace(ordinal, chain.size());
        chain.push_back(ordinal);
        names.push_back(&node->second->name);
        ordinal = node->second->parentOrdinal;
    }
    // Each name goes before the path so far, joined with "." unless the path
    // is still empty: empty names at the bottom add nothing.
    std::size_t bottom = 0;
    while (bottom < names.size() && names[bottom]->empty())
        ++bottom;
    std::string path;
    for (std::size_t up = names.size(); up > bottom; --up) {
        if (up != names.size())
            path += '.';
        path += *names[up - 1];
    }
    return path;
}

std::vector<int32_t> SHData::SubRegions(int32_t ordinal, const RegionLinks& links) const
{
    std::vector<int32_t> below;
    if (ordinal <= 0)
        return below;
    std::unordered_set<int32_t> reached{ordinal};
    // Depth first without recursion, so that a deep tree cannot exhaust the
    // stack: each entry is a list of children and the next one to visit.
    std::vector<std::pair<const std::vector<const RegionNode*>*, std::size_t>> pending;
    auto descend = [&links, &pending](int32_t parent) {
        const auto children = links.byParent.find(parent);
        if (children != links.byParent.end())
            pending.emplace_back(&children->second, 0);
    };
    descend(ordinal);
    while (!pending.empty()) {
        auto& [children, next] = pending.back();
        if (next == children->size()) {
            pending.pop_back();
            continue;
        }
        const RegionNode* child = (*children)[next++];
        if (!reached.insert(child->ordinal).second)
            continue;
        below.push_back(child->ordinal);
        if (child->ordinal > 0)
            descend(child->ordinal);
    }
    return below;
}
