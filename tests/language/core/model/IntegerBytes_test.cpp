/*
 * Checks how an unsigned integer is cut to a bit width and laid out as bytes in either order, and
 * how many bytes an entry length takes. The widths and lengths sit on both sides of the limits
 * where a result changes.
 */
#include "model/IntegerBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Bytes = std::vector<unsigned char>;

TEST(IntegerBytes, LittleAndBigEndianByWidth)
{
    struct Case {
        uint32_t value;
        uint8_t width;
        Bytes littleEndian;
    };
    // Bits above the width are dropped: 0xFFFFF at 12 bits is 0xFFF, so FF 0F; 0xDEADBEEF at 31
    // bits loses its top bit, so DE becomes 5E. Width 0 gives no bytes.
    const Case cases[] = {
        {0x12345, 0, {}},
        {0x1FF, 8, {0xFF}},
        {0x12345, 24, {0x45, 0x23, 0x01}},
        {0xFFFFF, 12, {0xFF, 0x0F}},
        {0x1, 1, {0x01}},
        {0x2, 1, {0x00}},
        {0xDEADBEEF, 32, {0xEF, 0xBE, 0xAD, 0xDE}},
        {0xDEADBEEF, 31, {0xEF, 0xBE, 0xAD, 0x5E}},
        {0x1234, 16, {0x34, 0x12}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.littleEndian, UInteToByte(c.value, c.width)) << int(c.width);
        // The big-endian result must be the exact reverse, part bytes included.
        const Bytes bigEndian(c.littleEndian.rbegin(), c.littleEndian.rend());
        EXPECT_EQ(bigEndian, UInteToByteBigEndian(c.value, c.width)) << int(c.width);
    }
    EXPECT_EQ((Bytes{0x01, 0x23, 0x45}), UInteToByteBigEndian(0x12345, 24));
}

TEST(IntegerBytes, WidthAbove32Throws)
{
    for (uint8_t width : {uint8_t{33}, uint8_t{64}, uint8_t{255}}) {
        try {
            UInteToByte(1, width);
            ADD_FAILURE() << int(width);
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ("UInteToByte", error.what());
        }
        EXPECT_THROW(UInteToByteBigEndian(1, width), std::out_of_range);
    }
}

// The count grows at each power of 256, and length 0 takes no byte at all.
TEST(IntegerBytes, BytesOfEntryLen)
{
    const struct {
        uint32_t length;
        uint8_t bytes;
    } cases[] = {
        {0, 0}, {1, 1}, {255, 1}, {256, 2}, {65535, 2}, {65536, 3}, {16777215, 3}, {16777216, 4}, {0xFFFFFFFF, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bytes, BytesOfEntryLen(c.length)) << c.length;
    }
}
