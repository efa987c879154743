/*
 * Feeds one statement at a time, as a small JSON record with "no" and "logic", to the exported
 * syntax check and compares its whole answer with the expected JSON. Every test goes through one
 * helper, which turns the returned C string into a std::string and releases it, so no test holds
 * exported memory. A table of cases covers correct statements and kinds of error; separate tests
 * cover nesting depth, a null pointer, missing or mistyped members and very long input. An answer
 * describes a single error even when a statement has several.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProjectBuilder.h"
#include "driver/Exports.h"
#include "driver/SyntaxCheck.h"

namespace {

// The export's answer as text; "null" for a null pointer.
std::string Check(const char* statement)
{
    // The copy must be made before the release, since the text lives in the export's buffer. A
    // correct statement yields a null pointer, which std::string cannot be built from, so it
    // becomes the word "null"; ReleaseMemory is then called with null as well.
    char* answer = SyntaxCheck(statement);
    const std::string text = answer ? answer : "null";
    ReleaseMemory(answer);
    return text;
}

// The u8 literals of the table convert to const char* only before C++20, where they become
// char8_t.
struct CheckCase {
    const char* name;
    const char* statement;  // UTF-8
    const char* answer;  // UTF-8
};

// Carries no state. The plain TESTs below share its name without clashing because the instantiated
// suite is registered with the prefix "Statements/".
class SyntaxCheckExportTest : public testing::TestWithParam<CheckCase> {};

TEST_P(SyntaxCheckExportTest, AnswersNullOrTheLastError) { EXPECT_EQ(Check(GetParam().statement), GetParam().answer); }

// "pos" counts from zero within the logic text: in a@b>1+c<2 the "+" is at 5. Line and column
// count from one within the JSON: the 16 characters of the cut-off record put the failure at
// column 17. The name of a case becomes part of its test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Statements, SyntaxCheckExportTest,
    testing::Values(
        CheckCase{"correct", u8R"({"no":1,"logic":"a==1@b=2:b=3"})", "null"},
        CheckCase{"full_width_punctuation", u8R"({"no":1,"logic":"a＝＝1＠b＝2"})", "null"},
        CheckCase{"empty_text", "",
                  u8R"({"msgCode":5000,"rowNo":-1,"pos":-1,)"
                  u8R"("text":"语句文本第{1}行第{1}列不是合法的JSON，导致程序解析失败!",)"
                  u8R"("codeDesc":"输入的json存在问题, 程序解析失败","keywords":{}})"},
        CheckCase{"not_json", u8R"({"no":1,"logic":)",
                  u8R"({"msgCode":5000,"rowNo":-1,"pos":-1,)"
                  u8R"("text":"语句文本第{1}行第{17}列不是合法的JSON，导致程序解析失败!",)"
                  u8R"("codeDesc":"输入的json存在问题, 程序解析失败","keywords":{}})"},
        // ">", "<" and "+" all stand in the result; the "+" is reported last.
        CheckCase{"several_errors", u8R"({"no":3,"logic":"a@b>1+c<2"})",
                  u8R"({"msgCode":5384,"rowNo":3,"pos":5,"text":"语法检查器：运算符{+}不应出现在结果中",)"
                  u8R"("codeDesc":"该运算符在语句中位置错误","keywords":{}})"},
        // GBK cannot carry the emoji; a NUL would cut the statement before ";c=1".
        CheckCase{"character_without_gbk_form", u8R"x({"no":1,"logic":"a==1@Notify(\"😀\")"})x",
                  u8R"({"msgCode":5000,"rowNo":-1,"pos":-1,)"
                  u8R"("text":"项目文本第{1}行第{32}列的字符{U+1F600}不在编译器的代码页GBK中!",)"
                  u8R"("codeDesc":"输入的json存在问题, 程序解析失败","keywords":{}})"},
        CheckCase{"nul", u8R"({"no":1,"logic":"a==1@b=1\u0000;c=1"})",
                  u8R"({"msgCode":5000,"rowNo":-1,"pos":-1,"text":"项目数据中字段{logic}的文本含有空字符{U+0000}!",)"
                  u8R"("codeDesc":"输入的json存在问题, 程序解析失败",)"
                  u8R"("keywords":{"fieldName":"logic","tableName":"项目数据"}})"},
        CheckCase{"does_not_parse", u8R"({"no":2,"logic":"a==1)@b=1"})",
                  u8R"({"msgCode":5300,"rowNo":2,"pos":4,"text":"第{4}个字符附近有语法错误",)"
                  u8R"("codeDesc":"语法错误","keywords":{}})"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Valid JSON, but nested past the limit in a member that is not read.
TEST(SyntaxCheckExportTest, NamesTheNestingLimitAndWhereItIsPassed)
{
    // The 31 characters up to "x": put the brackets in columns 32 to 287. The outer object is
    // already one level, so the 256th bracket opens level 257, and column 287 is reported.
    const std::string statement = u8R"({"no":1,"logic":"a==1@b=1","x":)" + std::string(256, '[') +
                                  std::string(256, ']') + "}";
    EXPECT_EQ(Check(statement.c_str()),
              u8R"({"msgCode":5000,"rowNo":-1,"pos":-1,)"
              u8R"("text":"语句文本第{1}行第{287}列的数组或对象嵌套超过{256}层，编译器不读这么深的JSON!",)"
              u8R"("codeDesc":"输入的json存在问题, 程序解析失败","keywords":{}})");
}

TEST(SyntaxCheckExportTest, ANullTextCountsAsEmpty) { EXPECT_EQ(Check(nullptr), Check("")); }

TEST(SyntaxCheckExportTest, ARecordWithoutNumberIsRefusedByTheTableCheck)
{
    // Code 5000 reports text that could not be read; this record is valid JSON, so its refusal
    // must carry another code.
    const std::string answer = Check(u8R"({"logic":"a@b=1"})");
    EXPECT_NE(answer, "null");
    EXPECT_EQ(answer.find("\"msgCode\":5000"), std::string::npos);
}

// A member that is missing or of the wrong JSON type is named (the answer is
// the last error: "no" is checked after "logic"), never judged by the value
// that stands in for it.
TEST(SyntaxCheckExportTest, NamesAMissingOrWronglyTypedMember)
{
    const std::string missingNumber = u8R"({"msgCode":5006,"rowNo":-1,"pos":-1,)"
                                      u8R"("text":"逻辑语句表中字段{no}为空或数据类型错误!",)"
                                      u8R"("codeDesc":"json解析失败，字段未定义或数据类型错误",)"
                                      u8R"("keywords":{"fieldName":"no","tableName":"逻辑语句表"}})";
    const std::string missingText = u8R"({"msgCode":5006,"rowNo":-1,"pos":-1,)"
                                    u8R"("text":"逻辑语句表逻辑编号{1}中字段{logic}为空或数据类型错误!",)"
                                    u8R"("codeDesc":"json解析失败，字段未定义或数据类型错误",)"
                                    u8R"("keywords":{"fieldName":"logic","tableName":"逻辑语句表逻辑编号{1}"}})";
    // The answers are held by reference, so both strings must outlive the table. For "{}" both
    // members are missing and "no" wins as the later check; with a valid "no" of 1 the message
    // about "logic" can name that number.
    const struct {
        const char* statement;
        const std::string& answer;
    } cases[] = {
        {"{}", missingNumber},
        {u8R"(["a==1@b=1"])", missingNumber},
        {u8R"("a==1@b=1")", missingNumber},
        {"7", missingNumber},
        {"null", missingNumber},
        {u8R"({"logic":"a==1@b=1"})", missingNumber},
        {u8R"({"no":"1","logic":"a==1@b=1"})", missingNumber},
        {u8R"({"no":1.5,"logic":"a==1@b=1"})", missingNumber},
        {u8R"({"no":1})", missingText},
        {u8R"({"no":1,"logic":5})", missingText},
        {u8R"({"no":1,"logic":["a==1@b=1"]})", missingText},
        {u8R"({"no":1,"logic":null})", missingText},
    };
    for (const auto& test : cases) {
        const std::string answer = Check(test.statement);
        EXPECT_EQ(answer, test.answer) << test.statement;
        // The smallest 32-bit int must not show up as if it were the number written.
        EXPECT_EQ(answer.find("-2147483648"), std::string::npos) << test.statement;
    }
}

TEST(SyntaxCheckExportTest, AHundredThousandCharacterStatementGivesAMessage)
{
    std::string statement = u8R"({"no":1,"logic":"a==1@b=1)";
    // Adds four bytes a turn to the 25 at the start, ending at 100001 before the JSON is closed.
    while (statement.size() < 100000) {
        statement += ",b=1";
    }
    statement += "\"}";
    const std::string answer = Check(statement.c_str());
    // rfind with position 0 tests only the beginning, so any error code passes but "null" does
    // not.
    EXPECT_EQ(answer.rfind("{\"msgCode\":", 0), 0u) << answer;
}

TEST(SyntaxCheckExportTest, ADeeplyNestedStatementGivesASyntaxError)
{
    const std::string statement = std::string(600, '(') + "a" + std::string(600, ')') + "@b=1";
    const std::string answer = Check(project::StatementRow(1, statement).Text().c_str());
    // Position 256 lies within the 600 opening parentheses, well before the "a" at 600: the error
    // comes from the depth, as the parentheses are balanced. Row 1 is the number given to
    // StatementRow.
    EXPECT_EQ(answer.rfind("{\"msgCode\":5300,\"rowNo\":1,\"pos\":256,", 0), 0u) << answer;
}

}  // namespace
