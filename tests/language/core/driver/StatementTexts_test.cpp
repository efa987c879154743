#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ProjectFiles.h"
#include "driver/Exports.h"
#include "language/core/driver/CompileResult.h"

// Texts are data: the full-width marks of a statement fold to ASCII outside
// its texts only, in a delayed statement as in any other.

namespace {

// Each statement of the example state machine that holds `part`, written as
// `text`, compiles to the same file as when written as `ascii`.
TEST(StatementTexts, FullWidthMarksOutsideTextsMakeTheSameFileAsTheirAsciiForms)
{
    const struct {
        const char* part;
        std::string text;
        std::string ascii;
    } pairs[] = {
        {u8"前门被打开", u8"frontDoor.state==open,homeMode==away@Notify(“前门被打开”)",
         u8"frontDoor.state==open,homeMode==away@Notify(\\\"前门被打开\\\")"},
        {u8"前门被打开", u8"frontDoor.state＝＝open，homeMode＝＝away＠Notify（\\\"前门，被打开！\\\"）",
         u8"frontDoor.state==open,homeMode==away@Notify(\\\"前门，被打开！\\\")"},
        {u8"延时10秒后", u8"hallSensor.motion＝＝0＠延时10秒后（1，“livingLight.switch＝0”）",
         u8"hallSensor.motion==0@延时10秒后(1,\\\"livingLight.switch=0\\\")"},
        {u8"延时10秒后",
         u8"hallSensor.motion==0@延时10秒后(1,\\\"livingLight.switch＝0；Notify(\\\\\\\"开，关\\\\\\\")\\\")",
         u8"hallSensor.motion==0@延时10秒后(1,\\\"livingLight.switch=0;Notify(\\\\\\\"开，关\\\\\\\")\\\")"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.text);
        const Result written = CompileResult(Restated(ExampleProject(), pair.text, pair.part));
        const Result ascii = CompileResult(Restated(ExampleProject(), pair.ascii, pair.part));
        EXPECT_TRUE(written.codes.empty()) << (written.texts.empty() ? "" : written.texts[0]);
        EXPECT_TRUE(ascii.codes.empty());
        EXPECT_FALSE(written.file.empty());
        EXPECT_EQ(written.file, ascii.file);
    }
}

// A number is read by its value wherever it stands: zeros in front of it
// change nothing, for a named value, a bool, a range and an argument alike.
TEST(StatementTexts, NumbersWithLeadingZerosMakeTheSameFileAsWithout)
{
    const struct {
        const char* part;
        const char* zeros;
        const char* plain;
    } pairs[] = {
        {u8"前门被打开", u8"frontDoor.state==01,homeMode==02@Notify(\\\"前门被打开\\\")",
         u8"frontDoor.state==1,homeMode==2@Notify(\\\"前门被打开\\\")"},
        {"bedroomLight.switch=0;livingLight", "hallSensor.motion==01@livingLight.switch=00",
         "hallSensor.motion==1@livingLight.switch=0"},
        {"humidity", "hallSensor.reading.humidity>080@Beep(03)", "hallSensor.reading.humidity>80@Beep(3)"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.zeros);
        const Result zeros = CompileResult(Restated(ExampleProject(), pair.zeros, pair.part));
        const Result plain = CompileResult(Restated(ExampleProject(), pair.plain, pair.part));
        EXPECT_TRUE(zeros.codes.empty()) << (zeros.texts.empty() ? "" : zeros.texts[0]);
        EXPECT_TRUE(plain.codes.empty()) << (plain.texts.empty() ? "" : plain.texts[0]);
        EXPECT_FALSE(zeros.file.empty());
        EXPECT_EQ(zeros.file, plain.file);
    }
}

// A curly quote inside a text ends nothing: the text reaches the file, and
// differs from the statement its marks would make if they were read as code.
TEST(StatementTexts, CurlyQuotesInsideATextStayCharactersOfIt)
{
    const std::string inText = u8"frontDoor.state==open,homeMode==away@Notify(\\\"x“),Notify(“1\\\")";
    const std::string asCode = u8"frontDoor.state==open,homeMode==away@Notify(\\\"x\\\"),Notify(\\\"1\\\")";
    const Result text = CompileResult(Restated(ExampleProject(), inText, u8"前门被打开"));
    const Result code = CompileResult(Restated(ExampleProject(), asCode, u8"前门被打开"));
    EXPECT_TRUE(text.codes.empty());
    EXPECT_TRUE(code.codes.empty());
    EXPECT_NE(text.file, code.file);
}

// Only a quoted text is read as a delayed statement: a word, a constant or a
// call in its place is refused, by name, before anything is packed.
TEST(StatementTexts, DelayArgumentsThatAreNoTextsAreRefusedByName)
{
    const struct {
        std::string statement;
        std::string named;
    } cases[] = {
        {"hallSensor.motion==0@Delay(1,10,true,\\\"livingLight.switch=0\\\",\\\"\\\")", "{true}"},
        {"hallSensor.motion==0@Delay(1,10,\\\"\\\",nightBrightness,\\\"\\\")", "{nightBrightness}"},
        {"hallSensor.motion==0@Delay(1,10,\\\"\\\",\\\"livingLight.switch=0\\\",livingLight.switch)",
         "{livingLight.switch}"},
        {u8"hallSensor.motion==0@延时10秒后(1,\\\"Delay(2,5,1,\\\\\\\"Beep(1)\\\\\\\",\\\\\\\"\\\\\\\")\\\")", "{1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const Result result = CompileResult(Restated(ExampleProject(), c.statement, u8"延时10秒后"));
        ASSERT_EQ(result.codes, std::vector<int>{5820});
        EXPECT_NE(result.texts[0].find(c.named), std::string::npos) << result.texts[0];
        EXPECT_TRUE(result.file.empty());
    }
}

// A delay phrase or a day of the year inside a text belongs to the text: a
// misspelt call whose text holds one is an unknown word by the name written,
// and a delay inside a delay whose Delay the project lacks names the missing
// function, as an outer one does.
TEST(StatementTexts, PhrasesInsideTheTextOfAnUnknownWordLeaveItUnknown)
{
    const struct {
        std::string statement;
        const char* named;
        bool withoutDelay;
    } cases[] = {
        {u8"hallSensor.motion==0@Notfy(\\\"请延时5秒后再来\\\")", u8"Notfy(\"请延时5秒后再来\")", false},
        {u8"hallSensor.motion==0@Notfy(\\\"延时5秒后(1,\\\\\\\"x\\\\\\\")\\\")", u8"Notfy(\"延时5秒后", false},
        {u8"hallSensor.motion==0@Notfy(\\\"阴历8月15日\\\")", u8"Notfy(\"阴历8月15日\")", false},
        {u8"hallSensor.motion==0@Notfy(\\\"阳历1月1日\\\")", u8"Notfy(\"阳历1月1日\")", false},
        {u8"hallSensor.motion==0@延时10秒后(1,\\\"延时20秒后(2,\\\\\\\"livingLight.switch=0\\\\\\\")\\\")", u8"{Delay}",
         true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.statement);
        std::string project = Restated(ExampleProject(), test.statement, u8"延时10秒后");
        if (test.withoutDelay)
            project.replace(project.find("\"fullName\": \"Delay\""), 19, "\"fullName\": \"Later\"");
        const Result result = CompileResult(project);
        ASSERT_EQ(result.codes, std::vector<int>{5570}) << (result.texts.empty() ? "" : result.texts[0]);
        EXPECT_NE(result.texts[0].find(test.named), std::string::npos) << result.texts[0];
        EXPECT_TRUE(result.file.empty());
    }
}

// The same phrases in the text of a known call are its text.
TEST(StatementTexts, PhrasesInsideTheTextOfACallReachTheFileAsText)
{
    for (const std::string text : {u8"请延时5秒后再来", u8"阴历8月15日", u8"阳历1月1日"}) {
        SCOPED_TRACE(text);
        const Result result = CompileResult(
            Restated(ExampleProject(), u8"hallSensor.motion==0@Notify(\\\"" + text + "\\\")", u8"延时10秒后"));
        EXPECT_TRUE(result.codes.empty()) << (result.texts.empty() ? "" : result.texts[0]);
        EXPECT_FALSE(result.file.empty());
    }
}

// The ASCII blanks around a statement are dropped when it is read: a message
// counts its position from the first character after them. A full-width
// blank is a character of the statement (read as an ASCII one once the
// blanks are dropped) and counts. The statement compiles as it does without
// them.
TEST(StatementTexts, BlanksBeforeAStatementAreDroppedBeforePositionsCount)
{
    const struct {
        std::string blanks;
        int position;
    } cases[] = {{"", 30}, {"  ", 30}, {u8"　 ", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.blanks + "]");
        const Result wrong = CompileResult(
            Restated(ExampleProject(), c.blanks + u8"hallSensor.motion==0@homeMode=awy", u8"延时10秒后"));
        EXPECT_EQ(wrong.codes, std::vector<int>{5411});
        EXPECT_EQ(wrong.positions, std::vector<int>{c.position});
    }
    const std::string statement = u8"hallSensor.motion==0@livingLight.switch=0";
    const Result plain = CompileResult(Restated(ExampleProject(), statement, u8"延时10秒后"));
    const Result blank = CompileResult(Restated(ExampleProject(), "  " + statement, u8"延时10秒后"));
    EXPECT_TRUE(plain.codes.empty());
    EXPECT_FALSE(plain.file.empty());
    EXPECT_EQ(blank.file, plain.file);
}

}  // namespace
