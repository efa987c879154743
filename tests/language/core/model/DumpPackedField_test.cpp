/*
 * Checks the debug line that shows a packed field as its value followed by its bytes in both
 * orders. The fixture packs two numbers into one buffer and remembers where the second begins, and
 * the dump prints the bytes from a given start up to the writer's current end. Output is expected
 * only from a LanguageDebug that has been set to verbose.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BasicData.h"
#include "model/DumpPackedField.h"
#include "model/LanguageDebug.h"
#include "model/MsgPackWriter.h"

namespace {

// A log of another make: the dump must not touch it.
class OtherLog : public ILanguageDebug {
public:
    // No expectations are set on these methods, so under the StrictMock used below a call to one
    // of them fails the test.
    MOCK_METHOD(bool, HasError, (), (const, override));
    MOCK_METHOD(void, SetLevelEnabled, (int, bool), (override));
    MOCK_METHOD(void, Print, (const std::string&, int), (override));
    MOCK_METHOD(void, ReportWithCode, (int, int, int, const std::string&, const std::string&, const KeywordMap&, int),
                (override));
    MOCK_METHOD(void, ReportAtWithKeywords, (int, int, int, const std::string&, const KeywordMap&, int), (override));
    MOCK_METHOD(void, ReportAt, (int, int, int, const std::string&, int), (override));
    MOCK_METHOD(void, ReportWithKeywords, (int, const std::string&, const KeywordMap&, int), (override));
    MOCK_METHOD(void, Report, (int, const std::string&, int), (override));
    MOCK_METHOD(void, ReportText, (const std::string&, int), (override));
};

// Leaves the buffer as 05 CD 01 2C: 5 takes one byte, so fieldStart is 1, and 300 takes a marker
// and two bytes. The value is set to the same 300 that was packed.
class DumpPackedFieldTest : public ::testing::Test {
protected:
    DumpPackedFieldTest()
    {
        log.SetOutputCallback(nullptr);
        writer = MsgPackWriter::Over(buffer, sizeof buffer);
        writer.PackUnsigned(5);  // an earlier field
        fieldStart = writer.Written();
        writer.PackUnsigned(300);
        value.SetUInt32(300);
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        // The level has no entry until something is logged at it, and at() would throw for a
        // missing key.
        if (log.GetMessages().count(0) != 0) {
            for (const CompileMessageInfo& info : log.GetMessages().at(0).items)
                lines.push_back(info.text);
        }
        return lines;
    }

    LanguageDebug log;
    unsigned char buffer[16] = {};
    MsgPackWriter writer;
    std::size_t fieldStart = 0;
    BasicData value;
};

TEST_F(DumpPackedFieldTest, PrintsTheFieldsBytesWhenVerbose)
{
    log.SetVerbose(true);
    // The last argument is the depth, printed as two blanks per step. The second call starts at 0
    // and so includes the earlier field, and the third starts at the writer's end and prints no
    // bytes.
    DumpPackedField(&log, buffer, writer, fieldStart, "变量ID", value, 1);
    DumpPackedField(&log, buffer, writer, 0, "全部", value, 2);
    DumpPackedField(&log, buffer, writer, writer.Written(), "无", value, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "  变量ID 300，字节流-小端模式，小端编码0xCD 01 2C，大端编码0x2C 01 CD",
                           "    全部 300，字节流-小端模式，小端编码0x05 CD 01 2C，大端编码0x2C 01 CD 05",
                           "无 300，字节流-小端模式，小端编码，大端编码",
                       }));
}

TEST_F(DumpPackedFieldTest, DoesNothingUnlessTheLogIsAVerboseLanguageDebug)
{
    DumpPackedField(&log, buffer, writer, fieldStart, "变量ID", value, 1);
    EXPECT_TRUE(log.GetMessages().empty());

    // A null log must be accepted without a crash.
    DumpPackedField(nullptr, buffer, writer, fieldStart, "变量ID", value, 1);

    ::testing::StrictMock<OtherLog> other;
    DumpPackedField(&other, buffer, writer, fieldStart, "变量ID", value, 1);
}

}  // namespace
