/*
 * Checks how a CFunction record becomes its two outputs, a JSON row and a run of MessagePack
 * values, and how it is copied. A small builder makes the records, and a second helper packs them
 * into a byte vector. The tests then compare those bytes literally, through a Python decoder, or
 * through the lines that a verbose log collects. The data type codes checked first are the ones
 * that reappear as return and parameter types in both outputs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Messages.h"
#include "MsgPackDecoder.h"
#include "ParamsOfTypes.h"
#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "model/LanguageDebug.h"

namespace {

// Fixes the id at 3 and the names at "f" and "o.f", so the expected rows vary only with the
// arguments. The remaining fields are set after construction.
CFunction Function(int32_t classId, int32_t returnType, const std::vector<int32_t>& paramTypes, const std::string& key,
                   int32_t isSynchronize)
{
    CFunction function("f", 3, returnType, Params(paramTypes));
    function.classId = classId;
    function.functionKey = key;
    function.isSynchronize = isSynchronize;
    function.fullName = "o.f";
    return function;
}

// Owns what Pack returns: the unique_ptr deletes the PackedBytes object, while its data array is
// released with delete[] once the bytes are copied. A null result fails the test and gives an
// empty vector instead of being dereferenced.
std::vector<unsigned char> Packed(const CFunction& function, ILanguageDebug* log)
{
    std::unique_ptr<PackedBytes> packed(function.Pack(log));
    EXPECT_NE(packed, nullptr);
    if (packed == nullptr)
        return {};
    std::vector<unsigned char> bytes(packed->data, packed->data + packed->size);
    delete[] packed->data;
    return bytes;
}

TEST(CFunction, MapsDataTypesToVirtualMachineCodes)
{
    // The position is the data type id: entry 13 (time32) gives 7 and entry 14 (string) gives 160.
    // Ids 0, 1, 15 and 17 share the code 6, as does the negative id below.
    const int32_t codes[] = {6, 6, 0, 0, 32, 32, 64, 64, 64, 64, 64, 96, 96, 7, 160, 6, 8, 6};
    for (int32_t type = 0; type < 18; ++type)
        EXPECT_EQ(VmDataTypeCode(type), codes[type]) << type;
    EXPECT_EQ(VmDataTypeCode(-1), 6);
}

struct JsonCase {
    CFunction function;
    const char* json;
};

TEST(CFunction, WritesItsRowOfTheFunctionTable)
{
    const JsonCase cases[] = {
        {Function(-2, DataTypeString, {DataTypeUInt8, DataTypeInt32, DataTypeDouble}, "17", 1),
         R"({"functionId":3,"functionType":-2,"functionKey":"17","returnDataType":160,)"
         R"("paramTypeList":"32,64,96","isSynchronize":1})"},
        {Function(5, DataTypeVoid, {}, "开关", 0),
         R"({"functionId":3,"functionType":-1,"functionKey":"开关","returnDataType":6,)"
         R"("paramTypeList":"","isSynchronize":0})"},
        {Function(-1, DataTypeTime32, {DataTypeNull}, "", -7),
         R"({"functionId":3,"functionType":-1,"functionKey":"","returnDataType":7,)"
         R"("paramTypeList":"8","isSynchronize":-7})"},
    };
    for (const JsonCase& c : cases) {
        EXPECT_EQ(c.function.ToJsonString(), c.json);
        // functionType follows from classId: -2 is kept, while 5 and -1 both give -1.
        EXPECT_EQ(c.function.functionType, c.function.classId == -2 ? -2 : -1);
    }

    // Write-only: reading changes nothing.
    CFunction function = Function(-2, DataTypeBool, {}, "1", 0);
    // The input names other values for three fields, so a field that was read after all would show
    // up in the row compared next.
    ASSERT_TRUE(function.FromJsonString(R"({"functionId":9,"functionKey":"x","isSynchronize":1})"));
    EXPECT_EQ(function.ToJsonString(), R"({"functionId":3,"functionType":-2,"functionKey":"1",)"
                                       R"("returnDataType":0,"paramTypeList":"","isSynchronize":0})");
}

TEST(CFunction, PacksItsRowAsMessagePackValuesWithoutKeys)
{
    // isSynchronize, return code, no parameters (0x90), functionType -1, "k".
    EXPECT_EQ(Packed(Function(-1, DataTypeVoid, {}, "k", 0), nullptr),
              (std::vector<unsigned char>{0x00, 0x06, 0x90, 0xFF, 0xA1, 'k'}));
    // A negative isSynchronize takes the 9-byte unsigned form.
    EXPECT_EQ(
        Packed(Function(-2, DataTypeBool, {}, "", -1), nullptr),
        (std::vector<unsigned char>{0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x90, 0xFE, 0xA0}));
}

struct DecodeCase {
    CFunction function;
    const char* decoded;
};

TEST(CFunction, PackedRowsDecodeWhole)
{
    if (!msgpack_decoder::Available())
        GTEST_SKIP() << "/usr/bin/python3 with its msgpack module is not installed";

    // MessagePack's one-byte array header holds at most 15 elements, so sixteen parameters force
    // the longer header.
    const std::vector<int32_t> sixteen(16, DataTypeUInt8);
    // The smallest int32 is spelled -2147483647 - 1 because 2147483648 is no int literal. It is
    // sign-extended to 64 bits and packed unsigned, so it reads back as 2^64 - 2147483648 =
    // 18446744071562067968.
    const DecodeCase cases[] = {
        {Function(-2, DataTypeString, {DataTypeUInt8, DataTypeInt32, DataTypeDouble, DataTypeTime32}, "开关", 1),
         "1\n160\n[32, 64, 96, 7]\n-2\n\"\\u5f00\\u5173\"\n"},
        {Function(4, DataTypeFloat, sixteen, "k", 300),
         "300\n96\n[32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32]\n-1\n\"k\"\n"},
        {Function(-1, DataTypeVoid, {}, "", -2147483647 - 1), "18446744071562067968\n6\n[]\n-1\n\"\"\n"},
        // Each byte 0x80 of the key becomes three bytes of UTF-8, as does an
        // undecodable byte (U+FFFD): the row grows to three times its key and
        // still comes out whole.
        {Function(-1, DataTypeVoid, {}, std::string(300, '\x80'), 0), "0\n6\n[]\n-1\n\"\\u20ac*300\"\n"},
        {Function(-1, DataTypeVoid, {}, std::string(70000, '\x80'), 0), "0\n6\n[]\n-1\n\"\\u20ac*70000\"\n"},
        {Function(-1, DataTypeVoid, {}, "a\xFF", 0), "0\n6\n[]\n-1\n\"a\\ufffd\"\n"},
    };
    for (const DecodeCase& c : cases) {
        LanguageDebug log;
        log.SetOutputCallback(nullptr);
        EXPECT_EQ(msgpack_decoder::Decode(Packed(c.function, &log)), c.decoded);
        // This log is not verbose, so a message here could only be a report about the packing,
        // even for the key of 70000 bytes.
        EXPECT_TRUE(log.GetMessages().empty());
    }
}

TEST(CFunction, TracesEachPackedItemToAVerboseLog)
{
    const CFunction function = Function(-2, DataTypeString, {DataTypeUInt8, DataTypeInt32}, "k", 1);
    LanguageDebug log;
    log.SetOutputCallback(nullptr);
    Packed(function, &log);
    EXPECT_TRUE(log.GetMessages().empty());

    log.SetVerbose(true);
    Packed(function, &log);
    // The messages are grouped by level, so a size of 1 means that all five lines went to the same
    // level.
    ASSERT_EQ(log.GetMessages().size(), 1u);
    const std::vector<CompileMessageInfo>& lines = MessagesAt(log, DebugLevel);
    const char* const labels[] = {"  是否线程同步 1，", "  反参类型 160，", "  参数列表 32,64，", "  函数类型 -2，",
                                  "  函数key k，"};
    ASSERT_EQ(lines.size(), 5u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i].text.rfind(labels[i], 0), 0u) << lines[i].text;
    // 0x92 is the header of an array of two, and 0x20 and 0x40 are the codes 32 and 64. The second
    // listing is the same bytes reversed.
    EXPECT_EQ(lines[2].text, "  参数列表 32,64，字节流-小端模式，小端编码0x92 20 40，大端编码0x40 20 92");
}

TEST(CFunction, CopiesAreDeepAndParameterTypesComeByValue)
{
    std::vector<CField> params = Params({DataTypeInt8, DataTypeString});
    CFunction function("f", 1, DataTypeVoid, params);
    EXPECT_EQ(function.GetParamTypes(), (std::vector<int32_t>{DataTypeInt8, DataTypeString}));

    CFunction copy(function);
    // If the copy shared its parameters with the original, this write would turn the original's
    // first type into DataTypeDouble.
    copy.params[0].dataTypeId = DataTypeDouble;
    copy.name = "g";
    const ICFunction& record = function;
    EXPECT_EQ(record.GetParamTypes(), (std::vector<int32_t>{DataTypeInt8, DataTypeString}));
    EXPECT_EQ(record.GetName(), "f");
    EXPECT_EQ(copy.GetParamTypes(), (std::vector<int32_t>{DataTypeDouble, DataTypeString}));
}

}  // namespace
