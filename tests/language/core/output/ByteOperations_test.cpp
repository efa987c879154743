/*
 * Checks the CRC, big-endian and byte-vector helpers against fixed values, each test on its own.
 * Ascii turns text into the byte vectors that the CRC cases feed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/ByteOperations.h"

namespace {

std::vector<unsigned char> Ascii(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST(ByteOperations, Crc16IsXmodem)
{
    EXPECT_EQ(CalcCrc16(Ascii("abc"), 3), 0x9DD6);
    EXPECT_EQ(CalcCrc16(Ascii("123456789"), 9), 0x31C3);
    // XMODEM starts from zero, so a range without bytes yields 0.
    EXPECT_EQ(CalcCrc16({}, 0), 0);
    // Only the first count bytes; never past the end.
    EXPECT_EQ(CalcCrc16(Ascii("abcdef"), 3), 0x9DD6);
    EXPECT_EQ(CalcCrc16(Ascii("abc"), 10), 0x9DD6);
    EXPECT_EQ(CalcCrc16(Ascii("abc"), 0), 0);
    // From an index on, as a file's check covers all but its own two bytes.
    EXPECT_EQ(CalcCrc16(Ascii("zzabc"), 3, 2), 0x9DD6);
    // Index 2 leaves nine bytes, so the count of 100 is cut to 9 and the result is that of
    // "123456789".
    EXPECT_EQ(CalcCrc16(Ascii("zz123456789"), 100, 2), 0x31C3);
    EXPECT_EQ(CalcCrc16(Ascii("zzabcdef"), 3, 2), 0x9DD6);
    // A start at the end or past it leaves nothing to sum.
    EXPECT_EQ(CalcCrc16(Ascii("ab"), 1, 2), 0);
    EXPECT_EQ(CalcCrc16(Ascii("ab"), 1, 5), 0);
}

TEST(ByteOperations, BigEndianPutsTheMostSignificantByteFirst)
{
    EXPECT_EQ(BigEndian32(0x01020304), (std::vector<unsigned char>{1, 2, 3, 4}));
    EXPECT_EQ(BigEndian32(0xFFFFFFFF), (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(BigEndian16(0x0102), (std::vector<unsigned char>{1, 2}));
}

TEST(ByteOperations, AppendsAndComparesBytes)
{
    std::vector<unsigned char> target = {1, 2};
    AppendBytes(target, {3});
    // Source and target are one vector, so exactly the three bytes present before the call must be
    // copied.
    AppendBytes(target, target);
    EXPECT_EQ(target, (std::vector<unsigned char>{1, 2, 3, 1, 2, 3}));
    AppendBytes(target, {});
    EXPECT_EQ(target.size(), 6u);
    // A target that must grow to take itself.
    target.shrink_to_fit();
    // Growing may move the storage, which would invalidate iterators taken from the source
    // beforehand.
    AppendBytes(target, target);
    EXPECT_EQ(target, (std::vector<unsigned char>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));

    EXPECT_TRUE(EqualBytes({}, {}));
    EXPECT_TRUE(EqualBytes({1, 2}, {1, 2}));
    EXPECT_FALSE(EqualBytes({1, 2}, {1}));
    EXPECT_FALSE(EqualBytes({1, 2}, {2, 1}));
}

}  // namespace
