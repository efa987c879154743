/*
 * Tests the packer that appends values to one row of bytes, in forms that follow MessagePack, and
 * traces each named field to a verbose log. A test creates a packer with a log, an initial room
 * and a trace depth, adds fields in order, and calls Finish last, which gives the row to the
 * caller or, after a failure, returns null and reports an error. The expected bytes and trace
 * lines pin the output exactly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Messages.h"
#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"

namespace {

// Takes ownership of the row and copies its bytes out before the owner frees it. A null row fails
// the test but yields an empty vector, so the caller's comparison still runs without touching
// null.
std::vector<unsigned char> Bytes(PackedBytes* packed)
{
    const OwnedPackedBytes owned(packed);
    EXPECT_NE(owned, nullptr);
    return owned == nullptr ? std::vector<unsigned char>()
                            : std::vector<unsigned char>(owned->data, owned->data + owned->size);
}

TEST(RowPacker, WritesEachValueInItsSmallestFormAndGrowsPastItsEstimate)
{
    QuietLog log;
    RowPacker packer(&log, 0, 1);
    // The values sit at the edges of the forms. -1 becomes the largest unsigned number, -33 is the
    // first negative number too small for a single byte, and 16 is the first array size that no
    // longer fits into the lead byte. With an initial room of 0, the 27 bytes of the result all
    // need growth.
    packer.Unsigned32("a", -1);
    packer.Unsigned64("b", -1);
    packer.Signed("c", -33, -33);
    packer.ArraySize("d", 16);
    packer.String("e", "中");
    EXPECT_TRUE(packer.Value("f", BasicData("x")));
    // A value without content returns false and adds nothing, yet does not mark the row as failed.
    EXPECT_FALSE(packer.Value("g", BasicData()));
    const PackedBytes nested{new unsigned char[2]{0x91, 0x01}, 2};
    packer.Insert(&nested);
    // Freed before Finish, so the two bytes at the end of the row must come from a copy that
    // Insert made.
    delete[] nested.data;
    EXPECT_FALSE(packer.Failed());
    EXPECT_EQ(
        Bytes(packer.Finish(MessageRow::InternalError, "x")),
        (std::vector<unsigned char>{0xce, 0xff, 0xff, 0xff, 0xff, 0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                    0xd0, 0xdf, 0xdc, 0x00, 0x10, 0xa3, 0xe4, 0xb8, 0xad, 0xa1, 'x',  0x91, 0x01}));
    EXPECT_FALSE(log.HasError());
}

TEST(RowPacker, ARowWithAFailedPartIsReportedNeverCutShort)
{
    // A pointer that is not null with size 0, so this case tests the size and the other one the
    // null pointer.
    const PackedBytes empty{new unsigned char[0], 0};
    for (const PackedBytes* nested : {static_cast<const PackedBytes*>(nullptr), &empty}) {
        QuietLog log;
        log.SetVerbose(true);
        RowPacker packer(&log, 16, 0);
        packer.Unsigned64("前", 1);
        packer.Insert(nested);
        packer.Unsigned64("后", 2);
        EXPECT_TRUE(packer.Failed());
        // The row and text passed to Finish are used only when the row has failed; they become the
        // logged error.
        EXPECT_EQ(packer.Finish(MessageRow::LogicDataPackFailed, "逻辑数据表打包失败！"), nullptr);
        ExpectOnlyError(log, {5685, "逻辑数据表打包失败！", {}});
        // The field after the failure is neither written nor traced.
        EXPECT_EQ(TextsAt(log, DebugLevel),
                  (std::vector<std::string>{"前 1，字节流-小端模式，小端编码0x01，大端编码0x01"}));
    }
    delete[] empty.data;
}

TEST(RowPacker, TracesEachFieldWithTheValueTheRowHolds)
{
    QuietLog log;
    log.SetVerbose(true);
    RowPacker packer(&log, 4, 2);
    // The trace prints the last argument, 0, while the row holds the one before it: -1 is packed
    // as 0xFF.
    packer.Signed("次态", -1, 0);
    packer.String("键", "k");
    packer.ArraySize("数", 1);
    EXPECT_TRUE(packer.Value("值", BasicData("v")));
    // The bytes are not compared here, but Bytes must still take the row so that it is freed.
    Bytes(packer.Finish(MessageRow::InternalError, "x"));
    // Each level of depth indents by two blanks, so depth 2 gives four. The big-endian text is the
    // field's whole byte sequence reversed, lead byte included: A1 6B becomes 6B A1.
    EXPECT_EQ(TextsAt(log, DebugLevel), (std::vector<std::string>{
                                            "    次态 0，字节流-小端模式，小端编码0xFF，大端编码0xFF",
                                            "    键 k，字节流-小端模式，小端编码0xA1 6B，大端编码0x6B A1",
                                            "    数 1，字节流-小端模式，小端编码0x91，大端编码0x91",
                                            "    值 v，字节流-小端模式，小端编码0xA1 76，大端编码0x76 A1",
                                        }));
}

TEST(RowPacker, TracesAGroupOfValuesAsOneField)
{
    QuietLog log;
    log.SetVerbose(true);
    RowPacker packer(&log, 0, 1);
    // Fields with a null name write their bytes without a trace line of their own. The group then
    // traces all bytes written inside it under the given text: 0x92 for two elements, then 0x20
    // and 0x40 for 32 and 64.
    packer.Group("列表", BasicData("32,64"), [&] {
        packer.ArraySize(nullptr, 2);
        packer.Unsigned32(nullptr, 32);
        packer.Unsigned32(nullptr, 64);
    });
    packer.Unsigned32("后", 1);
    EXPECT_EQ(Bytes(packer.Finish(MessageRow::InternalError, "x")),
              (std::vector<unsigned char>{0x92, 0x20, 0x40, 0x01}));
    EXPECT_EQ(TextsAt(log, DebugLevel), (std::vector<std::string>{
                                            "  列表 32,64，字节流-小端模式，小端编码0x92 20 40，大端编码0x40 20 92",
                                            "  后 1，字节流-小端模式，小端编码0x01，大端编码0x01",
                                        }));

    // A group whose row fails inside it is not traced.
    QuietLog failed;
    failed.SetVerbose(true);
    RowPacker broken(&failed, 0, 1);
    broken.Group("列表", BasicData("1"), [&] {
        broken.Unsigned32(nullptr, 1);
        broken.Fail();
    });
    EXPECT_EQ(broken.Finish(MessageRow::InternalError, "x"), nullptr);
    EXPECT_TRUE(TextsAt(failed, DebugLevel).empty());
}

// The log is optional: packing gives the same bytes without one, and a failed row still ends in
// null.
TEST(RowPacker, ANullLogGetsTheBytesAndHearsNothing)
{
    RowPacker packer(nullptr, 0, 1);
    packer.String("键", "k");
    EXPECT_EQ(Bytes(packer.Finish(MessageRow::InternalError, "x")), (std::vector<unsigned char>{0xa1, 'k'}));
    RowPacker broken(nullptr, 0, 1);
    broken.Fail();
    EXPECT_EQ(broken.Finish(MessageRow::InternalError, "x"), nullptr);
}

// Each value is written straight into a row that starts without room, so
// the row must grow by the value's whole size first.
TEST(RowPacker, WritesAValueWholeIntoARowWithoutRoom)
{
    const auto make = [](void (*set)(BasicData&)) {
        BasicData value;
        set(value);
        return value;
    };
    // The multi-byte numbers have their highest byte first: 40000 is 0x9c40 and 86399 is 0x1517f.
    // -100 is stored as 256 - 100 = 156, or 0x9c. A double is narrowed to a four-byte float, so
    // 0.1 keeps only single precision, and true is written as the number 1.
    const struct {
        BasicData value;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {make([](BasicData& v) { v.SetBool(true); }), {0x01}},
        {make([](BasicData& v) { v.SetInt8(-100); }), {0xd0, 0x9c}},
        {make([](BasicData& v) { v.SetUInt16(40000); }), {0xcd, 0x9c, 0x40}},
        {make([](BasicData& v) { v.SetInt64(std::numeric_limits<int64_t>::min()); }),
         {0xd3, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {make([](BasicData& v) { v.SetUInt64(std::numeric_limits<uint64_t>::max()); }),
         {0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {make([](BasicData& v) { v.SetDouble(0.1); }), {0xca, 0x3d, 0xcc, 0xcc, 0xcd}},
        {make([](BasicData& v) { v.SetTime32(86399); }), {0xce, 0x00, 0x01, 0x51, 0x7f}},
        // GBK to UTF-8: a lone 0x80 (the euro sign) grows to three bytes.
        {BasicData(std::string(2, '\x80')), {0xa6, 0xe2, 0x82, 0xac, 0xe2, 0x82, 0xac}},
        {make([](BasicData& v) {
             // 0 fits in one byte, but 128 is above 127 and needs a lead byte before it.
             v.SetArray({0, 128});
         }),
         {0x92, 0x00, 0xcc, 0x80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        QuietLog log;
        RowPacker packer(&log, 0, 0);
        EXPECT_TRUE(packer.Value("v", c.value));
        EXPECT_EQ(Bytes(packer.Finish(MessageRow::InternalError, "x")), c.bytes);
        EXPECT_FALSE(log.HasError());
    }

    // Values without bytes write nothing and leave the row whole.
    for (BasicData none : {BasicData(), make([](BasicData& v) { v.SetNull(); })}) {
        QuietLog log;
        RowPacker packer(&log, 0, 0);
        EXPECT_FALSE(packer.Value("v", none));
        // The 7 written afterwards proves that the refused value left the row usable.
        packer.Unsigned32("n", 7);
        EXPECT_EQ(Bytes(packer.Finish(MessageRow::InternalError, "x")), (std::vector<unsigned char>{0x07}));
    }
}

// The estimate reserves room and is no exact size. "abc" counts 3 + 8 = 11 but packs into 4 bytes,
// while the smallest int64 needs 9 bytes against an estimate of 8, so the packer must be able to
// grow regardless.
TEST(RowPacker, EstimatesValuesByTheirKind)
{
    EXPECT_EQ(PackedValueSize(BasicData("abc")), 11u);
    BasicData array;
    array.SetArray({1, 2, 3});
    EXPECT_EQ(PackedValueSize(array), 8u);
    BasicData number;
    number.SetInt64(-1);
    EXPECT_EQ(PackedValueSize(number), 8u);
    EXPECT_EQ(PackedValueSize(BasicData()), 8u);
}

}  // namespace
