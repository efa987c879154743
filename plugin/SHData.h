#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CAppVariable.h"
#include "CLanguageElementConfig.h"
#include "CRegionConfig.h"
#include "CScenePageConfig.h"
#include "CUserElementConfig.h"
#include "ConfigNames.h"
#include "ICodeConvert.h"
#include "ICommonMethod.h"
#include "ISHData.h"
#include "ValueNameFinder.h"
#include "rapidjsonhelper/JsonArray.h"

class ICustomObject;
class IData;
class IMidVariable;

// The plug-in's configuration store. Made with the core's store, from which
// it reads its five tables (group "appParameterDataLc") and its two settings
// ("LanguageType" and "LightMax" of the compile configuration); it checks
// them and builds the maps, reporting to the core's log with the plug-in's
// own codes. Errors never stop the construction: the store keeps what it
// read, and the core stops the compile because its log holds an error.
class SHData : public ISHData {
public:
    // `data` is borrowed; without it the store stays empty.
    explicit SHData(IData* data);
    SHData(const SHData&) = delete;
    SHData& operator=(const SHData&) = delete;
    ~SHData() override;

    std::vector<RegionNode> FindRegions(std::string name) const override;
    bool FindAppVariable(std::string name, QuilletData::CAppVariable& variable) const override;
    std::vector<std::string> GetValueNames() const override;
    std::string VariableWithValueName(const std::string& operand, const std::string& word) const override;
    std::vector<std::string> DeviceActionTexts(const std::string& word) const override;
    std::string ValueNumber(const std::string& variable, const std::string& valueName) const override;

    // 1 selects the English recognisers.
    int32_t LanguageType = ConfigSettings::ChineseLanguageType;

private:
    // Where every region stands in the region map: its node by ordinal and
    // the nodes under each parent ordinal.
    struct RegionLinks;
    // How a table of names with ordinals words its faults.
    struct OrdinalNameRules;

    // The core's variable of that full name, else every variable of that
    // short name; none without the core's store.
    std::vector<IMidVariable*> CoreVariablesNamed(const std::string& name) const;
    // The value names of a "valueDescription" ("[打开=1,关闭=0]") with the
    // text of each one's number, in written order; none when it names no
    // value.
    std::vector<std::pair<std::string, std::string>> ValuesIn(std::string description) const;
    std::vector<std::string> ValueNamesIn(const std::string& description) const;
    // Whether the core's variable table has a constant (a row of objectId
    // -3) of that name; false without the core's store.
    bool IsCoreConstant(const std::string& name) const;
    // Reads the tables and the settings, group by group in the store's
    // order; a table whose value is not valid, or a repeated user-element
    // name, ends the loading, keeping what was read before.
    void LoadConfig();
    // False when the loading ends.
    bool LoadTables(const std::vector<ICustomObject*>& objects);
    bool LoadSettings(const std::vector<ICustomObject*>& objects);
    bool ReadWholeNumber(const std::string& text, int32_t& number) const;
    // A value other than the two languages' is reported.
    void ReadLanguageType(const std::string& text);
    // Appends the rows of one table's JSON array, reporting the elements
    // that are no object and the values that the rows refuse; a row whose
    // name has a blank at an end, or a full-width mark that statements fold
    // to ASCII, is reported and left out. False when the
    // loading ends.
    bool ReadTable(const std::string& table, const ORLIX::RapidJsonHelper::GbkValue& rows);
    template <typename Row>
    void ReadRows(const std::string& table, const ORLIX::RapidJsonHelper::GbkValue& rows,
                  ORLIX::RapidJsonHelper::JsonArray<Row>& into);
    bool AddUserElements(const std::vector<QuilletData::CUserElementConfig>& rows);
    // Message 2005 for each value that a row of the table refused, naming the
    // row by `rowName`; a member that the table's own check requires is left
    // to that check.
    void ReportRefusedValues(const std::string& table, const QuilletData::CConfigRecord& row,
                             const std::string& rowName) const;
    void ReportTable(const std::string& table, const std::string& detail = "") const;
    // Builds the maps from the tables, checking them on the way; the first
    // fault ends the checks.
    void CheckTables();
    bool CheckAppVariables();
    bool CheckRegions();
    // Each row's ordinal must be given and differ from the others', its
    // name too; fills `byName`.
    template <typename Row>
    bool CheckOrdinalNames(const std::vector<Row>& rows, const OrdinalNameRules& rules, OrdinalMap& byName);
    // No two of the user elements, holidays, scene pages and the core's
    // variables share a name, and none is a weekday phrase.
    bool CheckWordMeanings();
    void BuildRegionTree();
    // Fills Lights and LightsByRegion from the application variables filed.
    void IndexLights();
    // The dotted path of region `ordinal` from the root. A parent chain that
    // comes back to a region already on it ends there, and `cycle` receives
    // the ordinals of the loop.
    std::string RegionPath(int32_t ordinal, const RegionLinks& links, std::vector<int32_t>& cycle) const;
    // The ordinals below region `ordinal`, depth first; a region reached
    // again through a parent cycle is not walked again.
    std::vector<int32_t> SubRegions(int32_t ordinal, const RegionLinks& links) const;
    // Adds to `texts`, once, "device=value" where the device resolves and
    // has `value` among the value names of its variable.
    void AddDeviceAction(const std::wstring& device, const std::wstring& value, std::vector<std::string>& texts) const;
    // A message about the configuration tables, with its one keyword.
    void Report(int32_t code, const std::string& text, const char* keyword, const std::string& value) const;

    ORLIX::RapidJsonHelper::JsonArray<QuilletData::CAppVariable> m_appVariableTable;
    ORLIX::RapidJsonHelper::JsonArray<QuilletData::CLanguageElementConfig> m_languageElementTable;
    ORLIX::RapidJsonHelper::JsonArray<QuilletData::CRegionConfig> m_regionTable;
    ORLIX::RapidJsonHelper::JsonArray<QuilletData::CScenePageConfig> m_scenePageTable;
    IData* m_data;
    std::unique_ptr<ICommonMethod> m_commonMethod;
    std::unique_ptr<ICodeConvert> m_codeConvert;
    // The value names of the core's variables, which device phrases hold.
    ValueNameFinder m_valueNames;
};
