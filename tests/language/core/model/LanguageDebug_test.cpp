/*
 * Checks which reports the log stores, what it fills into each message, and what reaches the
 * callback and the console. A report names a table row, a level and a text; when it is kept, it
 * lands in the list of its level and is handed to the callback with that level. The fixture
 * collects callback calls in a vector shared by the tests, which has to be emptied before each
 * use. The console tests use the default callback and redirect the standard console to a string.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/BasicData.h"
#include "model/LanguageDebug.h"
#include "platform/Console.h"

namespace {

using Keywords = ILanguageDebug::KeywordMap;

// Sends the standard console to a string for the life of the object.
class ConsoleRedirect {
public:
    // The old stream and colour setting are read in the initialisers, before the body redirects
    // the console, so the destructor can put both back. m_console has to stay declared before the
    // two members that are read from it.
    explicit ConsoleRedirect(bool colours)
        : m_console(platform::Console::Standard()), m_stream(m_console.Stream()), m_colours(m_console.UsesColours())
    {
        m_console.Redirect(m_output, colours);
    }
    // The body runs before m_output is destroyed, so the console no longer points at the string
    // stream when that goes away.
    ~ConsoleRedirect() { m_console.Redirect(m_stream, m_colours); }

    std::string Text() const { return m_output.str(); }

private:
    platform::Console& m_console;
    std::ostream& m_stream;
    bool m_colours;
    std::ostringstream m_output;
};

// What the output callback was handed, in order.
std::vector<std::pair<CompileMessageInfo, int>> received;

// A plain function carries no state of its own, so it writes to the vector above.
void Record(CompileMessageInfo info, int level) { received.emplace_back(std::move(info), level); }

class LanguageDebugTest : public ::testing::Test {
protected:
    // The vector outlives the single test, so what an earlier test recorded is dropped before the
    // callback is set.
    LanguageDebugTest()
    {
        received.clear();
        log.SetOutputCallback(Record);
    }

    // A level without stored messages has no entry, and at() then throws; call this only for a
    // level that should hold something.
    const std::vector<CompileMessageInfo>& Stored(int level) const { return log.GetMessages().at(level).items; }

    LanguageDebug log;
};

// Level 3 is stored whether or not the log is verbose. The rest, including 7 and -1 outside the
// range 0 to 3, are stored only when it is verbose.
TEST_F(LanguageDebugTest, StoresErrorsAlwaysAndOtherLevelsOnlyWhenVerbose)
{
    struct Case {
        bool verbose;
        int level;
        bool stored;
    };
    const std::vector<Case> cases = {
        {false, 0, false}, {false, 1, false},  {false, 2, false}, {false, 3, true},
        {false, 7, false}, {false, -1, false}, {true, 0, true},   {true, 1, true},
        {true, 2, true},   {true, 3, true},    {true, 7, true},   {true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "verbose " << c.verbose << " level " << c.level);
        LanguageDebug fresh;
        fresh.SetOutputCallback(Record);
        fresh.SetVerbose(c.verbose);
        // The vector is shared by the cases too, so one case's message must not count for the
        // next.
        received.clear();
        fresh.Report(106, "a", c.level);
        EXPECT_EQ(fresh.GetMessages().count(c.level), c.stored ? 1u : 0u);
        // Together with the count above, this shows that a message goes to its own level only, and
        // that a discarded one leaves no empty list behind.
        EXPECT_EQ(fresh.GetMessages().size(), c.stored ? 1u : 0u);
        ASSERT_EQ(received.size(), c.stored ? 1u : 0u);
        if (c.stored) {
            EXPECT_EQ(received[0].second, c.level);
            // The number passed to Report is a table row, not a code: row 106 carries code 5300.
            EXPECT_EQ(received[0].first.msgCode, 5300);
        }
        EXPECT_EQ(fresh.HasError(), c.stored && c.level == 3);
    }
}

// Each report form is run once and its stored message compared field by field. A number with a row
// in the table is replaced by that row's code and description: 179 gives 10000. A number without
// one, such as 181 or -5, is kept as the code with an empty description. A row number or position
// that is not given reads -1.
TEST_F(LanguageDebugTest, ReportFormsFillCodeRowPositionAndKeywords)
{
    struct Case {
        const char* name;
        std::function<void(LanguageDebug&)> report;
        int msgCode;
        const char* codeDesc;
        int rowNo;
        int pos;
        Keywords keywords;
    };
    // Two lambdas below capture this map by reference, so it has to live as long as the table of
    // cases.
    const Keywords names = {{"tableName", "变量表"}, {"fieldName", "name"}};
    const std::vector<Case> cases = {
        {"Report", [](LanguageDebug& l) { l.Report(179, "t", 3); }, 10000, "编译器内部错误", -1, -1, {}},
        {"Report past the table", [](LanguageDebug& l) { l.Report(181, "t", 3); }, 181, "", -1, -1, {}},
        {"Report negative", [](LanguageDebug& l) { l.Report(-5, "t", 3); }, -5, "", -1, -1, {}},
        {"ReportText", [](LanguageDebug& l) { l.ReportText("t", 3); }, -1, "", -1, -1, {}},
        {"ReportAt", [](LanguageDebug& l) { l.ReportAt(0, 12, 4, "t", 3); }, 3000, "变量名为空", 12, 4, {}},
        {"ReportWithKeywords", [&](LanguageDebug& l) { l.ReportWithKeywords(103, "t", names, 3); }, 5006,
         "json解析失败，字段未定义或数据类型错误", -1, -1, names},
        {"ReportAtWithKeywords", [&](LanguageDebug& l) { l.ReportAtWithKeywords(132, 8, -1, "t", names, 3); }, 5452,
         "语句对象关联表中逻辑编号对应的关联对象不存在", 8, -1, names},
        {"ReportWithCode takes code and description as given",
         [&](LanguageDebug& l) { l.ReportWithCode(5, 2, 9, "t", "插件消息", names, 3); }, 5, "插件消息", 2, 9, names},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageDebug fresh;
        // Without a callback nothing is handed on, yet the message must still be stored.
        fresh.SetOutputCallback(nullptr);
        c.report(fresh);
        ASSERT_EQ(fresh.GetMessages().at(3).items.size(), 1u);
        const CompileMessageInfo& info = fresh.GetMessages().at(3).items[0];
        EXPECT_EQ(info.msgCode, c.msgCode);
        EXPECT_EQ(info.codeDesc, c.codeDesc);
        EXPECT_EQ(info.rowNo, c.rowNo);
        EXPECT_EQ(info.pos, c.pos);
        EXPECT_EQ(info.text, "t");
        EXPECT_EQ(info.keywords.items, c.keywords);
    }
}

// Each level keeps its own order, while the callback sees the calls in the order they were made:
// the debug text comes second there, between the two errors.
TEST_F(LanguageDebugTest, KeepsMessagesPerLevelInOrderOfArrival)
{
    log.SetVerbose(true);
    log.Report(0, "first", 3);
    log.ReportText("debug", 0);
    log.Report(1, "second", 3);
    ASSERT_EQ(Stored(3).size(), 2u);
    EXPECT_EQ(Stored(3)[0].text, "first");
    EXPECT_EQ(Stored(3)[1].text, "second");
    EXPECT_EQ(Stored(0).size(), 1u);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1].second, 0);
}

TEST_F(LanguageDebugTest, HasErrorOnceAnErrorWasStored)
{
    EXPECT_FALSE(log.HasError());
    log.Report(1, "w", 2);  // not verbose: discarded
    EXPECT_FALSE(log.HasError());
    log.ReportText("e", 3);
    EXPECT_TRUE(log.HasError());
    // A later message of another level must not clear the error state.
    log.SetVerbose(true);
    log.ReportText("m", 1);
    EXPECT_TRUE(log.HasError());
}

// Print takes an indent depth, not a level, as its second argument, and stores at level 0. Each
// step adds two blanks, so depth 2 puts four before the text; a negative depth adds none.
TEST_F(LanguageDebugTest, PrintStoresIndentedDebugLineOnlyWhenVerbose)
{
    log.Print("语法分析后:", 2);
    EXPECT_TRUE(log.GetMessages().empty());

    log.SetVerbose(true);
    const std::vector<std::pair<int, std::string>> cases = {
        {2, "    语法分析后:"}, {0, "语法分析后:"}, {-3, "语法分析后:"}, {1, "  语法分析后:"}};
    for (const auto& c : cases)
        log.Print("语法分析后:", c.first);
    ASSERT_EQ(Stored(0).size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const CompileMessageInfo& info = Stored(0)[i];
        EXPECT_EQ(info.text, cases[i].second);
        EXPECT_EQ(info.msgCode, -1);
        EXPECT_EQ(info.rowNo, -1);
        EXPECT_EQ(info.pos, -1);
        EXPECT_EQ(info.codeDesc, "");
        EXPECT_TRUE(info.keywords.items.empty());
    }
}

// The mask starts at 254, with bit 0 clear, and level n owns bit n: switching on level 0 gives
// 255, switching off level 3 gives 254 - 8 = 246. Levels outside 0 to 3 leave it alone; 32 and 33
// matter because a shift by the full width of a 32-bit value is undefined.
TEST_F(LanguageDebugTest, SetLevelEnabledChangesOnlyLevelsZeroToThree)
{
    struct Case {
        int level;
        bool on;
        uint32_t mask;
    };
    const std::vector<Case> cases = {
        {0, true, 255},   {1, false, 252}, {3, false, 246},  {2, true, 254},   {-1, true, 254},
        {-1, false, 254}, {4, false, 254}, {32, false, 254}, {33, false, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.on);
        LanguageDebug fresh;
        EXPECT_EQ(fresh.GetLevelMask(), 254u);
        fresh.SetLevelEnabled(c.level, c.on);
        EXPECT_EQ(fresh.GetLevelMask(), c.mask);
    }
    // The mask does not decide what is stored.
    log.SetLevelEnabled(3, false);
    log.ReportText("e", 3);
    EXPECT_TRUE(log.HasError());
}

// With the default callback only errors are printed: a line with the row when it is 0 or more,
// then the text. A row of -1 drops the first line.
TEST(LanguageDebugConsole, PrintsErrorsWithTheirRowOnTheStandardConsole)
{
    struct Case {
        const char* name;
        bool verbose;
        std::function<void(LanguageDebug&)> report;
        bool colours;
        std::string output;
    };
    // The terminal sequences for red and for reset. Each line is wrapped on its own, with the line
    // break after the reset.
    const std::string red = "\x1b[31m";
    const std::string plain = "\x1b[0m";
    // The u8 literals fix the expected output as UTF-8, whatever encoding the plain literals are
    // compiled to.
    const std::vector<Case> cases = {
        {"error with a row", false, [](LanguageDebug& l) { l.ReportAt(106, 12, 3, "语法错误{誠}", 3); }, false,
         u8"m_nRowNo:12\n语法错误{誠}\n"},
        {"error without a row", false, [](LanguageDebug& l) { l.ReportAt(106, -1, 3, "语法错误", 3); }, false,
         u8"语法错误\n"},
        {"row 0 is a row", false, [](LanguageDebug& l) { l.ReportAt(106, 0, -1, "e", 3); }, false, "m_nRowNo:0\ne\n"},
        {"error on a terminal is red", false, [](LanguageDebug& l) { l.ReportAt(106, 12, 3, "e", 3); }, true,
         red + "m_nRowNo:12" + plain + "\n" + red + "e" + plain + "\n"},
        {"warning prints nothing, not even a colour", true, [](LanguageDebug& l) { l.Report(106, "w", 2); }, true, ""},
        {"discarded warning prints nothing", false, [](LanguageDebug& l) { l.Report(106, "w", 2); }, true, ""},
        {"debug line prints nothing", true, [](LanguageDebug& l) { l.Print("p", 1); }, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built before the log, so that the log is destroyed while the redirection still stands.
        ConsoleRedirect console(c.colours);
        LanguageDebug log;  // default callback
        log.SetVerbose(c.verbose);
        c.report(log);
        EXPECT_EQ(console.Text(), c.output);
        // The colour has to be put back after every report, or later output would inherit it.
        EXPECT_EQ(platform::Console::Standard().Colour(), platform::ConsolePlainColour);
    }
}

// The colour is set before the callback runs and put back afterwards. Level 2 gives colour 2,
// level 3 gives 4, and the others tried here give 7.
TEST(LanguageDebugConsole, ColoursWhatTheCallbackPrintsByLevel)
{
    // Static, so that the lambda can use it without a capture; cleared because it keeps its
    // content if the test is repeated in one process.
    static std::vector<int> colours;
    colours.clear();
    LanguageDebug log;
    log.SetVerbose(true);
    log.SetOutputCallback([](CompileMessageInfo, int) { colours.push_back(platform::Console::Standard().Colour()); });
    for (int level : {0, 1, 2, 3, 9})
        log.ReportText("x", level);
    EXPECT_EQ(colours, (std::vector<int>{7, 7, 2, 4, 7}));
    EXPECT_EQ(platform::Console::Standard().Colour(), platform::ConsolePlainColour);
}

// The bytes are taken in little-endian order and reversed for the big-endian form: 01 02 prints as
// 0x01 02 and 0x02 01. With the big-endian flag only the reversed form is printed. The 0x stands
// once, before the first byte, and is left out when there are no bytes.
TEST(LanguageDebugFormat, FormatsFieldValueAndBytes)
{
    BasicData code;
    code.SetUInt16(64);
    BasicData key("变量{誠}");
    struct Case {
        const char* name;
        // A reference, so code and key above must outlive the table.
        const BasicData& value;
        std::vector<unsigned char> bytes;
        bool bigEndian;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"数据类型", code, {0x01, 0x02}, false, "数据类型 64，字节流-小端模式，小端编码0x01 02，大端编码0x02 01"},
        {"数据类型", code, {0x01, 0x02}, true, "数据类型 64，字节流-大端模式大端编码0x02 01"},
        {"变量key",
         key,
         {0xA2, 0x6B, 0x31},
         false,
         "变量key 变量{誠}，字节流-小端模式，小端编码0xA2 6B 31，大端编码0x31 6B A2"},
        {"空", code, {}, false, "空 64，字节流-小端模式，小端编码，大端编码"},
        {"空", code, {}, true, "空 64，字节流-大端模式大端编码"},
        {"", code, {0xff}, true, " 64，字节流-大端模式大端编码0xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LanguageDebug::FormatFieldBytes(c.name, c.value, c.bytes, c.bigEndian), c.text);
    }
    EXPECT_EQ(LanguageDebug::FormatFieldValue("数据类型", code), "数据类型 64");
}

}  // namespace
