#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ProjectFiles.h"
#include "driver/Exports.h"
#include "language/core/driver/CompileResult.h"
#include "model/GlobalServices.h"

// A named constant is its declared value written in place of its name: every
// use of it makes the same file as the literal written there.

namespace {

// The documentation's event project with one more row in its variable table.
std::string WithVariable(const std::string& row)
{
    std::string project = ReadFixtureFile("../../docs/projects/events.json");
    const std::string table = "\"variableList\": [";
    return project.insert(project.find(table) + table.size(), row + ",");
}

std::string ConstantRow(const std::string& type, const std::string& value)
{
    return "{\"objectId\": -3, \"variableName\": \"K\", \"variableKey\": \"\", \"eventType\": 0, \"dataType\": \"" +
           type + "\", \"valueDescription\": \"\", \"defaultValue\": \"" + value + "\"}";
}

std::string Replaced(std::string text, const std::string& word, const std::string& by)
{
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

// The constant `K` (type, "defaultValue" as the JSON file writes it) and the
// literal that a statement writes for it, also as the JSON file writes it.
struct Constant {
    const char* type;
    std::string declared;
    std::string literal;
};

const Constant Constants[] = {
    {"float", "20.0", "20.0"},
    {"float", "0.0", "0.0"},
    {"float", "100000.0", "100000.0"},
    {"float", "0.0001", "0.0001"},
    {"double", "0.00001", "0.00001"},
    {"float", "340282346638528859811704183484516925440.0", "340282346638528859811704183484516925440.0"},
    {"double", "-0.000000000000000000000000000000000000011754943508222875",
     "-0.000000000000000000000000000000000000011754943508222875"},
    {"float", "20", "20"},
    {"int32", " -5 ", "-5"},
    {"uint8", "0x1F", "0x1F"},
    {"bool", "true", "true"},
    {"bool", "FALSE", "FALSE"},
    {"string", u8"温度： ", u8"\\\"温度： \\\""},
    {"string", "true", "\\\"true\\\""},
    {"string", "0x1F", "\\\"0x1F\\\""},
    {"string", "fullLevel", "\\\"fullLevel\\\""},
    {"string", " a\\\"b ", "\\\" a\\\\\\\"b \\\""},
};

// Where a value may stand: `K` marks it. Each statement is tried with every
// constant; one that a type refuses is refused alike both ways. Inside a
// delayed statement's text a literal text writes its quotes `\"`. Where no
// text may stand (the duration of a delay phrase), a text written there cuts
// the statement apart while a text constant is refused naming it (below):
// text constants are not paired there.
const struct {
    const char* statement;
    bool inText;
    bool takesTexts = true;
} Uses[] = {
    {u8"ratio>K@门厅灯=1", false},
    {u8"K==ratio@门厅灯=1", false},
    {u8"人体感应==1@ratio=K", false},
    {u8"人体感应==1@Display(K)", false},
    {u8"人体感应==1@Notify(K)", false},
    {u8"人体感应==1@门厅灯=K", false},
    {u8"人体感应==K@门厅灯=1", false},
    {u8"人体感应==1@延时5秒后(1,\\\"ratio=K;Notify(K)\\\")", true},
    {u8"人体感应==1@Delay(1,5,\\\"ratio>K\\\",\\\"Display(K)\\\",\\\"\\\")", true},
    // The number of a delay's duration, in the phrase and in the call.
    {u8"人体感应==1@延时K秒后(1,\\\"门厅灯=0\\\")", false, false},
    {u8"人体感应==1@延时K分钟后(1,\\\"门厅灯=0\\\")", false, false},
    {u8"人体感应==1@延时1小时K m后(1,\\\"门厅灯=0\\\")", false, false},
    {u8"人体感应==1@延时1小时后(1,\\\"延时K秒后(2,\\\\\\\"门厅灯=0\\\\\\\")\\\")", true, false},
    {u8"人体感应==1@Delay(1,K,\\\"\\\",\\\"门厅灯=0\\\",\\\"\\\")", false},
};

TEST(NamedConstants, EveryUseMakesTheFileOfTheLiteralWrittenInPlace)
{
    int compiled = 0;
    for (const Constant& constant : Constants) {
        const std::string project = WithVariable(ConstantRow(constant.type, constant.declared));
        for (const auto& use : Uses) {
            if (!use.takesTexts && std::string(constant.type) == "string")
                continue;
            const std::string literal = use.inText ? Replaced(constant.literal, "\\\"", "\\\\\\\"") : constant.literal;
            for (const char* flavour : {"2", "3"}) {
                for (const char* plugin : {"", "Quillet.dll"}) {
                    SCOPED_TRACE(std::string(constant.type) + " " + constant.declared + ": " + use.statement +
                                 " type " + flavour + " plug-in " + plugin);
                    const std::string configured = Reconfigured(Reconfigured(project, "VMFileType", flavour),
                                                                "LibSemanticAnalyzer", plugin);
                    const Result named = CompileResult(Restated(configured, use.statement));
                    const Result written = CompileResult(Restated(configured, Replaced(use.statement, "K", literal)));
                    EXPECT_EQ(named.codes, written.codes);
                    EXPECT_EQ(named.file, written.file);
                    compiled += named.codes.empty() ? 1 : 0;
                }
            }
        }
    }
    // Most pairs compile: the test compares files, not only refusals.
    EXPECT_GT(compiled, 200);
}

// The number of a delay's duration read from a constant is checked as the
// literal is, and a refusal names the constant and its value.
TEST(NamedConstants, ADelayRefusesAConstantThatIsNoDurationNamingIt)
{
    const struct {
        const char* type;
        const char* value;
        const char* statement;
        const char* text;
    } cases[] = {
        {"bool", "true", u8"人体感应==1@延时K秒后(1,\\\"门厅灯=0\\\")",
         u8"延时时长{K秒}中常量{K}的值{true}不是时长的数"},
        {"string", "5", u8"人体感应==1@延时K秒后(1,\\\"门厅灯=0\\\")",
         u8"延时时长{K秒}中常量{K}的值{\"5\"}不是时长的数"},
        {"int32", "-5", u8"人体感应==1@延时K秒后(1,\\\"门厅灯=0\\\")", u8"延时时长{K秒}中常量{K}的值{-5}不是时长的数"},
        {"double", "0.0001", u8"人体感应==1@延时1小时K分钟后(1,\\\"门厅灯=0\\\")",
         u8"延时时长{1小时K分钟}中的{K分钟}（常量{K}的值为{0.0001}）不是整秒数：小时或分钟的小数须合成整秒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const Result result = CompileResult(Restated(WithVariable(ConstantRow(c.type, c.value)), c.statement));
        ASSERT_EQ(result.codes, std::vector<int>{5820});
        EXPECT_EQ(result.texts[0], c.text);
    }
}

// A decimal constant is a decimal: `Display` takes its float overload, as
// for the literal, not the int32 one of the whole number it would print as.
TEST(NamedConstants, ADecimalConstantCallsTheFloatOverload)
{
    const std::string project = WithVariable(ConstantRow("float", "20.0"));
    const Result decimal = CompileResult(Restated(project, u8"人体感应==1@Display(K)"));
    const Result whole = CompileResult(Restated(project, u8"人体感应==1@Display(20)"));
    ASSERT_TRUE(decimal.codes.empty());
    ASSERT_TRUE(whole.codes.empty());
    EXPECT_NE(decimal.file, whole.file);
}

// The text of the JSON flavour's file that the project compiles to.
std::string JsonFile(const std::string& project)
{
    const Result result = CompileResult(Reconfigured(project, "VMFileType", "3"));
    EXPECT_TRUE(result.codes.empty());
    const std::vector<unsigned char> bytes = GlobalCommonMethod->Base64Decode(result.file);
    return std::string(bytes.begin(), bytes.end());
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A text keeps its blanks: as the default of a string variable, and as a
// string constant given to a call.
TEST(NamedConstants, TextsKeepTheirBlanks)
{
    const std::string variable = WithVariable(
        u8"{\"objectId\": -1, \"variableName\": \"label\", \"variableKey\": \"30\", \"eventType\": 0, "
        u8"\"dataType\": \"string\", \"valueDescription\": \"\", \"defaultValue\": \" 前后 \"}");
    EXPECT_EQ(Count(JsonFile(Restated(variable, u8"人体感应==1@门厅灯=1")), u8"\"defaultValue\":\" 前后 \""), 1u);
    const std::string constant = WithVariable(ConstantRow("string", u8" 温度： "));
    EXPECT_EQ(Count(JsonFile(Restated(constant, u8"人体感应==1@Notify(K)")), u8"\"value\":\" 温度： \""), 1u);
}

// The JSON flavour writes a decimal for a double variable as the 4-byte float
// the binary file packs, whether it is compared or assigned: a controller
// finds the value it set.
TEST(NamedConstants, ADoubleHoldsOneValueComparedAndAssigned)
{
    const std::string project = WithVariable(ConstantRow("double", "0.1"));
    for (const char* statement : {"ratio==0.1@ratio=0.1", "ratio==K@ratio=K"}) {
        SCOPED_TRACE(statement);
        const std::string file = JsonFile(Restated(project, statement));
        EXPECT_EQ(Count(file, "\"value\":0.10000000149011612"), 2u);
        EXPECT_EQ(Count(file, "\"value\":0.1}"), 0u);
    }
}

}  // namespace
