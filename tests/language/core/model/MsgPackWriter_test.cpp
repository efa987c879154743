/*
 * Checks MsgPackWriter byte by byte: the form chosen for each value, the size announced by the
 * matching size function, and what happens when the buffer is too small. A table of pack calls is
 * run against a roomy buffer, while string headers are tested separately because they depend on
 * beCompatible. The last tests follow the failure path, where the writer either refuses an item or
 * asks its overflowHandler for room and then checks again. The handlers report what they were
 * asked for through the shared neededSeen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/MsgPackWriter.h"

namespace {

// Gives upper-case pairs separated by single blanks, so {0xCD, 0x01} becomes "CD 01"; no bytes
// give an empty text. Four chars are enough for a blank, two digits and the terminating zero.
std::string Hex(const unsigned char* bytes, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += digits;
    }
    return text;
}

// One pack call with its expected outcome. The call is stored as a function so that items of
// different kinds can run through the same loop.
struct PackCase {
    const char* name;
    std::function<void(MsgPackWriter&)> pack;
    std::size_t size;  // what the matching *Size function answers
    std::string bytes;
};

// The helper lambdas use one value for both the pack call and the size function, so the two cannot
// drift apart within a row. The values sit on both sides of each change of form: 127 still fits in
// one byte, while 128 needs the prefix CC and a second byte.
std::vector<PackCase> PackCases()
{
    auto unsignedCase = [](uint64_t value, const char* bytes) {
        return PackCase{"PackUnsigned", [value](MsgPackWriter& w) { w.PackUnsigned(value); },
                        MsgPackWriter::UnsignedSize(value), bytes};
    };
    // Values from zero up are expected in the unsigned forms, so 200 gives CC C8 just as
    // PackUnsigned would. Negative ones use two's complement, high byte first: -129 is 65536 - 129
    // = 65407, or FF 7F, after the prefix D1.
    auto signedCase = [](int64_t value, const char* bytes) {
        return PackCase{"PackSigned", [value](MsgPackWriter& w) { w.PackSigned(value); },
                        MsgPackWriter::SignedSize(value), bytes};
    };
    auto arrayCase = [](uint32_t count, const char* bytes) {
        return PackCase{"PackArraySize", [count](MsgPackWriter& w) { w.PackArraySize(count); },
                        MsgPackWriter::ArraySizeSize(count), bytes};
    };
    // FloatSize is a constant rather than a function, since a float takes the prefix CA and four
    // bytes whatever its value. The -0.0f row shows that the sign bit survives.
    auto floatCase = [](float value, const char* bytes) {
        return PackCase{"PackFloat", [value](MsgPackWriter& w) { w.PackFloat(value); }, MsgPackWriter::FloatSize,
                        bytes};
    };
    return {
        unsignedCase(0, "00"),
        unsignedCase(127, "7F"),
        unsignedCase(128, "CC 80"),
        unsignedCase(255, "CC FF"),
        unsignedCase(256, "CD 01 00"),
        unsignedCase(65535, "CD FF FF"),
        unsignedCase(65536, "CE 00 01 00 00"),
        unsignedCase(4294967295u, "CE FF FF FF FF"),
        unsignedCase(4294967296u, "CF 00 00 00 01 00 00 00 00"),
        unsignedCase(std::numeric_limits<uint64_t>::max(), "CF FF FF FF FF FF FF FF FF"),
        signedCase(0, "00"),
        signedCase(127, "7F"),
        signedCase(128, "CC 80"),
        signedCase(200, "CC C8"),
        signedCase(int64_t{1} << 40, "CF 00 00 01 00 00 00 00 00"),
        signedCase(-1, "FF"),
        signedCase(-32, "E0"),
        signedCase(-33, "D0 DF"),
        signedCase(-128, "D0 80"),
        signedCase(-129, "D1 FF 7F"),
        signedCase(-32768, "D1 80 00"),
        signedCase(-32769, "D2 FF FF 7F FF"),
        signedCase(std::numeric_limits<int32_t>::min(), "D2 80 00 00 00"),
        signedCase(int64_t{std::numeric_limits<int32_t>::min()} - 1, "D3 FF FF FF FF 7F FF FF FF"),
        signedCase(std::numeric_limits<int64_t>::min(), "D3 80 00 00 00 00 00 00 00"),
        floatCase(1.5f, "CA 3F C0 00 00"),
        floatCase(0.1f, "CA 3D CC CC CD"),
        floatCase(-0.0f, "CA 80 00 00 00"),
        arrayCase(0, "90"),
        arrayCase(15, "9F"),
        arrayCase(16, "DC 00 10"),
        arrayCase(65535, "DC FF FF"),
        arrayCase(65536, "DD 00 01 00 00"),
        {"PackString empty", [](MsgPackWriter& w) { w.PackString(nullptr, 0); }, MsgPackWriter::StringSize(0, false),
         "A0"},
        {"PackString", [](MsgPackWriter& w) { w.PackString("ab\0", 3); }, MsgPackWriter::StringSize(3, false),
         "A3 61 62 00"},
        {"InsertRaw", [](MsgPackWriter& w) { w.InsertRaw("\xC3\x01", 2); }, 2, "C3 01"},
    };
}

TEST(MsgPackWriter, WritesEachItemInItsSmallestForm)
{
    for (const PackCase& c : PackCases()) {
        SCOPED_TRACE(std::string(c.name) + " " + c.bytes);
        // The longest item in the table takes 9 bytes, so no case here runs out of room.
        unsigned char buffer[16];
        MsgPackWriter writer = MsgPackWriter::Over(buffer, sizeof buffer);
        c.pack(writer);
        EXPECT_EQ(writer.returnCode, 0);
        EXPECT_EQ(Hex(buffer, writer.Written()), c.bytes);
        EXPECT_EQ(writer.Written(), c.size);
    }
}

// Without beCompatible, lengths 32 to 255 use the prefix D9 and one length byte. With it that form
// is skipped and DA with two length bytes is used, so 32 becomes DA 00 20 instead of D9 20. Above
// 65535 the flag makes no difference.
TEST(MsgPackWriter, StringHeadersByLengthAndCompatibility)
{
    struct Case {
        uint32_t length;
        bool beCompatible;
        std::string header;
    };
    const Case cases[] = {
        {31, false, "BF"},
        {32, false, "D9 20"},
        {32, true, "DA 00 20"},
        {255, false, "D9 FF"},
        {255, true, "DA 00 FF"},
        {256, false, "DA 01 00"},
        {65535, false, "DA FF FF"},
        {65536, false, "DB 00 01 00 00"},
        {70000, true, "DB 00 01 11 70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const std::size_t size = MsgPackWriter::StringSize(c.length, c.beCompatible);
        // The buffer has exactly the announced size, so an answer that is too small shows up as a
        // failed write and one that is too large as a mismatch with Written().
        std::vector<unsigned char> buffer(size);
        MsgPackWriter writer = MsgPackWriter::Over(buffer.data(), buffer.size());
        writer.beCompatible = c.beCompatible;
        writer.PackString(text.data(), c.length);
        ASSERT_EQ(writer.returnCode, 0);
        ASSERT_EQ(writer.Written(), size);
        // What remains after the text is the header. For length 70000 that is 5 bytes: DB and then
        // 00 01 11 70, which is 70000 in hex.
        const std::size_t headerSize = size - c.length;
        EXPECT_EQ(Hex(buffer.data(), headerSize), c.header);
        EXPECT_EQ(std::string(buffer.begin() + headerSize, buffer.end()), text);
    }
}

TEST(MsgPackWriter, AnItemThatDoesNotFitIsNotWrittenAndSaysSo)
{
    // The writer is told of three bytes only; the fourth keeps its EE filler and would reveal a
    // write past the end.
    unsigned char buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    MsgPackWriter writer = MsgPackWriter::Over(buffer, 3);
    writer.PackUnsigned(65536);  // 5 bytes
    // Nothing of the refused item may be left behind: current has not moved and the first byte
    // still holds the filler.
    EXPECT_EQ(writer.returnCode, MsgPackWriter::NoRoom);
    EXPECT_EQ(writer.current, buffer);
    EXPECT_EQ(buffer[0], 0xEE);

    // A later item that fits is still written; the failure stays visible.
    writer.PackUnsigned(300);
    // 300 is 012C in hex, so the item takes exactly the three bytes available.
    EXPECT_EQ(Hex(buffer, 4), "CD 01 2C EE");
    EXPECT_EQ(writer.returnCode, MsgPackWriter::NoRoom);

    writer.PackString("ab", 2);  // one byte left: the header alone would fit, the item does not
    EXPECT_EQ(writer.Written(), 3u);
}

// Overflow handlers see the whole item's size.
std::vector<unsigned char> grown;
std::size_t neededSeen = 0;

// Moves the written bytes into a larger block and points the writer at it. All three pointers must
// be set anew, because after the swap the old storage belongs to the local vector and is freed on
// return. The result 0 tells the writer to go on.
int32_t Grow(MsgPackWriter* context, std::size_t needed)
{
    neededSeen = needed;
    const std::size_t used = context->Written();
    std::vector<unsigned char> bigger(used + needed);
    std::copy(context->start, context->current, bigger.begin());
    grown.swap(bigger);
    context->start = grown.data();
    context->current = grown.data() + used;
    context->end = grown.data() + grown.size();
    return 0;
}

// Leaves the buffer alone and fails with a code of its own, which must reach returnCode instead of
// NoRoom.
int32_t Refuse(MsgPackWriter*, std::size_t needed)
{
    neededSeen = needed;
    return -7;
}

int32_t Pretend(MsgPackWriter*, std::size_t) { return 0; }

TEST(MsgPackWriter, OverflowHandlerMakesRoomOrFails)
{
    // Two bytes hold the first item and leave one free. The string then needs 6 bytes, one for the
    // header and five for the text, so Grow is called and makes a block of 1 + 6 = 7 bytes.
    grown.assign(2, 0);
    MsgPackWriter writer = MsgPackWriter::Over(grown.data(), grown.size());
    writer.overflowHandler = Grow;
    writer.PackUnsigned(1);
    writer.PackString("hello", 5);
    EXPECT_EQ(neededSeen, 6u);
    EXPECT_EQ(writer.returnCode, 0);
    EXPECT_EQ(Hex(writer.start, writer.Written()), "01 A5 68 65 6C 6C 6F");

    unsigned char buffer[1];
    // With a size of 0 even the first byte has no room, so the handler is asked for all 5 bytes of
    // the float at once.
    MsgPackWriter refusing = MsgPackWriter::Over(buffer, 0);
    refusing.overflowHandler = Refuse;
    refusing.PackFloat(1.0f);
    EXPECT_EQ(neededSeen, 5u);
    EXPECT_EQ(refusing.returnCode, -7);
    EXPECT_EQ(refusing.Written(), 0u);

    // A handler that answers success without making room writes nothing.
    MsgPackWriter pretending = MsgPackWriter::Over(buffer, sizeof buffer);
    pretending.overflowHandler = Pretend;
    pretending.PackUnsigned(200);
    EXPECT_EQ(pretending.returnCode, MsgPackWriter::NoRoom);
    EXPECT_EQ(pretending.Written(), 0u);
}

}  // namespace
