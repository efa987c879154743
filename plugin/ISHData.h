#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CAppVariable.h"
#include "CompareUtf8Names.h"
#include "RegionNode.h"

// The plug-in's configuration and vocabulary as the analyser and the
// recognisers read it: the maps directly, the look-ups through the
// operations. Filled once when it is made, only read afterwards.
class ISHData {
public:
    using AppVariableMap = std::map<Utf8Name, QuilletData::CAppVariable, CompareUtf8Names>;
    // Short name to every region of that name, in table order.
    using RegionMap = std::map<std::string, std::vector<RegionNode>>;
    // User-element name to the text it stands for.
    using UserElementMap = std::map<std::string, std::string>;
    // Name to ordinal.
    using OrdinalMap = std::map<std::string, int32_t>;

    // The most lights that one light phrase may expand to; 0 for no limit.
    int32_t LightMax = 0;
    // One row per name, the first of the table; greatest UTF-8 name first.
    AppVariableMap AppVariables;
    // The lights among them, in the same order, and the positions in that
    // list of the lights of each region ordinal.
    std::vector<const QuilletData::CAppVariable*> Lights;
    std::unordered_map<int32_t, std::vector<std::size_t>> LightsByRegion;
    RegionMap Regions;
    UserElementMap UserElements;
    OrdinalMap LanguageElements;
    OrdinalMap ScenePages;

    // The regions of a short name, in table order, or the one of a dotted
    // path; none when no region has it.
    virtual std::vector<RegionNode> FindRegions(std::string name) const = 0;
    // Resolves a variable name, or a region name, "." and a variable name,
    // where the variable must lie in that very region (in one of them, for
    // a short name that several regions share: the name of the variable
    // alone says which); fills `variable` and answers true when it resolves.
    virtual bool FindAppVariable(std::string name, QuilletData::CAppVariable& variable) const = 0;
    // The value names of the core's variables, each once, in the order
    // first met.
    virtual std::vector<std::string> GetValueNames() const = 0;
    // The full name of the variable that `operand` names (by its full name,
    // else any variable of that short name) among whose value names `word`
    // is; empty when there is none.
    virtual std::string VariableWithValueName(const std::string& operand, const std::string& word) const = 0;
    // Every text that the word becomes as a device phrase, each once: a
    // device, possibly qualified by its region, and a value name of its own
    // variable written directly after or before it, together the whole word,
    // with or without the opener 当 and a time suffix around them
    // ("窗帘=打开" for 窗帘打开, 打开窗帘 and 当窗帘打开时). None when the word is
    // no device phrase; several when it reads in several ways.
    virtual std::vector<std::string> DeviceActionTexts(const std::string& word) const = 0;
    // The number, as the description writes it, of the value name of the
    // variable that `variable` names (as VariableWithValueName finds it);
    // empty when it has no such value.
    virtual std::string ValueNumber(const std::string& variable, const std::string& valueName) const = 0;

    virtual ~ISHData() = default;
};
