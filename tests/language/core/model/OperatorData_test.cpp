/*
 * Checks the operator table, the regular expression built from it and the functions that look
 * symbols up or parse rows. ExpectedRows is the reference for the table's contents and order, and
 * ExpectedPattern for the joined symbols; both are compared with the shared GlobalOperatorData and
 * with freshly built objects. Order matters throughout, because the pattern tries its alternatives
 * in table order. Parameterized suites cover searching, finding and row parsing, with NameOf
 * supplying their test names.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <regex>

#include "RegexLimit.h"
#include "model/OperatorData.h"
#include "model/OperatorTable.h"

namespace {

// The expected properties of one operator, in plain types so that the comparison does not depend
// on how COperator stores them.
struct OperatorRow {
    const char* symbol;
    int code;
    int priority;
    int operandCount;
    bool conditionFlag;
    std::vector<std::string> aliases;
};

// A longer symbol stands before the shorter one it begins with: "==" before "=", ">=" before ">"
// and "<=" before "<". Moving a row changes the pattern, and with it which symbol a search finds.
const OperatorRow ExpectedRows[] = {
    {"@", 65, 1, 2, false, {"分隔符"}},
    {":", 66, 2, 2, false, {"真假结果分隔符"}},
    {",", 67, 5, 2, false, {"与", "且", "并且"}},
    {";", 68, 4, 2, false, {"同时"}},
    {"+", 71, 3, 2, true, {"或", "或者"}},
    {"==", 70, 6, 2, true, {"等于"}},
    {"!=", 72, 6, 2, true, {"不等于"}},
    {">=", 73, 7, 2, true, {"不小于", "大于等于"}},
    {"<=", 74, 7, 2, true, {"不大于", "小于等于"}},
    {"<", 75, 7, 2, true, {"小于"}},
    {">", 76, 7, 2, true, {"大于"}},
    {"=", 69, 6, 2, true, {"赋值"}},
    {"(", 77, -1, 0, true, {"左括号"}},
    {")", 78, -1, 0, true, {"右括号"}},
    {"\"", 79, -1, 0, false, {"双引号"}},
    {"!", 82, -1, 2, false, {"结束符"}},
};

// GoogleTest appends this to the name of each parameterized test. The names must be unique within
// a suite and consist of ASCII letters, digits and underscores, which is why the cases are called
// "greater_equal" and not ">=".
template <typename Case>
std::string NameOf(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// Each symbol is one alternative. Only "+", "(" and ")" carry a backslash, since they would
// otherwise act as regex syntax; the doubled backslash is C++ escaping.
const char* const ExpectedPattern = "@|:|,|;|\\+|==|!=|>=|<=|<|>|=|\\(|\\)|\"|!";

TEST(OperatorDataTest, TableHoldsTheSixteenRowsInOrder)
{
    const std::vector<COperator*>& operators = GlobalOperatorData->GetOperators();
    // Stops the test on a different count, because the loop uses the same index for both tables.
    ASSERT_EQ(operators.size(), std::size(ExpectedRows));
    for (std::size_t i = 0; i < operators.size(); ++i) {
        const OperatorRow& row = ExpectedRows[i];
        const COperator* op = operators[i];
        SCOPED_TRACE(row.symbol);
        EXPECT_EQ(op->GetName(), row.symbol);
        EXPECT_EQ(op->GetCode(), row.code);
        EXPECT_EQ(op->GetPriority(), row.priority);
        EXPECT_EQ(op->GetOperandCount(), row.operandCount);
        EXPECT_EQ(op->GetConditionFlag(), row.conditionFlag);
        EXPECT_EQ(op->GetAliases(), row.aliases);
        ASSERT_NE(op->GetField(), nullptr);
        EXPECT_EQ(op->GetField()->GetName(), "");
        // Looking a symbol up must give the very object in the list, not an equal copy.
        EXPECT_EQ(FindOperator(row.symbol), op);
    }
}

TEST(OperatorDataTest, BracketsQuoteAndTerminatorStorePriorityMinusOneAsFF)
{
    for (const char* symbol : {"(", ")", "\"", "!"}) {
        const COperator* op = FindOperator(symbol);
        ASSERT_NE(op, nullptr) << symbol;
        // The priority is a signed 8-bit value. Copying its one byte into an unsigned variable
        // shows the stored bits: -1 is FF.
        const int8_t priority = op->GetPriority();
        uint8_t stored;
        std::memcpy(&stored, &priority, 1);
        EXPECT_EQ(stored, 0xFF) << symbol;
    }
}

// The table's codes run from 65 to 82 with a gap at 80 and 81: the quote has 79 and the terminator
// 82.
TEST(OperatorDataTest, NoOperatorHasCode80Or81)
{
    for (const COperator* op : GlobalOperatorData->GetOperators()) {
        EXPECT_GE(op->GetCode(), 65);
        EXPECT_LE(op->GetCode(), 82);
        EXPECT_NE(op->GetCode(), 80);
        EXPECT_NE(op->GetCode(), 81);
    }
}

TEST(OperatorDataTest, PatternEscapesMetacharactersAndKeepsTableOrder)
{
    EXPECT_EQ(GlobalOperatorData->GetPattern(), ExpectedPattern);
    IOperatorData* table = getGlobalOperatorData();
    EXPECT_EQ(table->GetPattern(), ExpectedPattern);
}

// Callers may keep the pointer and compare it, since it is the address of GlobalOperatorData seen
// through its interface.
TEST(OperatorDataTest, ExportAnswersTheSameObjectOnEveryCall)
{
    EXPECT_EQ(getGlobalOperatorData(), getGlobalOperatorData());
    EXPECT_EQ(getGlobalOperatorData(), static_cast<IOperatorData*>(GlobalOperatorData.get()));
}

struct SearchCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* firstMatch;  // empty when none
};

class OperatorRegexTest : public testing::TestWithParam<SearchCase> {};

// A regex search reports the leftmost match and, at that place, the first alternative that fits.
// In "a>=b" both ">=" and ">" fit at position 1, and ">=" wins because it comes earlier in the
// pattern.
TEST_P(OperatorRegexTest, FindsTheLongestSymbolFirst)
{
    // The match object refers to the characters of this string, so it must outlive the match; a
    // temporary would not do.
    const std::wstring text = GetParam().text;
    std::wsmatch match;
    const bool found = std::regex_search(text, match, GetOperatorRegex());
    // An unsuccessful search counts as an empty text, which is how the cases without a symbol
    // state their expectation.
    EXPECT_EQ(found ? match.str() : L"", GetParam().firstMatch);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OperatorRegexTest,
    testing::Values(SearchCase{"greater_equal", L"a>=b", L">="}, SearchCase{"less_equal", L"a<=b", L"<="},
                    SearchCase{"not_equal", L"a!=b", L"!="}, SearchCase{"equal_before_at", L"a==1@x", L"=="},
                    SearchCase{"assign", L"a=1", L"="}, SearchCase{"parenthesis", L"f(x)", L"("},
                    SearchCase{"quote", L"\"t\"", L"\""}, SearchCase{"plus", L"x+y", L"+"},
                    SearchCase{"alias", L"温度大于", L""}, SearchCase{"other_metacharacters", L"a$b[c]|d", L""},
                    SearchCase{"empty", L"", L""}),
    NameOf<SearchCase>);

TEST(OperatorDataTest, EverySymbolMatchesTheRegexWhole)
{
    for (const COperator* op : GlobalOperatorData->GetOperators()) {
        // Widening byte by byte is correct only for ASCII symbols, a rule that another test in
        // this suite checks.
        const std::wstring symbol(op->GetName().begin(), op->GetName().end());
        EXPECT_TRUE(std::regex_match(symbol, GetOperatorRegex())) << op->GetName();
    }
}

struct ContainsCase {
    const char* name;
    std::string text;
    bool contains;
};

class ContainsOperatorSymbolTest : public testing::TestWithParam<ContainsCase> {};

// In a double-byte encoding the second byte of a character can equal an ASCII symbol. A search
// over raw bytes would find an "@" inside such a character, so the text has to be taken as whole
// characters.
TEST_P(ContainsOperatorSymbolTest, SearchesCharactersNotBytes)
{
    EXPECT_EQ(ContainsOperatorSymbol(GetParam().text), GetParam().contains);
}

// The two longest cases sit on either side of the limit: kMaxRegexInputLength characters are still
// searched and give false, one more gives true without any symbol in the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ContainsOperatorSymbolTest,
    testing::Values(ContainsCase{"comparison", "a>=b", true}, ContainsCase{"after_chinese", "温度@", true},
                    ContainsCase{"word", "lamp", false}, ContainsCase{"empty", "", false},
                    // 園 is 88 40 in GBK: its trail byte is the "@" byte.
                    ContainsCase{"trail_byte_at", "園区", false}, ContainsCase{"alias", "等于", false},
                    ContainsCase{"longest_searched", std::string(kMaxRegexInputLength, 'a'), false},
                    // Too long to search: counts as containing one.
                    ContainsCase{"too_long", std::string(kMaxRegexInputLength + 1, 'a'), true}),
    NameOf<ContainsCase>);

// HasSymbolStart can stand in as a quick check before a search only if each symbol's first
// character is recognised. The "x" in front proves that the character is found beyond the start of
// the text too.
TEST(OperatorDataTest, SymbolsAreAsciiAndTheirFirstCharactersAreSymbolStarts)
{
    for (const COperator* op : GlobalOperatorData->GetOperators()) {
        const std::string& symbol = op->GetName();
        ASSERT_FALSE(symbol.empty());
        for (char c : symbol) {
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << symbol;
        }
        EXPECT_TRUE(GlobalOperatorData->HasSymbolStart("x" + symbol.substr(0, 1))) << symbol;
    }
    EXPECT_FALSE(GlobalOperatorData->HasSymbolStart("lamp_2.level"));
    EXPECT_FALSE(GlobalOperatorData->HasSymbolStart("園区"));
}

// The expression passed in replaces the operator pattern: "lamp" matches because of its "m", while
// "a>=b" does not, although it holds an operator.
TEST(OperatorDataTest, AnotherExpressionIsSearchedInFull)
{
    EXPECT_TRUE(ContainsOperatorSymbol("lamp", std::wregex(L"m")));
    EXPECT_FALSE(ContainsOperatorSymbol("a>=b", std::wregex(L"m")));
}

struct FindCase {
    const char* name;
    const char* text;
    bool found;
};

class FindOperatorTest : public testing::TestWithParam<FindCase> {};

// The whole text has to equal a symbol. Blanks are not trimmed, a prefix such as the "=" of "=a"
// is not enough, and aliases find nothing.
TEST_P(FindOperatorTest, MatchesSymbolsExactlyAndNoAliases)
{
    const COperator* op = FindOperator(GetParam().text);
    EXPECT_EQ(op != nullptr, GetParam().found);
    if (op) {
        EXPECT_EQ(op->GetName(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FindOperatorTest,
                         testing::Values(FindCase{"equal", "==", true}, FindCase{"terminator", "!", true},
                                         FindCase{"quote", "\"", true}, FindCase{"alias", "等于", false},
                                         FindCase{"leading_blank", " ==", false},
                                         FindCase{"trailing_blank", "== ", false}, FindCase{"caret", "^", false},
                                         FindCase{"empty", "", false}, FindCase{"reversed", "=>", false},
                                         FindCase{"shorter_of_two", "<", true}, FindCase{"longer_of_two", "<=", true},
                                         FindCase{"symbol_then_letter", "=a", false},
                                         FindCase{"longer_than_any", "===", false},
                                         FindCase{"high_byte", "\xff", false}),
                         NameOf<FindCase>);

// The single "=" is assignment and does not count, even though it shares priority 6 with "==" and
// "!=".
TEST(OperatorDataTest, RelationalOperatorsAreTheSixComparisons)
{
    for (const char* text : {"==", "!=", ">", "<", ">=", "<="}) {
        EXPECT_TRUE(IsRelationalOperator(text)) << text;
    }
    for (const char* text : {"=", "+", ",", "@", " ==", "等于", ""}) {
        EXPECT_FALSE(IsRelationalOperator(text)) << text;
    }
}

// When made is false the test returns before it looks at the values after it, so those rows carry
// only fillers.
struct RowCase {
    const char* name;
    std::vector<std::string> fields;
    bool made;
    int code;
    int priority;
    int operandCount;
    bool conditionFlag;
    std::vector<std::string> aliases;
};

class ParseOperatorRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(ParseOperatorRowTest, ReadsSixFields)
{
    const RowCase& c = GetParam();
    // The parser hands over a new object, or null when the number of fields is wrong; the
    // unique_ptr frees it on each way out.
    std::unique_ptr<COperator> op(ParseOperatorRow(c.fields));
    ASSERT_EQ(op != nullptr, c.made);
    if (!op) {
        return;
    }
    EXPECT_EQ(op->GetName(), "#");
    EXPECT_EQ(op->GetCode(), c.code);
    EXPECT_EQ(op->GetPriority(), c.priority);
    EXPECT_EQ(op->GetOperandCount(), c.operandCount);
    EXPECT_EQ(op->GetConditionFlag(), c.conditionFlag);
    EXPECT_EQ(op->GetAliases(), c.aliases);
}

// Fields are name, code, priority, operand count, condition flag and aliases separated by "|".
// Numbers are read up to the first character that does not belong to them: "+4y" gives 4, "x" and
// an empty field give 0, and "-3" sets the flag because it is not 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseOperatorRowTest,
    testing::Values(RowCase{"six_fields", {"#", "90", "3", "2", "1", "h|hash"}, true, 90, 3, 2, true, {"h", "hash"}},
                    RowCase{
                        "blanks_around_fields", {" # ", " 90", "-1 ", "0", "0", " h "}, true, 90, -1, 0, false, {"h"}},
                    // No digits read as 0; any other number sets the flag.
                    RowCase{"decimal_prefixes", {"#", "x", "+4y", "", "-3", "h"}, true, 0, 4, 0, true, {"h"}},
                    RowCase{"five_fields", {"#", "90", "3", "2", "1"}, false, 0, 0, 0, false, {}},
                    RowCase{"seven_fields", {"#", "90", "3", "2", "1", "h", "x"}, false, 0, 0, 0, false, {}},
                    RowCase{"no_fields", {}, false, 0, 0, 0, false, {}}),
    NameOf<RowCase>);

TEST(OperatorDataTest, EachStoredRowParsesToItsOperator)
{
    // ExpectedRows has 16 entries, so a larger count would make the loop read past its end.
    ASSERT_EQ(OperatorRowCount, 16u);
    for (std::size_t i = 0; i < OperatorRowCount; ++i) {
        // A stored row is one text with its fields separated by blanks, and splitting it must give
        // the six fields the parser asks for.
        std::unique_ptr<COperator> op(ParseOperatorRow(GlobalCommonMethod->Split(OperatorTable[i], " ", -1)));
        ASSERT_NE(op, nullptr) << OperatorTable[i];
        EXPECT_EQ(op->GetName(), ExpectedRows[i].symbol);
        EXPECT_EQ(op->GetAliases(), ExpectedRows[i].aliases);
    }
}

TEST(OperatorDataTest, ConstructionWritesOneLineAndBuildsTheSameTable)
{
    // The capture has to begin before construction, because the line is written by the constructor
    // itself.
    testing::internal::CaptureStdout();
    std::unique_ptr<OperatorData> table = std::make_unique<OperatorData>();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "OperatorData\n");
    EXPECT_EQ(table->GetPattern(), ExpectedPattern);
    ASSERT_EQ(table->GetOperators().size(), 16u);
    // A second table makes its own operators, so pointers from one table must not be compared with
    // those of another.
    EXPECT_NE(table->GetOperators()[0], GlobalOperatorData->GetOperators()[0]);
    EXPECT_EQ(table->Find("<=")->GetCode(), 74);
    EXPECT_EQ(table->Find("等于"), nullptr);
}

}  // namespace
