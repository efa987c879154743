#include <gtest/gtest.h>

#include "GeneratorTestSupport.h"
#include "compiler/CancelDelaySemanticAnalyzer.h"
#include "compiler/DelaySemanticAnalyzer.h"

namespace {

// The word offered to a delay generator of the word's own store.
struct OfferedDelay : OfferedWord {
    explicit OfferedDelay(const std::string& text, int32_t kind = TokenUnknown)
        : OfferedWord(text, kind), generator(&data)
    {}

    bool Generate() { return generator.Generate(Leaf(), nullptr); }
    const LanguageDebug& Log() { return *data.GetLanguageDebug(); }

    LanguageV3::DelaySemanticAnalyzer generator;
};

TEST(DelaySemanticAnalyzer, RewritesThePhraseIntoADelayCall)
{
    const struct {
        const char* word;
        const char* call;
    } cases[] = {
        {"延时10秒后(1,\"a>1@b=2:c=3\")", "Delay(1,10,\"a>1\",\"b=2\",\"c=3\")"},
        // Without a condition the condition is empty; parentheses and blanks
        // around the arguments and the operators go.
        {"延时5分钟后( 2 , \"b = 2 ; c=3\" )", "Delay(2,300,\"\",\"b=2;c=3\",\"\")"},
        {"延时1秒后(x,\"a>1@b=2\")", "Delay(x,1,\"a>1\",\"b=2\",\"\")"},
        // Quotes of the delayed statement are escaped; its texts keep their
        // blanks.
        {"延时3秒后(1,\"notify(\\\"门\\\")\")", "Delay(1,3,\"\",\"notify(\\\"门\\\")\",\"\")"},
        {"延时3秒后(1,\"notify(\\\"  门 , 窗 \\\") ; a = 1\")",
         "Delay(1,3,\"\",\"notify(\\\"  门 , 窗 \\\");a=1\",\"\")"},
        // The phrase ends at the first 后 after the duration.
        {"延时10秒后(1,\"后门=1\")", "Delay(1,10,\"\",\"后门=1\",\"\")"},
        {"延时10秒后(1,\"a>1@后门=1:前后=2\")", "Delay(1,10,\"a>1\",\"后门=1\",\"前后=2\")"},
        // A false action without a condition would never run.
        {"延时1秒后(1,\"b=2:c=3\")", "Delay(1,1,\"\",\"b=2\",\"\")"},
        // A statement that repeats the phrase's text keeps it.
        {"延时1秒后(1,\"延时1秒后x=1\")", "Delay(1,1,\"\",\"延时1秒后x=1\",\"\")"},
    };
    for (const auto& c : cases) {
        OfferedDelay offered(c.word);
        EXPECT_TRUE(offered.Generate()) << c.word << ErrorSummary(offered.Log());
        EXPECT_EQ(offered.Text(), c.call) << c.word;
        EXPECT_TRUE(offered.Errors().empty()) << ErrorSummary(offered.Log());
    }
    LanguageV3::DelaySemanticAnalyzer generator(nullptr);
    EXPECT_TRUE(generator.NeedReparse());
    EXPECT_FALSE(generator.QueryFlag());
}

TEST(DelaySemanticAnalyzer, ReadsDurationsOfHoursMinutesAndSeconds)
{
    const struct {
        const char* duration;
        uint32_t seconds;
    } cases[] = {
        {"10秒", 10},
        {"5分钟", 300},
        {"5分", 300},
        {"2小时", 7200},
        {"2时", 7200},
        {"2hours", 7200},
        {"2Hour", 7200},
        {"2h", 7200},
        {"1小时30秒", 3630},
        {"1小时2分钟3秒", 3723},
        {"1H2M3S", 3723},
        {"1h30m", 5400},
        {"1m30s", 90},
        {"2Minutes", 120},
        {"3mins", 180},
        {"4seconds", 4},
        {"1 小时 30 秒", 3630},
        {"0秒", 0},
        // Whole seconds of a fractional count.
        {"1.5秒", 1},
        {"1分2.9秒", 62},
        // More than a day only where hours stand alone, or at most 24.
        {"25小时", 90000},
        {"24小时30分", 88200},
        {"1193046小时", 4294965600u},
    };
    for (const auto& c : cases) {
        OfferedDelay offered("延时" + std::string(c.duration) + "后(1,\"a=1\")");
        EXPECT_EQ(offered.generator.ParseDuration(c.duration, "w", *offered.Leaf()->GetToken()), c.seconds)
            << c.duration;
        EXPECT_TRUE(offered.Errors().empty()) << c.duration << ErrorSummary(offered.Log());
        EXPECT_TRUE(offered.Generate()) << c.duration;
        EXPECT_EQ(offered.Text(), "Delay(1," + std::to_string(c.seconds) + ",\"\",\"a=1\",\"\")");
    }
}

// A duration it cannot read is never taken for no delay.
TEST(DelaySemanticAnalyzer, ReportsDurationsItCannotRead)
{
    const char* const durations[] = {
        "10",  // no unit
        "10天",  // unknown unit
        "10秒5秒",  // a unit twice
        "1小时2分3分4秒",  // a unit twice among all three
        "30秒1分",  // out of order
        "1.小时",  // a point without digits after it
        ".5小时",  // nor before it
        "10秒x",  // text left over
        "x10秒",
        "秒",  // a unit without number
        "1ms",
        "4294967296秒",  // beyond 32 bits
        "1193047小时",
        "1193046.5小时",
        "x小时",  // a word that is no named constant
        "  ",
    };
    for (const char* duration : durations) {
        SCOPED_TRACE(duration);
        const std::string word = "延时" + std::string(duration) + "后(1,\"a=1\")";
        OfferedDelay offered(word);
        EXPECT_FALSE(offered.Generate()) << duration;
        EXPECT_EQ(offered.Text(), word);
        ExpectOnlyError(offered.Log(), {5820, word + "延时格式不正确!", {{"tokenValue", word}}, 3, 5});
    }
}

// A fraction of an hour or a minute counts when it makes whole seconds, in
// either language and with other units; a fraction of a second is dropped.
TEST(DelaySemanticAnalyzer, ReadsFractionsOfHoursAndMinutesThatMakeWholeSeconds)
{
    const struct {
        const char* duration;
        uint32_t seconds;
    } cases[] = {
        {"1.5小时", 5400},     {"2.5分钟", 150},       {"0.25 hours", 900}, {"1.5h", 5400},
        {"2.5min", 150},       {"2.5 Minutes", 150},   {"0.0625小时", 225}, {"1.50000000000000000000小时", 5400},
        {"1.5小时30分", 7200}, {"1.5h1.5m1.5s", 5491}, {"24.5小时", 88200}, {"1193046.25小时", 4294966500u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        OfferedDelay offered("延时" + std::string(c.duration) + "后(1,\"a=1\")");
        EXPECT_TRUE(offered.Generate()) << ErrorSummary(offered.Log());
        EXPECT_EQ(offered.Text(), "Delay(1," + std::to_string(c.seconds) + ",\"\",\"a=1\",\"\")");
    }
}

// One that does not is refused, naming the duration as written and the
// number and unit at fault.
TEST(DelaySemanticAnalyzer, RefusesFractionsThatMakeNoWholeSeconds)
{
    const struct {
        const char* duration;
        const char* text;
    } cases[] = {
        {"1.01分钟", "延时时长{1.01分钟}不是整秒数：小时或分钟的小数须合成整秒"},
        {"0.001小时", "延时时长{0.001小时}不是整秒数：小时或分钟的小数须合成整秒"},
        {"1.0000000000000000000001小时",
         "延时时长{1.0000000000000000000001小时}不是整秒数：小时或分钟的小数须合成整秒"},
        {" 1小时 0.001 分钟 ", "延时时长{1小时 0.001 分钟}中的{0.001 分钟}不是整秒数：小时或分钟的小数须合成整秒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        const std::string word = "延时" + std::string(c.duration) + "后(1,\"a=1\")";
        OfferedDelay offered(word);
        EXPECT_FALSE(offered.Generate());
        EXPECT_EQ(offered.Text(), word);
        ExpectOnlyError(offered.Log(), {5820, c.text, {{"tokenValue", word}}, 3, 5});
    }
}

TEST(DelaySemanticAnalyzer, ReportsMoreThan24HoursWithOtherUnits)
{
    for (const char* duration : {"25小时30分", "25小时1秒", "25小时0分0秒"}) {
        const std::string word = "延时" + std::string(duration) + "后(1,\"a=1\")";
        OfferedDelay offered(word);
        EXPECT_FALSE(offered.Generate()) << duration;
        EXPECT_EQ(offered.Text(), word);
        ExpectOnlyError(offered.Log(), {5438, word + "的小时25超了24", {{"tokenValue", word}}, 3, 5});
    }
    const std::string word = "延时24.5小时1秒后(1,\"a=1\")";
    OfferedDelay offered(word);
    EXPECT_FALSE(offered.Generate());
    ExpectOnlyError(offered.Log(), {5438, word + "的小时24.5超了24", {{"tokenValue", word}}, 3, 5});
}

TEST(DelaySemanticAnalyzer, ReportsPhrasesWithoutAQuotedStatement)
{
    for (const char* word : {"延时10秒后(1,b=2)", "延时10秒后(\"b=2\")", "延时10秒后(1,)", "延时10秒后开灯",
                             "开灯延时10秒后(1,\"b=2\")"}) {
        OfferedDelay offered(word);
        EXPECT_FALSE(offered.Generate()) << word;
        EXPECT_EQ(offered.Text(), word);
        ExpectOnlyError(offered.Log(), {5820, "延时函数-" + std::string(word) + "，含语法错误", {}, 3, 5});
    }
}

// A delayed statement that does not parse has the parser's message alone,
// as the same statement outside a delay has.
TEST(DelaySemanticAnalyzer, ReportsDelayedStatementsItCannotParse)
{
    const std::string word = "延时1秒后(1,\"a>1@(b=2\")";
    OfferedDelay offered(word);
    EXPECT_FALSE(offered.Generate());
    EXPECT_EQ(offered.Text(), word);
    const std::vector<CompileMessageInfo>& errors = offered.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].msgCode, 5380);
    EXPECT_EQ(errors[0].text, "缺少右括号");
}

// The delayed statement passes the syntax check of any statement: what it
// refuses outside a delay is refused at the phrase.
TEST(DelaySemanticAnalyzer, ChecksTheDelayedStatementAsAnyStatement)
{
    const struct {
        const char* statement;
        int32_t code;
        const char* text;
    } cases[] = {
        {"b=", 5385, "运算符{=}目数不正确！"},
        {"b=1;c=", 5385, "运算符{=}目数不正确！"},
        {"b=2:", 5385, "运算符{:}目数不正确！"},
        {"a>1@b=2:", 5385, "运算符{:}目数不正确！"},
        {"a>1@b=2:c=", 5385, "运算符{=}目数不正确！"},
        {"a>@b=2", 5385, "运算符{>}目数不正确！"},
        {"@b=2", 5385, "运算符{@}目数不正确！"},
        {"a>1@b>2", 5384, "语法检查器：运算符{>}不应出现在结果中"},
        {"a>1@b=2@c=3", 5384, "@运算符在语句中位置错误！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const std::string word = "延时5秒后(1,\"" + std::string(c.statement) + "\")";
        OfferedDelay offered(word);
        EXPECT_FALSE(offered.Generate());
        EXPECT_EQ(offered.Text(), word);
        ExpectOnlyError(offered.Log(), {c.code, c.text, {}, 3, 5});
    }
}

TEST(DelaySemanticAnalyzer, LeavesOtherWordsAlone)
{
    const struct {
        const char* word;
        int32_t kind;
    } cases[] = {
        {"延时后(1,\"a=1\")", TokenUnknown},
        {"开灯", TokenUnknown},
        {"取消延时(1)", TokenUnknown},
        {"取消延时(后门)", TokenUnknown},
        {"\"延时10秒后(1,\\\"a=1\\\")\"", TokenConstant},
    };
    for (const auto& c : cases) {
        OfferedDelay offered(c.word, c.kind);
        EXPECT_FALSE(offered.Generate()) << c.word;
        EXPECT_EQ(offered.Text(), c.word);
        EXPECT_TRUE(offered.Errors().empty()) << ErrorSummary(offered.Log());
    }
    LanguageV3::DelaySemanticAnalyzer generator(nullptr);
    EXPECT_FALSE(generator.Generate(nullptr, nullptr));
}

TEST(CancelDelaySemanticAnalyzer, RewritesTheCancelPhraseIntoACall)
{
    const struct {
        const char* word;
        int32_t kind;
        const char* text;
        bool taken;
    } cases[] = {
        {"取消延时(1)", TokenUnknown, "CancelDelay(1)", true},
        {"取消延时(后门)", TokenUnknown, "CancelDelay(后门)", true},
        {"取消延时", TokenUnknown, "取消延时", false},
        {"取消延时(1", TokenUnknown, "取消延时(1", false},
        {"x取消延时(1)", TokenUnknown, "x取消延时(1)", false},
        {"取消延时(1)", TokenConstant, "取消延时(1)", false},
    };
    for (const auto& c : cases) {
        OfferedWord offered(c.word, c.kind);
        LanguageV3::CancelDelaySemanticAnalyzer generator(&offered.data);
        EXPECT_EQ(generator.Generate(offered.Leaf(), nullptr), c.taken) << c.word;
        EXPECT_EQ(offered.Text(), c.text) << c.word;
    }
    LanguageV3::CancelDelaySemanticAnalyzer generator(nullptr);
    EXPECT_FALSE(generator.Generate(nullptr, nullptr));
    EXPECT_TRUE(generator.NeedReparse());
    EXPECT_FALSE(generator.QueryFlag());
}

}  // namespace
