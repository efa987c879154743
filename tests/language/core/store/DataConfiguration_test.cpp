/*
 * Checks how a store reads the table "compileConfigure": which entry is refused with which
 * message, which defaults are written and what the file type then says about the store. Most tests
 * derive their rows from Sound through Changed, and Configure loads them into a new Data with
 * LoadCompileConfigure, without a whole project. The loaded store is then asked for its messages,
 * through ExpectOnlyError where a fault is expected, and for its configuration values. The entries
 * are checked in a fixed order that ends at the first fault, so a case should hold no earlier
 * fault than the one it is about.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "model/ParameterData.h"
#include "store/Data.h"

namespace {

using project::Entries;

// A configuration that passes every check.
const Entries Sound = {
    {"VMFileType", "0"},
    {"VMAppFileType", "0"},
    {"CompilerSysFileVersion", "1.0"},
    {"CompilerAppFileVersion", "1.0"},
    {"VMSysFileVersion", "2.0"},
    {"VMAppFileVersion", "255.255"},
    {"VMFileVariableRule", "0"},
};

// The sound configuration without the removed entries, with the changes in
// place of entries of their names, appended.
Entries Changed(const Entries& changes, const std::vector<std::string>& removed = {})
{
    // Changes go last, whatever place the entry had: Changed({{"VMFileType", "5"}}) gives the
    // other six sound rows and then VMFileType. A name that stands twice in the changes yields two
    // rows, which the tests of repeated entries use.
    Entries entries;
    for (const auto& entry : Sound) {
        bool keep = true;
        for (const std::string& name : removed)
            keep = keep && name != entry.first;
        for (const auto& change : changes)
            keep = keep && change.first != entry.first;
        if (keep)
            entries.push_back(entry);
    }
    entries.insert(entries.end(), changes.begin(), changes.end());
    return entries;
}

// The configuration, with the group "appParameterDataVm" given as JSON text.
std::unique_ptr<Data> Configure(const std::string* compileConfigure, const std::string& applicationGroup = "{}")
{
    auto data = std::make_unique<Data>();
    data->GetLanguageDebug()->SetOutputCallback(nullptr);
    ParameterData parameters;
    // A null pointer leaves the entry out, which differs from an entry with empty or unreadable
    // text.
    if (compileConfigure != nullptr)
        parameters.systemParameterDataLc.entries["compileConfigure"] = *compileConfigure;
    // The group has to be in place before LoadCompileConfigure, which compares it with
    // "VMAppFileType".
    EXPECT_TRUE(parameters.appParameterDataVm.FromJsonString(applicationGroup)) << applicationGroup;
    data->LoadCompileConfigure(parameters);
    return data;
}

std::unique_ptr<Data> Configure(const Entries& entries, const std::string& applicationGroup = "{}")
{
    // Writes the rows as the JSON text that the other overload takes, so both ways end in the same
    // loading.
    const std::string rows = project::Configuration(entries).Text();
    return Configure(&rows, applicationGroup);
}

struct ConfigCase {
    Entries entries;
    int code;
    std::string text;
};

// Each row breaks the sound configuration in one point, apart from the empty table in the first
// and the repeated EncryptionType, where the first row, 9, decides although 1 would pass. An
// absent entry and one of "lc_str_null" both count as not filled in for VMFileType, while an empty
// text is an invalid value. A version is two numbers from 0 to 255 joined by a dot, without
// leading zeros: "255.255" passes, "256.0" and "01.0" do not. The limit 4294967296 is one more
// than 32 bits hold.
TEST(CompileConfigure, ReportsTheFirstInvalidEntry)
{
    const std::string noTable = "请完善编译器配置表信息!";
    const std::string fileType = "不支持的虚拟机文件类型!";
    const std::string sysVersion = "编译器通用文件版本号规则错误!";
    const std::string variableRule = "请填写有效的虚拟机文件变量表下发规则!";
    const ConfigCase cases[] = {
        {{}, 3723, noTable},
        {Changed({}, {"VMFileType"}), 3713, "请填写编译器配置——虚拟机文件类型!"},
        {Changed({{"VMFileType", "lc_str_null"}}), 3713, "请填写编译器配置——虚拟机文件类型!"},
        {Changed({{"VMFileType", ""}}), 3714, fileType},
        {Changed({{"VMFileType", "-1"}}), 3714, fileType},
        {Changed({{"VMFileType", "5"}}), 3714, fileType},
        // Whole numbers only.
        {Changed({{"VMFileType", "1F"}}), 3714, fileType},
        {Changed({{"VMFileType", "4abc"}}), 3714, fileType},
        {Changed({{"VMFileType", "1 2"}}), 3714, fileType},
        {Changed({}, {"VMAppFileType"}), 3715, "请填写编译器配置——虚拟机应用文件的文件类型!"},
        {Changed({{"VMAppFileType", "2"}}), 3716, "不支持的虚拟机应用文件类型!"},
        {Changed({{"EncryptionType", "3"}}), 3700, "不支持的文件加密方式!"},
        {Changed({{"EncryptionType", "9"}, {"EncryptionType", "1"}}), 3700, "不支持的文件加密方式!"},
        {Changed({{"EncryptionType", "2"}}), 3701, "使用AES加密算法（不用内置key），请提供密钥！"},
        {Changed({{"EncryptionType", "2"}, {"EncryptionKey", std::string(30, 'a')}}), 3702, "非法的加密秘钥!"},
        {Changed({{"EncryptionType", "2"}, {"EncryptionKey", "lc_str_null"}}), 3702, "非法的加密秘钥!"},
        {Changed({}, {"CompilerSysFileVersion"}), 3703, "请填写编译器通用文件版本号!"},
        {Changed({{"CompilerSysFileVersion", "256.0"}}), 3704, sysVersion},
        {Changed({{"CompilerSysFileVersion", "01.0"}}), 3704, sysVersion},
        {Changed({{"CompilerSysFileVersion", "1.0.0"}}), 3704, sysVersion},
        {Changed({{"CompilerSysFileVersion", "1"}}), 3704, sysVersion},
        {Changed({{"CompilerSysFileVersion", "2x0"}}), 3704, sysVersion},
        {Changed({}, {"CompilerAppFileVersion"}), 3705, "请填写编译器应用文件版本号!"},
        {Changed({{"CompilerAppFileVersion", "a.b"}}), 3706, "编译器应用文件版本号规则错误!"},
        {Changed({}, {"VMSysFileVersion"}), 3707, "请填写虚拟机文件版本号!"},
        {Changed({{"VMSysFileVersion", "1.256"}}), 3708, "虚拟机文件版本号规则错误!"},
        {Changed({}, {"VMAppFileVersion"}), 3709, "请填写虚拟机应用文件版本号!"},
        {Changed({{"VMAppFileVersion", "1,0"}}), 3710, "虚拟机应用文件版本号规则错误!"},
        {Changed({{"VirtualMachineType", "3"}}), 3711, "不支持的虚拟机类型!"},
        {Changed({{"LogicStorageFormat", "0"}}), 3712, "不支持的语句存储格式!"},
        {Changed({}, {"VMFileVariableRule"}), 3717, "请填写编译器配置——虚拟机文件变量表下发规则!"},
        {Changed({{"VMFileVariableRule", "1"}}), 3718, variableRule},
        {Changed({{"VMFileVariableRule", "2"}}), 3718, variableRule},
        {Changed({{"VMFileVariableRule", "5"}}), 3718, variableRule},
        {Changed({{"LogicAmountPerEvent", "abc"}}), 3719, "请填写有效的\"单事件触发语句上限\"!"},
        {Changed({{"BytesPerLogic", "-1"}}), 3720, "请填写有效的\"单语句字节上限\"!"},
        {Changed({{"TokensPerSublogic", "4294967296"}}), 3721, "请填写有效的\"节点上限\"!"},
        {Changed({{"BytesPerFile", "abc"}}), 3722, "请填写有效的配置\"文件大小上限\"!"},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(project::Configuration(c.entries).Text());
        const auto data = Configure(c.entries);
        ExpectOnlyError(*data->GetLanguageDebug(), {c.code, c.text, {}});
    }
}

// These texts go in through the pointer overload because they are no lists of rows. A text that
// cannot be parsed, an empty list and an absent entry give the same message, 3723; an object or a
// text in place of the list gives 5006 with the field's name.
TEST(CompileConfigure, ReportsAMissingOrUnreadableTable)
{
    const std::string texts[] = {"{", "[]"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExpectOnlyError(*Configure(&text)->GetLanguageDebug(), {3723, "请完善编译器配置表信息!", {}});
    }
    // A table that is no list would read as none: its type is named.
    for (const std::string& text : {std::string("{}"), std::string("\"text\"")}) {
        SCOPED_TRACE(text);
        ExpectOnlyError(*Configure(&text)->GetLanguageDebug(),
                        {5006,
                         "systemParameterDataLc中字段{compileConfigure}数据类型错误!",
                         {{"tableName", "systemParameterDataLc"}, {"fieldName", "compileConfigure"}}});
    }
    ExpectOnlyError(*Configure(nullptr)->GetLanguageDebug(), {3723, "请完善编译器配置表信息!", {}});
}

// Keys of 32, 48 and 64 characters pass, the lengths of AES keys of 128, 192 and 256 bits in
// hexadecimal, in either letter case. The value 4294967295 is the largest that 32 bits hold.
TEST(CompileConfigure, AcceptsSoundEntriesAndWritesTheDefaults)
{
    const Entries accepted[] = {
        Sound,
        Changed({{"VMFileType", "3"}, {"VMAppFileType", "1"}, {"EncryptionType", "1"}}),
        Changed({{"EncryptionType", "2"}, {"EncryptionKey", std::string(32, 'f')}}),
        Changed({{"EncryptionType", "2"}, {"EncryptionKey", std::string(48, '0')}}),
        Changed({{"EncryptionType", "2"}, {"EncryptionKey", std::string(64, 'A')}}),
        Changed({{"VMFileVariableRule", "3"}, {"VirtualMachineType", "2"}, {"LogicStorageFormat", "2"}}),
        Changed({{"VMFileVariableRule", "4"}}),
        Changed({{"VMFileVariableRule", "7"}, {"BytesPerFile", "4294967295"}}),
    };
    for (const Entries& entries : accepted) {
        SCOPED_TRACE(project::Configuration(entries).Text());
        EXPECT_TRUE(Configure(entries)->GetLanguageDebug()->GetMessages().empty());
    }

    // Sound leaves these seven entries out, so the values read back here can only be defaults. A
    // name without row or default, such as "SemanticAnalyzer", reads as an empty text.
    const auto data = Configure(Sound);
    EXPECT_EQ(data->GetVmFileType(), 0);
    const std::map<std::string, std::string> defaults = {
        {"EncryptionType", "0"}, {"VirtualMachineType", "1"}, {"LogicStorageFormat", "1"}, {"LogicAmountPerEvent", "0"},
        {"BytesPerLogic", "0"},  {"TokensPerSublogic", "0"},  {"BytesPerFile", "0"},
    };
    for (const auto& [key, value] : defaults)
        EXPECT_EQ(data->GetConfigValue(key), value) << key;
    EXPECT_EQ(data->GetConfigValue("VMSysFileVersion"), "2.0");
    EXPECT_EQ(data->GetConfigValue("SemanticAnalyzer"), "");
    EXPECT_EQ(Configure(Changed({{"VMFileType", "3"}}))->GetVmFileType(), 3);
}

// Every file type refuses an encryption it cannot take, the micro-kernel
// file too, though it is never encrypted.
TEST(CompileConfigure, EveryFileTypeRefusesTheSameEncryptions)
{
    // EncryptionType 2 needs a key of the project's own: without one the code is 3701, with an
    // unusable one 3702.
    const struct {
        Entries encryption;
        int code;
        std::string text;
    } cases[] = {
        {{{"EncryptionType", "9"}}, 3700, "不支持的文件加密方式!"},
        {{{"EncryptionType", "x"}}, 3700, "不支持的文件加密方式!"},
        {{{"EncryptionType", "-1"}}, 3700, "不支持的文件加密方式!"},
        {{{"EncryptionType", "2"}}, 3701, "使用AES加密算法（不用内置key），请提供密钥！"},
        {{{"EncryptionType", "2"}, {"EncryptionKey", "xyz"}}, 3702, "非法的加密秘钥!"},
    };
    for (const char* vmFileType : {"0", "1", "2", "3", "4"}) {
        for (const auto& c : cases) {
            // Copied because the same encryption rows are used again for the next file type.
            // Changed drops the sound VMFileType in favour of the one appended here.
            Entries changes = c.encryption;
            changes.emplace_back("VMFileType", vmFileType);
            SCOPED_TRACE(project::Configuration(changes).Text());
            ExpectOnlyError(*Configure(Changed(changes))->GetLanguageDebug(), {c.code, c.text, {}});
        }
    }
}

// After the file type, a micro-kernel file checks the encryption only.
TEST(CompileConfigure, AMicroKernelFileChecksOnlyTheEncryptionAfterTheFileType)
{
    // Given without Changed, so the version rows that other file types require are absent, and the
    // second case even holds VMAppFileType 7. Both would be reported if the checks went on after
    // the encryption.
    const Entries accepted[] = {
        {{"VMFileType", "4"}},
        {{"VMFileType", "4"}, {"EncryptionType", "1"}, {"VMAppFileType", "7"}, {"VirtualMachineType", "x"}},
        {{"VMFileType", "4"}, {"EncryptionType", "2"}, {"EncryptionKey", std::string(32, 'f')}},
    };
    for (const Entries& entries : accepted) {
        SCOPED_TRACE(project::Configuration(entries).Text());
        const auto data = Configure(entries);
        EXPECT_TRUE(data->GetLanguageDebug()->GetMessages().empty());
        EXPECT_EQ(data->GetVmFileType(), 4);
    }
    // The encryption gets its default; nothing after it is checked or given one.
    const auto plain = Configure(accepted[0]);
    // The default "0" shows that the encryption was checked, the empty machine type that the
    // checks ended there.
    EXPECT_EQ(plain->GetConfigValue("EncryptionType"), "0");
    EXPECT_EQ(plain->GetConfigValue("VirtualMachineType"), "");
    // The unchecked "x" is still filed as it was written.
    EXPECT_EQ(Configure(accepted[1])->GetConfigValue("VirtualMachineType"), "x");
}

// The application part of "VMAppFileType" 0 is the bytes of the group given
// as an array; the members of a group given as an object would be lost.
TEST(CompileConfigure, RefusesAnApplicationGroupThePartCannotCarry)
{
    // A group is refused when VMAppFileType is 0 and the group is an object with members, whether
    // or not one of them is called "binBytes". An empty object has nothing to lose and passes, and
    // so does an array. With VMAppFileType 1 an object with members is accepted.
    const struct {
        const char* vmFileType;
        const char* appFileType;
        std::string group;
        bool refused;
    } cases[] = {
        {"0", "0", R"({"binBytes":[1,2,3]})", true},
        {"2", "0", R"({"a":1})", true},
        {"3", "0", R"({"a":1,"b":"x"})", true},
        {"0", "0", "{}", false},
        {"1", "0", "[1,2,3]", false},
        {"2", "0", "[]", false},
        {"0", "1", R"({"a":1})", false},
        {"3", "1", "{}", false},
    };
    for (const auto& c : cases) {
        const Entries entries = Changed({{"VMFileType", c.vmFileType}, {"VMAppFileType", c.appFileType}});
        SCOPED_TRACE(project::Configuration(entries).Text() + " " + c.group);
        const auto data = Configure(entries, c.group);
        // The accepted groups must leave no message of any level, not merely no error.
        if (!c.refused) {
            EXPECT_TRUE(data->GetLanguageDebug()->GetMessages().empty());
            continue;
        }
        ExpectOnlyError(*data->GetLanguageDebug(),
                        {5006,
                         "parameterData中字段{appParameterDataVm}不是字节数组，虚拟机应用文件类型{0}只能携带字节数组!",
                         {{"tableName", "parameterData"}, {"fieldName", "appParameterDataVm"}}});
    }
}

// State-machine files are types 0 and 1, event-execution files 2 and 3, and the micro-kernel file
// is 4; the JSON flavours are 1 and 3. The messages are not looked at, since the row with type 5
// leaves one. It answers like type 0, the value a store starts with.
TEST(CompileConfigure, TheFileTypeTellsWhichFileIsMade)
{
    const struct {
        const char* vmFileType;
        bool stateMachine;
        bool eventExecution;
        bool microKernel;
        bool json;
    } cases[] = {
        {"0", true, false, false, false},
        {"1", true, false, false, true},
        {"2", false, true, false, false},
        {"3", false, true, false, true},
        {"4", false, false, true, false},
        // A refused file type leaves the type of a store without one.
        {"5", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vmFileType);
        const auto data = Configure(Changed({{"VMFileType", c.vmFileType}}));
        EXPECT_EQ(data->IsStateMachineFile(), c.stateMachine);
        EXPECT_EQ(data->IsEventExecutionFile(), c.eventExecution);
        EXPECT_EQ(data->IsMicroKernelFile(), c.microKernel);
        EXPECT_EQ(data->IsJsonFlavour(), c.json);
    }
}

// VMAppFileType 2 ends the checks before the encryption, so EncryptionType never gets its default
// "0". VirtualMachineType still reads "7", because the rows are filed before they are checked; the
// value would be refused if its turn came.
TEST(CompileConfigure, StopsAtTheFirstFaultWithoutWritingLaterDefaults)
{
    const auto data = Configure(Changed({{"VMAppFileType", "2"}, {"VirtualMachineType", "7"}}));
    EXPECT_EQ(data->GetVmFileType(), 0);
    EXPECT_EQ(data->GetConfigValue("EncryptionType"), "");
    EXPECT_EQ(data->GetConfigValue("VirtualMachineType"), "7");
    // A refused file type is not kept.
    EXPECT_EQ(Configure(Changed({{"VMFileType", "9"}}))->GetVmFileType(), 0);
}

// The value loses its outer blanks and is compared without regard to letter case, so "  TRUE "
// switches on and is stored as "TRUE". The name must match exactly: "debugmessage" is neither read
// nor found. With the rows "true" and then "false" the switch ends off while the stored value
// stays "true", so the two may disagree.
TEST(CompileConfigure, TheLastDebugMessageRowSetsTheVerboseSwitchAndTheFirstRowKeepsItsValue)
{
    const struct {
        Entries debugRows;
        bool verbose;
        const char* stored;
    } cases[] = {
        {{{"DebugMessage", "  TRUE "}}, true, "TRUE"},
        {{{"DebugMessage", "yes"}}, false, "yes"},
        {{{"DebugMessage", "true"}, {"DebugMessage", "false"}}, false, "true"},
        {{{"debugmessage", "true"}}, false, ""},
        {{}, false, ""},
    };
    for (const auto& c : cases) {
        // The debug rows go in front of the sound ones, since their order among themselves is what
        // counts.
        Entries entries = c.debugRows;
        entries.insert(entries.end(), Sound.begin(), Sound.end());
        SCOPED_TRACE(project::Configuration(entries).Text());
        const auto data = Configure(entries);
        EXPECT_EQ(data->GetLanguageDebug()->IsVerbose(), c.verbose);
        EXPECT_EQ(data->GetConfigValue("DebugMessage"), c.stored);
    }
}

// Without LoadCompileConfigure no default is written either: VMFileType reads as an empty text
// although the numeric type is 0.
TEST(CompileConfigure, AStoreWithoutProjectHasNoConfiguration)
{
    Data data;
    EXPECT_EQ(data.GetVmFileType(), 0);
    EXPECT_EQ(data.GetConfigValue("VMFileType"), "");
    EXPECT_FALSE(data.GetLanguageDebug()->IsVerbose());
}

}  // namespace
