/*
 * Checks what becomes of macro calls while statements are lexed. The tests file a macro table and
 * statements in a store, lex them, and read the tokens, the statements and the error log. A call
 * is matched by key, argument count and the classes of related objects. Its value then takes the
 * call's place, or moves to a generated sub-table that the call jumps to, or, with file types 2 to
 * 4, is spread over further statements. Table, statements and file type have to be in the store
 * before the lexing. The placeholder and matching steps are also called directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LexerTestSupport.h"
#include "ProjectBuilder.h"
#include "compiler/Lexer.h"
#include "compiler/MacroReplacer.h"

using lexing::OwnedLists;
using lexing::Store;

namespace {

// Lexes every statement of the store as the front end does.
OwnedLists LexAll(Store& store)
{
    OwnedLists out;
    // The lexer ends with this function. The tokens live on in the returned lists, and statements
    // generated from macros stay in the store.
    Lexer lexer(&store.data);
    lexer.LexAll(store.data.GetLogics(), out.lists);
    return out;
}

struct ExpandCase {
    const char* name;
    std::string macros;
    std::string statement;
    std::string tokens;
};

class MacroInPlaceTest : public testing::TestWithParam<ExpandCase> {};

TEST_P(MacroInPlaceTest, CallBecomesTheValueWithItsArguments)
{
    const ExpandCase& c = GetParam();
    Store store;
    store.Macros(c.macros).Statement(1, c.statement);
    OwnedLists out = LexAll(store);

    // A call that finds no macro is no error: with an unknown key, an item without values or a
    // table that cannot be read, it stays in the statement as one word.
    EXPECT_TRUE(store.Messages().empty());
    // A value put in place of its call makes no statement of its own, so there is one list.
    ASSERT_EQ(out.lists.size(), 1u);
    EXPECT_EQ(lexing::Texts(out.lists[0]), c.tokens);
}

// Three items share the key C, so the value that comes out tells how many arguments were counted.
// C(a,) gives one=a, as nothing after the last comma is counted; C(,a) gives two=a, with an empty
// first argument.
const std::string kArgumentCounts =
    R"([{"key":"C","paramCount":0,"valueList":["zero"]},
        {"key":"C","paramCount":1,"valueList":["one=#0"]},
        {"key":"C","paramCount":2,"valueList":["two=#0#1"]}])";

// The arguments are filled in first and the result is then lexed: C("a,",1) becomes two="a,"1 and
// is cut into four tokens. In the row with eleven arguments #10 has to give k; taking #1 first
// would leave b0. The row no_array_gives_no_table holds a JSON string with the text of an array in
// it, which is not taken for an array.
INSTANTIATE_TEST_SUITE_P(
    Calls, MacroInPlaceTest,
    testing::Values(
        ExpandCase{"arguments_fill_placeholders", R"([{"key":"M","paramCount":2,"valueList":["#0=#1"]}])", "M(a,1)@b=2",
                   "a | = | 1 | @ | b | = | 2"},
        ExpandCase{"eleventh_argument_is_no_second_and_zero",
                   R"([{"key":"E","paramCount":11,"valueList":["#10+#1+#0"]}])", "E(a,b,c,d,e,f,g,h,i,j,k)@x=1",
                   "k | + | b | + | a | @ | x | = | 1"},
        ExpandCase{"no_argument", kArgumentCounts, "C()@x=1", "zero | @ | x | = | 1"},
        ExpandCase{"trailing_comma_gives_one", kArgumentCounts, "C(a,)@x=1", "one | = | a | @ | x | = | 1"},
        ExpandCase{"leading_comma_gives_two", kArgumentCounts, "C(,a)@x=1", "two | = | a | @ | x | = | 1"},
        ExpandCase{"whole_statement_value_for_whole_statement",
                   R"([{"key":"W","paramCount":1,"valueList":["x==#0@y=1"]}])", "W(1)", "x | == | 1 | @ | y | = | 1"},
        ExpandCase{"full_width_value_is_folded", R"([{"key":"M","paramCount":0,"valueList":["a＝1"]}])", "M()@b=1",
                   "a | = | 1 | @ | b | = | 1"},
        ExpandCase{"comma_in_a_text_is_no_cut", kArgumentCounts, "C(\"a,\",1)@x=1",
                   "two | = | \"a,\" | 1 | @ | x | = | 1"},
        ExpandCase{"text_with_a_comma_is_one_argument", kArgumentCounts, "C(\"a,2\")@x=1",
                   "one | = | \"a,2\" | @ | x | = | 1"},
        ExpandCase{"brackets_in_a_text_are_no_cut", kArgumentCounts, "C(\")(,\",1)@x=1",
                   "two | = | \")(,\" | 1 | @ | x | = | 1"},
        ExpandCase{"escaped_quote_ends_no_text", kArgumentCounts, "C(\"a\\\",\")@x=1",
                   "one | = | \"a\\\",\" | @ | x | = | 1"},
        ExpandCase{"comma_in_inner_brackets_is_no_cut", kArgumentCounts, "C(f(a,b))@x=1",
                   "one | = | f(a,b) | @ | x | = | 1"},
        ExpandCase{"full_width_marks_of_a_value_text_stay",
                   R"([{"key":"M","paramCount":0,"valueList":["a＝\"“，”\""]}])", "M()@b=1",
                   "a | = | \"“，”\" | @ | b | = | 1"},
        ExpandCase{"unknown_key_stays", R"([{"key":"M","paramCount":0,"valueList":["a=1"]}])", "N()@b=1",
                   "N() | @ | b | = | 1"},
        ExpandCase{"item_without_values_stays", R"([{"key":"M","paramCount":0}])", "M()@b=1", "M() | @ | b | = | 1"},
        ExpandCase{"no_array_gives_no_table", R"("[{\"key\":\"M\",\"valueList\":[\"a=1\"]}]")", "M()@b=1",
                   "M() | @ | b | = | 1"},
        ExpandCase{"no_json_gives_no_table", "[{", "M()@b=1", "M() | @ | b | = | 1"}),
    [](const testing::TestParamInfo<ExpandCase>& info) { return info.param.name; });

TEST(MacroInPlace, ValueTokensTakeTheCallsPosition)
{
    Store store;
    // The call stands at position 4, behind x=1 and the comma.
    store.Macros(R"([{"key":"M","paramCount":0,"valueList":["a=1"]}])").Statement(1, "x=1,M()");
    OwnedLists out = LexAll(store);

    ASSERT_EQ(lexing::Texts(out.lists[0]), "x | = | 1 | , | a | = | 1");
    // Tokens 4 to 6 come from the value. All of them carry position 4, so a fault in the value is
    // reported at the call.
    for (std::size_t i = 4; i < 7; ++i) {
        EXPECT_EQ(out.lists[0][i]->GetPos(), 4);
        EXPECT_EQ(out.lists[0][i]->GetRowNo(), 1);
    }
}

// Forty statements, of which 7 and 40 call macros with two values each. No file type is set here,
// and the further values go to sub-tables.
class StateMachineMacroTest : public testing::Test {
protected:
    void SetUp() override
    {
        store.Macros(R"([{"key":"S","paramCount":0,"valueList":["a==1@b=1","返回"]},
                         {"key":"T","paramCount":1,"valueList":["c==#0@d=1:d=0","返回"]}])");
        for (int32_t no = 1; no < 40; ++no) {
            store.Statement(no, "x=1");
        }
        // Statement 7 replaces the plain one from the loop. S() is filed first, but statement 7 is
        // lexed before 40, so T gets sub-table 1 and S gets sub-table 2.
        store.Statement(40, "S()").Statement(7, "y==1@T(2)");
    }

    const ILogic* LogicOf(int32_t no)
    {
        // Looked up with find, because [] would enter a null statement under a number that is
        // absent.
        const auto found = store.data.GetLogics().find(no);
        return found == store.data.GetLogics().end() ? nullptr : found->second;
    }

    Store store;
};

TEST_F(StateMachineMacroTest, CallJumpsToAGeneratedSubTable)
{
    OwnedLists out = LexAll(store);
    ASSERT_TRUE(store.Messages().empty());
    // 40 statements, then 41 to 44 of the two sub-tables in the order made.
    ASSERT_EQ(out.lists.size(), 44u);
    // The lists follow the statement numbers from 1, so list 6 is statement 7. The last argument
    // of the jump, 41, is the number of the sub-table's first statement; for S it is 43.
    EXPECT_EQ(lexing::Texts(out.lists[6]), "y | == | 1 | @ | 跳转(子表_T_1,-1,41)");
    // The jump replaces the current text only: the token keeps the call as its lexed text and
    // TokenUnknown as its kind.
    EXPECT_EQ(out.lists[6][4]->GetLexedText(), "T(2)");
    EXPECT_EQ(out.lists[6][4]->GetKind(), TokenUnknown);
    EXPECT_EQ(lexing::Texts(out.lists[39]), "跳转(子表_S_2,-1,43)");

    EXPECT_EQ(lexing::Texts(out.lists[40]), "c | == | 2 | @ | d | = | 1 | : | d | = | 0");
    // The closing 返回 gets the current text 1, and the word itself remains as the lexed text.
    EXPECT_EQ(lexing::Texts(out.lists[41]), "1");
    EXPECT_EQ(out.lists[41][0]->GetLexedText(), "返回");
    EXPECT_EQ(lexing::Texts(out.lists[42]), "a | == | 1 | @ | b | = | 1");
    // Generated tokens carry two different numbers: the row of the statement with the call, 40,
    // where a message can point to something the project holds, and the logic number of the
    // generated statement, 43.
    for (const IToken* token : out.lists[42]) {
        EXPECT_EQ(token->GetRowNo(), 40);
        EXPECT_EQ(token->GetLogicNo(), 43);
    }

    // Each sub-table is also entered in the store by its name, with the number that the name ends
    // in.
    const Data::StateMachineTableMap& tables = store.data.GetStateMachineTableNumbers();
    EXPECT_EQ(tables.at("子表_T_1"), 1);
    EXPECT_EQ(tables.at("子表_S_2"), 2);
}

TEST_F(StateMachineMacroTest, SubTableStatementsChainTheirStates)
{
    OwnedLists out = LexAll(store);
    struct Row {
        int32_t no, tableNo, status, trueNext, falseNext;
        const char* tableName;
        const char* text;
    };
    // The status starts at 1 in each sub-table. The true branch goes on to the next status, 1 to
    // 2, and is 0 for the last statement. The false branch is 0 for statement 41, whose text has a
    // part behind ':', and -1 for the others.
    const Row rows[] = {
        {41, 1, 1, 2, 0, "子表_T_1", "c==2@d=1:d=0"},
        {42, 1, 2, 0, -1, "子表_T_1", "返回"},
        {43, 2, 1, 2, -1, "子表_S_2", "a==1@b=1"},
        {44, 2, 2, 0, -1, "子表_S_2", "返回"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.no);
        const ILogic* logic = LogicOf(row.no);
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->GetNo(), row.no);
        EXPECT_EQ(logic->GetTableNo(), row.tableNo);
        EXPECT_EQ(logic->GetStatus(), row.status);
        EXPECT_EQ(logic->GetTrueNextStatus(), row.trueNext);
        EXPECT_EQ(logic->GetFalseNextStatus(), row.falseNext);
        EXPECT_EQ(logic->GetTableName(), row.tableName);
        EXPECT_EQ(logic->GetLogicDes(), row.text);
        EXPECT_EQ(logic->GetTrueSequence(), "");
        EXPECT_EQ(logic->GetFalseSequence(), "");
    }
}

TEST(StateMachineMacro, TableNumbersFollowTheLargestInUse)
{
    Store store;
    // Statement 2 lies in table 6, the largest in use, so the sub-table gets 7 although the call
    // stands in table 0 and is lexed first. Its first statement gets 3, one more than the largest
    // statement number.
    store.Macros(R"([{"key":"S","paramCount":0,"valueList":["a=1","b=1"]}])")
        .Statement(1, "S()", 0)
        .Statement(2, "x=1", 6);
    OwnedLists out = LexAll(store);
    EXPECT_EQ(lexing::Texts(out.lists[0]), "跳转(子表_S_7,-1,3)");
    EXPECT_EQ(store.data.GetStateMachineTableNumbers().at("子表_S_7"), 7);
}

TEST(StateMachineMacro, WholeStatementValueInsideALongerStatementMakesASubTable)
{
    Store store;
    // Alone, W(1) would simply become x==1@y=1. Put in place here, it would bring a second '@'
    // into the statement, so it goes to a sub-table of one statement.
    store.Macros(R"([{"key":"W","paramCount":1,"valueList":["x==#0@y=1"]}])").Statement(1, "W(1),z==2@y=1");
    OwnedLists out = LexAll(store);
    ASSERT_EQ(out.lists.size(), 2u);
    EXPECT_EQ(lexing::Texts(out.lists[0]), "跳转(子表_W_1,-1,2) | , | z | == | 2 | @ | y | = | 1");
    EXPECT_EQ(lexing::Texts(out.lists[1]), "x | == | 1 | @ | y | = | 1");
}

TEST(StateMachineMacro, ExistingSubTableNameIsReported)
{
    Store store;
    store.Macros(R"([{"key":"S","paramCount":0,"valueList":["a=1","b=1"]}])").Statement(1, "S()");
    // Takes the name that the macro is going to build. The number 1 is still free, so the name
    // alone causes the clash.
    ASSERT_TRUE(store.data.AddStateMachineTable("子表_S_1", 9));
    OwnedLists out = LexAll(store);

    ASSERT_EQ(store.Messages().size(), 1u);
    EXPECT_EQ(store.Messages()[0].msgCode, 5450);
    EXPECT_EQ(store.Messages()[0].text, "宏替换语义分析器：状态机表{子表_S_1}已存在！");
    // No statement of the sub-table was entered; the store holds just the one with the call.
    EXPECT_EQ(store.data.GetLogics().size(), 1u);
}

// A statement numbered with the largest number leaves none for the
// statements a macro makes: the project's numbering is refused.
TEST(StateMachineMacro, StatementNumbersThatRunOutAreReported)
{
    Store store;
    // This is the largest int32_t, so the next statement number cannot be represented.
    store.Macros(R"([{"key":"S","paramCount":0,"valueList":["a=1","b=1"]}])").Statement(2147483647, "S()");
    OwnedLists out = LexAll(store);

    ASSERT_EQ(store.Messages().size(), 1u);
    EXPECT_EQ(store.Messages()[0].msgCode, 3402);
    EXPECT_EQ(store.Messages()[0].text, "宏替换：逻辑编号已用到上限{2147483647}，宏生成的语句无编号可用！");
    EXPECT_EQ(store.Messages()[0].rowNo, 2147483647);
    EXPECT_EQ(store.Messages()[0].keywords.items, (ILanguageDebug::KeywordMap{{"logicNo", "2147483647"}}));
    // Nothing was generated: one statement in the store, and below one list.
    EXPECT_EQ(store.data.GetLogics().size(), 1u);
    ASSERT_EQ(out.lists.size(), 1u);
}

// Each value is compiled once: the first one is the statement itself, and a
// statement of its own would run its actions a second time.
TEST(EventFileMacro, WholeStatementTakesValueZeroAndEveryFurtherValueBecomesAStatement)
{
    for (int32_t fileType : {2, 3, 4}) {
        SCOPED_TRACE(fileType);
        // A new store for each file type, so that the statements and errors of one round do not
        // reach the next.
        Store store;
        store.FileType(fileType)
            .Macros(R"([{"key":"M","paramCount":1,"valueList":["a=#0","b=#0","c=#0"]}])")
            .Statement(1, "x=1")
            .Statement(3, "M(5)");
        // Checked before the lexing as well: an error already in the log would keep the values
        // from being lexed.
        ASSERT_TRUE(store.Messages().empty());
        OwnedLists out = LexAll(store);

        ASSERT_TRUE(store.Messages().empty());
        // The two statements as written and one each for the second and third value; the first
        // value stays in statement 3.
        ASSERT_EQ(out.lists.size(), 4u);
        EXPECT_EQ(lexing::Texts(out.lists[1]), "a | = | 5");
        EXPECT_EQ(out.lists[1][0]->GetLogicNo(), 3);
        EXPECT_EQ(lexing::Texts(out.lists[2]), "b | = | 5");
        EXPECT_EQ(lexing::Texts(out.lists[3]), "c | = | 5");
        // Numbered after the largest statement number, in value order.
        EXPECT_EQ(out.lists[2][0]->GetLogicNo(), 4);
        EXPECT_EQ(out.lists[3][0]->GetLogicNo(), 5);
        // The logic number is new, but the row is that of the statement with the call.
        EXPECT_EQ(out.lists[3][0]->GetRowNo(), 3);
        // The generated statements are in the store, as the later stages need.
        ASSERT_EQ(store.data.GetLogics().size(), 4u);
        // The generated statements stay in table 0 with the call's statement and its table name,
        // not in a sub-table of their own. Their texts have the argument filled in already.
        for (int32_t no : {4, 5}) {
            const ILogic* logic = store.data.GetLogics().at(no);
            EXPECT_EQ(logic->GetNo(), no);
            EXPECT_EQ(logic->GetTableNo(), 0);
            EXPECT_EQ(logic->GetTableName(), TableNames::Logic);
        }
        EXPECT_EQ(store.data.GetLogics().at(4)->GetLogicDes(), "b=5");
        EXPECT_EQ(store.data.GetLogics().at(5)->GetLogicDes(), "c=5");
    }
}

TEST(EventFileMacro, SeveralValuesInsideALongerStatementAreReported)
{
    Store store;
    store.FileType(2)
        .Macros(R"([{"key":"M","paramCount":0,"valueList":["a=1","b=1"]}])")
        .Statement(2, "x==1@M()")
        .Statement(3, "y=1");
    OwnedLists out = LexAll(store);

    // The error ends the run, so statement 3 has no list.
    EXPECT_EQ(out.lists.size(), 1u);
    ASSERT_EQ(store.Messages().size(), 1u);
    EXPECT_EQ(store.Messages()[0].msgCode, 5451);
    EXPECT_EQ(store.Messages()[0].rowNo, 2);
    // This message names the row only: pos is -1, not 5, where the call stands.
    EXPECT_EQ(store.Messages()[0].pos, -1);
    EXPECT_EQ(store.Messages()[0].text, "节点{M()}与术语内容无法处理！");
}

// A count that no item of the key takes is named with the counts it does
// take, at the call; the call stays as written.
TEST(MacroMatch, AnArgumentCountNoItemTakesIsReported)
{
    // The cases cover a key with one count, a key with several counts, which are listed as 0或1或2,
    // and an item whose own count of -1 is no valid one.
    const struct {
        std::string macros;
        std::string statement;
        std::string text;
    } cases[] = {
        {R"([{"key":"M","paramCount":1,"valueList":["a=1"]}])", "x==1@M()", "宏调用{M()}有0个参数，宏{M}要1个"},
        {kArgumentCounts, "x==1@C(a,b,c)", "宏调用{C(a,b,c)}有3个参数，宏{C}要0或1或2个"},
        {R"([{"key":"M","paramCount":-1,"valueList":["a=1"]}])", "x==1@M(2)",
         "宏调用{M(2)}有1个参数，宏{M}的paramCount不是有效的参数个数"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        Store store;
        store.Macros(c.macros).Statement(4, c.statement);
        OwnedLists out = LexAll(store);

        ASSERT_EQ(store.Messages().size(), 1u);
        const CompileMessageInfo message = store.Messages()[0];
        EXPECT_EQ(message.msgCode, 5451);
        EXPECT_EQ(message.rowNo, 4);
        // Each call follows the five characters x==1@, so its position is 5, and the same offset
        // cuts its text out of the statement for the keyword check.
        EXPECT_EQ(message.pos, 5);
        EXPECT_EQ(message.text, c.text);
        EXPECT_EQ(message.keywords.items.at("tokenValue"), c.statement.substr(5));
    }
}

TEST(MacroMatch, TwoFittingItemsAreReported)
{
    Store store;
    store
        .Macros(R"([{"key":"D","paramCount":1,"valueList":["a=#0"]},
                     {"key":"D","paramCount":1,"valueList":["b=#0"]}])")
        .Statement(4, "x==1@D(2)");
    OwnedLists out = LexAll(store);

    ASSERT_EQ(store.Messages().size(), 1u);
    const CompileMessageInfo message = store.Messages()[0];
    EXPECT_EQ(message.msgCode, 5452);
    EXPECT_EQ(message.rowNo, 4);
    EXPECT_EQ(message.pos, 5);
    EXPECT_EQ(message.text, "数据{D(2)}存在多个宏数据与之匹配！");
    EXPECT_EQ(message.keywords.items.at("tokenValue"), "D(2)");
    // Neither item is preferred for coming first in the table; the call stays as written.
    EXPECT_EQ(lexing::Texts(out.lists[0]), "x | == | 1 | @ | D(2)");
}

TEST(MacroMatch, ItemForClassesDoesNotFitAStatementWithoutRelatedObjects)
{
    Store store;
    // Statement 4 has no related objects, so the item for 灯类 drops out and the one without classes
    // remains. If both fitted, the call would be reported as having several matches.
    store
        .Macros(R"([{"key":"D","paramCount":0,"classNameList":["灯类"],"valueList":["a=1"]},
                     {"key":"D","paramCount":0,"valueList":["b=1"]}])")
        .Statement(4, "D()");
    OwnedLists out = LexAll(store);
    EXPECT_TRUE(store.Messages().empty());
    EXPECT_EQ(lexing::Texts(out.lists[0]), "b | = | 1");
}

TEST(MacroTable, EmptyKeyEndsTheFiling)
{
    Store store;
    store
        .Macros(R"([{"key":" A ","paramCount":0,"valueList":["a=1"]},
                     {"key":"","paramCount":0,"valueList":["b=1"]},
                     {"key":"C","paramCount":0,"valueList":["c=1"]}])")
        .Statement(1, "A()")
        .Statement(2, "C()");
    OwnedLists out = LexAll(store);

    ASSERT_EQ(store.Messages().size(), 1u);
    EXPECT_EQ(store.Messages()[0].msgCode, 3900);
    EXPECT_EQ(store.Messages()[0].text, "宏数据表中，key字段不能为空！");
    // With the error in the log no value is lexed, and lexing stops.
    ASSERT_EQ(out.lists.size(), 1u);
    EXPECT_EQ(lexing::Texts(out.lists[0]), "A()");

    // The item before the empty key was filed under its trimmed key, the one after was not.
    Lexer lexer(&store.data);
    // The matching is asked directly here, because the error in the log keeps calls from being
    // replaced in the lexing.
    MacroReplacer replacer(&store.data, lexer);
    const Token call("A()", 0, 1, 1);
    std::vector<std::string> matched;
    // A result of 0 is a match and -1 is none.
    EXPECT_EQ(replacer.MatchMacroData(call, "A", 0, matched), 0);
    EXPECT_EQ(replacer.MatchMacroData(call, "C", 0, matched), -1);
}

TEST(MacroPlaceholders, LongerNamesGoFirstAndUnusedStay)
{
    // Taking #1 before #10 would turn the start of the value into y0; #2 has no entry and stays.
    const MacroReplacer::Placeholders placeholders = {{"#0", "x"}, {"#1", "y"}, {"#10", "z"}};
    EXPECT_EQ(ReplacePlaceholders("#10#1#0#2", placeholders), "zyx#2");
}

// Each placeholder of the value is replaced once: an argument that holds a
// placeholder keeps it; a placeholder is "#" with all its digits.
TEST(MacroPlaceholders, ArgumentsAreNeverSearched)
{
    // The replacements hold placeholders themselves. In the first case #0 becomes #1, which has to
    // stay; replacing one name after the other would turn it into "#0" as well.
    const MacroReplacer::Placeholders placeholders = {{"#0", "#1"}, {"#1", "\"#0\""}, {"#2", "3"}};
    // #20 and #02 are names of their own, not #2 with a digit beside it, and a '#' without digits
    // is no placeholder, so the third value stays unchanged.
    const struct {
        std::string value;
        std::string replaced;
    } cases[] = {
        {"#0=1;Notify(#1)", "#1=1;Notify(\"#0\")"},
        {"Notify(\"#2号\")", "Notify(\"3号\")"},
        {"#20#02#", "#20#02#"},
        {"#2#2", "33"},
        {"", ""},
        // A character of two bytes right before a placeholder.
        {"\x81\x40#2", std::string("\x81\x40") + "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplacePlaceholders(c.value, placeholders), c.replaced) << c.value;
    }
}

}  // namespace

// Statements related to objects of the classes Lamp and Fan.
class MacroByClassTest : public testing::Test {
protected:
    MacroByClassTest() : data(Project()) { data.GetLanguageDebug()->SetOutputCallback(nullptr); }

    // Static, as its text is needed to construct data and it runs before that member exists.
    static std::string Project()
    {
        using namespace project;
        // Three equal calls differ only in their related objects: two Lamps for statement 1, a
        // Lamp and a name without an object for 2, a Lamp and a Fan for 3. One item lists both
        // classes, the other Fan alone, so statement 1 fits the first item and statement 3 fits
        // both.
        return ProjectBuilder()
            .Classes(
                {ClassRow(0, "Lamp", "", {FieldRow("on", "bool")}), ClassRow(1, "Fan", "", {FieldRow("on", "bool")})})
            .Objects({ObjectRow(0, "l1", "Lamp"), ObjectRow(1, "l2", "Lamp"), ObjectRow(2, "f1", "Fan")})
            .Variables({})
            .Functions({})
            .Statements({{1, "M()"}, {2, "M()"}, {3, "M()"}})
            .Configure(BasicConfiguration("2"))
            .Relate(1, {"l1", "l2"})
            .Relate(2, {"l1", "ghost"})
            .Relate(3, {"l1", "f1"})
            .Macros({MacroRow("M", 0, {"a=1"}, {"Lamp", "Fan"}), MacroRow("M", 0, {"b=1"}, {"Fan"})})
            .Text();
    }

    // The tokens of statement `no` after the macro replacement.
    std::string Lex(int32_t no)
    {
        Lexer lexer(&data);
        OwnedLists extra;
        lexing::OwnedTokens out;
        // The text is given directly, and the number selects the related objects. Lists of further
        // statements would go to extra, which frees them.
        lexer.LexStatement("M()", no, no, std::nullopt, out.tokens, &extra.lists);
        return lexing::Texts(out.tokens);
    }

    const std::vector<CompileMessageInfo>& Errors() { return MessagesAt(*data.GetLanguageDebug(), ErrorLevel); }

    Data data;
};

TEST_F(MacroByClassTest, MatchedObjectsAreCountedNotTheClassesCovered)
{
    // The project loads without an error although statement 2 is related to ghost; that is noticed
    // only when its macro call is matched.
    ASSERT_TRUE(Errors().empty());
    EXPECT_EQ(Lex(1), "a | = | 1");
    EXPECT_TRUE(Errors().empty());

    Lexer lexer(&data);
    MacroReplacer replacer(&data, lexer);
    // The token carries statement number 1, whose related objects are l1 and l2.
    const Token call("M()", 0, 1, 1);
    std::vector<std::string> matched;
    EXPECT_EQ(replacer.MatchMacroData(call, "M", 0, matched), 0);
    // Both Lamps are returned as matched. That the item also lists Fan, and no Fan is related,
    // does not spoil the match.
    EXPECT_EQ(matched, (std::vector<std::string>{"l1", "l2"}));
}

TEST_F(MacroByClassTest, UnknownRelatedObjectIsReported)
{
    EXPECT_EQ(Lex(2), "M()");
    ASSERT_EQ(Errors().size(), 1u);
    // The same code also stands for several fitting items, so the text is compared to tell the two
    // apart.
    EXPECT_EQ(Errors()[0].msgCode, 5452);
    EXPECT_EQ(Errors()[0].rowNo, 2);
    EXPECT_EQ(Errors()[0].pos, -1);
    EXPECT_EQ(Errors()[0].text, "语句对象关联表中逻辑号{2}对应的关联对象{ghost}不存在！");
    EXPECT_EQ(Errors()[0].keywords.items.at("logicNo"), "2");
}

TEST_F(MacroByClassTest, TwoFittingItemsForTheRelatedClassesAreReported)
{
    // The second item lists Fan alone and still fits through f1, although l1 is a Lamp. With two
    // fitting items the call is left as written.
    EXPECT_EQ(Lex(3), "M()");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].text, "数据{M()}存在多个宏数据与之匹配！");
}
