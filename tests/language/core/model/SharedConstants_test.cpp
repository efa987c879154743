/*
 * Pins the shared constant tables and texts, some at compile time and the rest at run time. It
 * checks that ids used as array indexes reach the right names, that Chinese texts are stored as
 * GBK bytes, and that the default key has the expected form.
 */
#include "model/SharedConstants.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

// Constant initialisation, checked by the compiler: no initialiser order can
// observe these texts unset.
static_assert(std::string_view(DataTypeNames[0]) == "unknow");
static_assert(std::string_view(DataTypeNames[15]) == "array");
static_assert(std::string_view(LogLevelNames[3]) == "error");
static_assert(std::string_view(CoreVersion) == "3.0.3.27");
static_assert(std::string_view(ConfigKeys::CompilerSysFileVersion) == "CompilerSysFileVersion");

TEST(SharedConstants, ArraysHaveAnEntryForEveryId)
{
    // Fatal, because the next line reads index 16, which exists only if the size is right.
    ASSERT_EQ(17u, std::size(DataTypeNames));
    EXPECT_STREQ("", DataTypeNames[16]);
    EXPECT_STREQ("time32", DataTypeNames[13]);
    ASSERT_EQ(4u, std::size(LogLevelNames));
    EXPECT_STREQ("debug", LogLevelNames[0]);
    ASSERT_EQ(5u, std::size(LogicTypeNames));
    EXPECT_STREQ("", LogicTypeNames[0]);
}

TEST(SharedConstants, ChineseTextsAreGbk)
{
    // "类表" and "状态逻辑类型" as the ANSI code page spells them.
    EXPECT_EQ(std::string("\xC0\xE0\xB1\xED"), TableNames::Class);
    // Each character takes two bytes in GBK, so the six characters make twelve.
    EXPECT_EQ(std::string("\xD7\xB4\xCC\xAC\xC2\xDF\xBC\xAD\xC0\xE0\xD0\xCD"), LogicTypeNames[1]);
}

TEST(SharedConstants, DefaultKeyIsSixteenBytesOfHex)
{
    const std::string key = DefaultEncryptionKey;
    ASSERT_EQ(32u, key.size());
    for (char c : key) {
        // The cast is needed because isxdigit is undefined for a negative char.
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << c;
    }
}
