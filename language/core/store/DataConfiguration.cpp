/*
 * Fills the configuration map from the project's configuration table and then decides whether the
 * compile can go on with it. The rows are read first; after that the entries are checked in a
 * fixed order, and the first fault goes to the log and ends the checking. The file type is checked
 * first because it decides which of the others matter. Checking also writes: a missing entry that
 * has a default is stored in m_configuration.
 */
#include <algorithm>
#include <regex>

#include "RegexLimit.h"
#include "model/CompileConfigure.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/ParameterData.h"
#include "model/PatternTexts.h"
#include "model/SharedConstants.h"
#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMember.h"
#include "store/Data.h"
#include "store/StageLog.h"

// A rule with a default stops after accepts; the last two members then keep their initializers and
// are not read, since CheckConfigNumber asks for them only when defaultValue is null.
struct Data::ConfigNumberRule {
    const char* key;
    // Written when the entry is missing; null when the entry is required.
    const char* defaultValue;
    // Serves two faults: a text that is no unsigned 32-bit number, and a number that accepts
    // refuses.
    int invalidRow;
    const char* invalidText;
    bool (*accepts)(uint32_t value);
    // Reported when a required entry is missing; none for an entry with a default.
    int missingRow = NoMessageRow;
    const char* missingText = nullptr;
};

namespace {

constexpr uint32_t KeyEncryption = 2;

bool AnyNumber(uint32_t) { return true; }

// Lower-cases ASCII letters only, so no byte of a GBK character changes.
std::string LowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

bool Data::IsConfigMissing(const std::string& key) const
{
    const auto entry = m_configuration.find(key);
    // An entry that is present with an empty text is not missing: it gets no default and goes on
    // to the number or version check.
    return entry == m_configuration.end() || entry->second == ORLIX::RapidJsonHelper::lc_str_null;
}

bool Data::GetConfigUInt(const std::string& key, uint32_t* value, const char* defaultValue)
{
    // The default goes into the map, not just into the result, so that later readers of the
    // configuration find it there.
    if (defaultValue != nullptr && IsConfigMissing(key))
        m_configuration[key] = defaultValue;
    bool ok = false;
    // The subscript adds an empty entry when the key is absent and no default was given;
    // CheckConfigNumber returns for a missing required entry before it gets here.
    const uint32_t number = GlobalTypeConvert->StringToUInt32(m_configuration[key], &ok, 10);
    // Written even when the text did not parse, so the result has to be tested before the number
    // is used.
    if (value != nullptr)
        *value = number;
    return ok;
}

bool Data::ReadCompileConfigureRows(const ParameterData& parameters)
{
    ORLIX::RapidJsonHelper::JsonArray<CompileConfigure> rows;
    const auto& group = parameters.systemParameterDataLc.entries;
    const auto table = group.find(ParameterKeys::CompileConfigure);
    ORLIX::RapidJsonHelper::GbkDocument document;
    if (table != group.end() && ORLIX::RapidJsonHelper::ParseJson(table->second, document)) {
        // A table that is no list would read as no configuration at all, a
        // row that is no object would file an entry under a marker name.
        if (!document.IsNull() && (!document.IsArray() || !std::all_of(document.Begin(), document.End(),
                                                                       ORLIX::RapidJsonHelper::IsJsonObject))) {
            ReportFieldType(ParameterKeys::SystemParameterDataLc, ParameterKeys::CompileConfigure);
            return false;
        }
        // An entry whose name or value is no text would be filed under a
        // marker text, or read as one.
        if (document.IsArray() &&
            !CheckMemberTypes(ParameterKeys::SystemParameterDataLc, ParameterKeys::CompileConfigure, document,
                              {{"name", MemberType::IsText, MemberType::Text},
                               {"description", MemberType::IsText, MemberType::Text}}))
            return false;
        rows.FromJson(document);
    }
    if (rows.items.empty()) {
        StageLog(this).Report(MessageRow::NoConfiguration, "请完善编译器配置表信息!");
        return false;
    }
    for (const CompileConfigure& row : rows.items) {
        if (row.name == ConfigKeys::DebugMessage) {
            // Only a copy is trimmed and lower-cased, so " True " switches the log to verbose
            // while the stored entry keeps its text. Another text, such as "1", switches it off.
            std::string value = row.description;
            GlobalCommonMethod->Trim(value);
            m_log->SetVerbose(LowerAscii(value) == "true");
        }
        // emplace keeps the first of several rows with the same name.
        m_configuration.emplace(row.name, row.description);
    }
    return true;
}

bool Data::CheckConfigNumber(const ConfigNumberRule& rule, uint32_t& value)
{
    if (rule.defaultValue == nullptr && IsConfigMissing(rule.key)) {
        StageLog(this).Report(rule.missingRow, rule.missingText);
        return false;
    }
    // The order matters: GetConfigUInt stores a missing default and parses, and accepts sees the
    // number only if that worked. For the encryption type, a missing entry becomes "0" and passes,
    // "2" passes and "3" fails in accepts.
    if (!GetConfigUInt(rule.key, &value, rule.defaultValue) || !rule.accepts(value)) {
        StageLog(this).Report(rule.invalidRow, rule.invalidText);
        return false;
    }
    return true;
}

bool Data::CheckEncryptionKey()
{
    const auto key = m_configuration.find(ConfigKeys::EncryptionKey);
    if (key == m_configuration.end()) {
        StageLog(this).Report(MessageRow::MissingEncryptionKey, "使用AES加密算法（不用内置key），请提供密钥！");
        return false;
    }
    ICommonMethod::Bytes bytes;
    if (!GlobalCommonMethod->CheckEncryptionKey(key->second, bytes)) {
        StageLog(this).Report(MessageRow::BadEncryptionKey, "非法的加密秘钥!");
        return false;
    }
    return true;
}

bool Data::CheckFileVersions()
{
    struct VersionRule {
        const char* key;
        int missingRow;
        const char* missingText;
        int invalidRow;
        const char* invalidText;
    };
    static const VersionRule rules[] = {
        {ConfigKeys::CompilerSysFileVersion, MessageRow::MissingCompilerSysFileVersion, "请填写编译器通用文件版本号!",
         MessageRow::BadCompilerSysFileVersion, "编译器通用文件版本号规则错误!"},
        {ConfigKeys::CompilerAppFileVersion, MessageRow::MissingCompilerAppFileVersion, "请填写编译器应用文件版本号!",
         MessageRow::BadCompilerAppFileVersion, "编译器应用文件版本号规则错误!"},
        {ConfigKeys::VMSysFileVersion, MessageRow::MissingVmSysFileVersion, "请填写虚拟机文件版本号!",
         MessageRow::BadVmSysFileVersion, "虚拟机文件版本号规则错误!"},
        {ConfigKeys::VMAppFileVersion, MessageRow::MissingVmAppFileVersion, "请填写虚拟机应用文件版本号!",
         MessageRow::BadVmAppFileVersion, "虚拟机应用文件版本号规则错误!"},
    };
    static const std::regex version(FileVersionPattern());
    for (const VersionRule& rule : rules) {
        if (IsConfigMissing(rule.key)) {
            StageLog(this).Report(rule.missingRow, rule.missingText);
            return false;
        }
        const std::string& value = m_configuration[rule.key];
        // The length is tested first because std::regex implementations can recurse with the
        // length of the input and run out of stack. regex_match needs the whole text to fit, not a
        // part of it.
        if (IsRegexInputTooLong(value.size()) || !std::regex_match(value, version)) {
            StageLog(this).Report(rule.invalidRow, rule.invalidText);
            return false;
        }
    }
    return true;
}

void Data::LoadCompileConfigure(const ParameterData& parameters)
{
    // A null default makes the entry required. MicroKernel is the highest type, 4, so 0 to 4 pass
    // and 5 is refused.
    static const ConfigNumberRule fileType = {
        ConfigKeys::VMFileType,
        nullptr,
        MessageRow::UnsupportedVmFileType,
        "不支持的虚拟机文件类型!",
        [](uint32_t value) { return value <= static_cast<uint32_t>(VmFileTypes::MicroKernel); },
        MessageRow::MissingVmFileType,
        "请填写编译器配置——虚拟机文件类型!"};
    static const ConfigNumberRule appFileType = {ConfigKeys::VMAppFileType,
                                                 nullptr,
                                                 MessageRow::UnsupportedVmAppFileType,
                                                 "不支持的虚拟机应用文件类型!",
                                                 [](uint32_t value) { return value <= VmAppFileTypes::Json; },
                                                 MessageRow::MissingVmAppFileType,
                                                 "请填写编译器配置——虚拟机应用文件的文件类型!"};
    static const ConfigNumberRule encryptionType = {ConfigKeys::EncryptionType, "0", MessageRow::UnsupportedEncryption,
                                                    "不支持的文件加密方式!", [](uint32_t value) { return value <= 2; }};
    // Checked in this order after the versions. A default of "1" or "0" is stored when the entry
    // is missing. For the variable rule, 3 has both low bits set and passes, 4 has neither and
    // passes, but 2 gives 0 against 1 and is refused.
    static const ConfigNumberRule laterRules[] = {
        {ConfigKeys::VirtualMachineType, "1", MessageRow::UnsupportedVmType, "不支持的虚拟机类型!",
         [](uint32_t value) { return value == 1 || value == 2; }},
        {ConfigKeys::LogicStorageFormat, "1", MessageRow::UnsupportedStorageFormat, "不支持的语句存储格式!",
         [](uint32_t value) { return value == 1 || value == 2; }},
        // Bits 0 and 1 select the same variables and must agree.
        {ConfigKeys::VMFileVariableRule, nullptr, MessageRow::UnsupportedVariableRule,
         "请填写有效的虚拟机文件变量表下发规则!", [](uint32_t value) { return (value & 1) == ((value >> 1) & 1); },
         MessageRow::MissingVariableRule, "请填写编译器配置——虚拟机文件变量表下发规则!"},
        {ConfigKeys::LogicAmountPerEvent, "0", MessageRow::BadStatementsPerEventLimit,
         "请填写有效的\"单事件触发语句上限\"!", AnyNumber},
        {ConfigKeys::BytesPerLogic, "0", MessageRow::BadBytesPerStatementLimit, "请填写有效的\"单语句字节上限\"!",
         AnyNumber},
        {ConfigKeys::TokensPerSublogic, "0", MessageRow::BadNodeLimit, "请填写有效的\"节点上限\"!", AnyNumber},
        {ConfigKeys::BytesPerFile, "0", MessageRow::BadFileSizeLimit, "请填写有效的配置\"文件大小上限\"!", AnyNumber},
    };

    if (!ReadCompileConfigureRows(parameters))
        return;
    uint32_t value = 0;
    if (!CheckConfigNumber(fileType, value))
        return;
    // Has to be set before the first IsMicroKernelFile below, which goes by it. The cast loses
    // nothing, since the rule let only 0 to 4 through.
    m_vmFileType = static_cast<int32_t>(value);
    uint32_t appFile = 0;
    // A micro-kernel file skips this entry, so a missing one is no fault for it. The number gets
    // its own variable because value is overwritten by the later checks and CheckApplicationData
    // still needs it at the end.
    if (!IsMicroKernelFile() && !CheckConfigNumber(appFileType, appFile))
        return;
    // A micro-kernel file is never encrypted; an encryption it cannot take is
    // refused all the same, as for every file.
    if (!CheckConfigNumber(encryptionType, value) || (value == KeyEncryption && !CheckEncryptionKey()))
        return;
    // A micro-kernel file uses none of the entries below.
    if (IsMicroKernelFile())
        return;
    if (!CheckFileVersions())
        return;
    for (const ConfigNumberRule& rule : laterRules) {
        // The number is not used here; the call is made for its check and for the default that it
        // stores.
        if (!CheckConfigNumber(rule, value))
            return;
    }
    CheckApplicationData(parameters.appParameterDataVm, appFile);
}

// The application part of a file of "VMAppFileType" 0 carries bytes only, so
// the group must be an array of them: the members of an object would be lost
// without a word.
void Data::CheckApplicationData(const ParameterDataParent& group, uint32_t appFileType)
{
    // An object without members has nothing to lose and passes, as does a group that is an array.
    if (appFileType != VmAppFileTypes::Bytes || group.kind != ParameterDataParent::ObjectKind || group.entries.empty())
        return;
    const std::string parameterData = ParameterKeys::ParameterData;
    const std::string field = ParameterKeys::AppParameterDataVm;
    StageLog(this).Report(MessageRow::BadFieldType,
                          parameterData + "中字段{" + field + "}不是字节数组，虚拟机应用文件类型{" +
                              std::to_string(appFileType) + "}只能携带字节数组!",
                          {{"tableName", parameterData}, {"fieldName", field}});
}
