/*
 * Checks the texts that MakeFileCommon logs and the checksum it puts into a file, reading the
 * lines back from the debug object of the Data it was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "output/MakeFileCommon.h"
#include "store/Data.h"

namespace {

// A field line lists the field's bytes after "大端编码" in the order the file
// holds them.
TEST(MakeFileCommon, WritesDebugLinesAndBigEndianFieldTexts)
{
    Data data;
    data.GetLanguageDebug()->SetOutputCallback(nullptr);
    data.GetLanguageDebug()->SetVerbose(true);
    MakeFileCommon common(&data);
    common.WriteLog("文件头");
    EXPECT_EQ(TextsAt(*data.GetLanguageDebug(), DebugLevel), (std::vector<std::string>{"文件头"}));

    BasicData value;
    value.SetUInt16(258);
    // 258 is 1 * 256 + 2, hence the bytes 01 02; only the first byte carries the 0x prefix.
    EXPECT_EQ(common.GetFieldDebugText("长度", &value, {0x01, 0x02}), "长度 258，字节流-大端模式大端编码0x01 02");
    // A null value leaves the place after the name blank, and an empty byte list drops the 0x too.
    EXPECT_EQ(common.GetFieldDebugText("空", nullptr, {}), "空 ，字节流-大端模式大端编码");
}

// The check of both containers: CRC-16/XMODEM of "abc" is 0x9DD6.
TEST(MakeFileCommon, SealsTheFileWithItsCrcAndListsBigEndianFields)
{
    Data data;
    data.GetLanguageDebug()->SetOutputCallback(nullptr);
    data.GetLanguageDebug()->SetVerbose(true);
    MakeFileCommon common(&data);
    // The first two bytes are room for the checksum: they are overwritten and not summed, so their
    // 0xEE must not affect the result.
    std::vector<unsigned char> file = {0xEE, 0xEE, 'a', 'b', 'c'};
    common.SealWithCrc(file);
    EXPECT_EQ(file, (std::vector<unsigned char>{0x9D, 0xD6, 'a', 'b', 'c'}));
    common.WriteField32("长度", 258);
    common.WriteField16("个数", 258);
    // Sealing logs a line of its own, ahead of the two fields: 0x9DD6 is 157 * 256 + 214 = 40406.
    // The same 258 fills four bytes or two, depending on the field width.
    EXPECT_EQ(TextsAt(*data.GetLanguageDebug(), DebugLevel),
              (std::vector<std::string>{"校验码 40406，字节流-大端模式大端编码0x9D D6",
                                        "长度 258，字节流-大端模式大端编码0x00 00 01 02",
                                        "个数 258，字节流-大端模式大端编码0x01 02"}));
}

}  // namespace
