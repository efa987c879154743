/*
 * Packs a run of values, decodes the joined bytes with Python's msgpack module and compares the
 * printed JSON lines with the expected text. BasicData values come first, each appended through
 * Append, followed by items written directly with MsgPackWriter. All items share one byte stream,
 * so a wrong length in one of them would upset the reading of those after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "MsgPackDecoder.h"
#include "model/BasicData.h"
#include "model/MsgPackWriter.h"

namespace {

// ToBytes hands over both the struct and its data array, so the bytes are copied first and then
// both are freed, the array before the struct that points to it.
void Append(std::vector<unsigned char>& bytes, const BasicData& value)
{
    PackedBytes* packed = value.ToBytes();
    bytes.insert(bytes.end(), packed->data, packed->data + packed->size);
    delete[] packed->data;
    delete packed;
}

TEST(MsgPackDecoder, AnIndependentDecoderReadsWhatWeWrite)
{
    if (!msgpack_decoder::Available())
        GTEST_SKIP() << "/usr/bin/python3 with its msgpack module is not installed";

    std::vector<unsigned char> bytes;
    BasicData value;
    value.SetBool(true);
    Append(bytes, value);
    value.SetInt8(-5);
    Append(bytes, value);
    value.SetUInt8(200);
    Append(bytes, value);
    value.SetInt16(-300);
    Append(bytes, value);
    value.SetUInt16(40000);
    Append(bytes, value);
    value.SetInt32(-70000);
    Append(bytes, value);
    value.SetUInt32(4000000000u);
    Append(bytes, value);
    value.SetInt64(-(int64_t{1} << 40));
    Append(bytes, value);
    value.SetUInt64(std::numeric_limits<uint64_t>::max());
    Append(bytes, value);
    value.SetFloat(1.5f);
    Append(bytes, value);
    // The expected line is 0.10000000149011612, the value of 0.1 at 32-bit float precision, so a
    // double does not keep its full precision here.
    value.SetDouble(0.1);
    Append(bytes, value);
    value.SetTime32(86399);
    Append(bytes, value);
    value.SetString("誠淺\x80"
                    "a");
    Append(bytes, value);
    value.SetString(std::string(300, '\x80'));
    Append(bytes, value);
    value.SetArray({1, 200, 255});
    Append(bytes, value);

    const std::string text40(40, 'b');
    const std::string text70000(70000, 'd');
    // No overflow handler is set below, so the buffer must hold everything: 70000 bytes for the
    // longest text and 1024 for the rest.
    std::vector<unsigned char> buffer(1024 + text70000.size());
    MsgPackWriter writer = MsgPackWriter::Over(buffer.data(), buffer.size());
    writer.PackSigned(std::numeric_limits<int64_t>::min());
    writer.PackSigned(-33);
    writer.PackSigned(-32769);
    writer.PackUnsigned(65536);
    writer.PackString(text40.data(), 40);
    // From here a 40-byte text gets a two-byte length instead of a one-byte one; both forms must
    // decode to the same text.
    writer.beCompatible = true;
    writer.PackString(text40.data(), 40);
    writer.PackString(text70000.data(), 70000);
    writer.PackArraySize(16);
    for (int i = -8; i < 8; ++i)
        writer.PackSigned(i * 1000);
    writer.InsertRaw("\xC3", 1);
    ASSERT_EQ(writer.returnCode, 0);
    bytes.insert(bytes.end(), writer.start, writer.current);
    // A nil last: it comes out as such only when every length before it was right.
    bytes.push_back(0xC0);

    EXPECT_EQ(msgpack_decoder::Decode(bytes),
              "1\n-5\n200\n-300\n40000\n-70000\n4000000000\n-1099511627776\n18446744073709551615\n"
              "1.5\n0.10000000149011612\n86399\n\"\\u8aa0\\u6dfa\\u20aca\"\n\"\\u20ac*300\"\n[1, 200, 255]\n"
              "-9223372036854775808\n-33\n-32769\n65536\n\"b*40\"\n\"b*40\"\n\"d*70000\"\n"
              "[-8000, -7000, -6000, -5000, -4000, -3000, -2000, -1000, 0, 1000, 2000, 3000, 4000, 5000, "
              "6000, 7000]\ntrue\nnull\n");
}

}  // namespace
