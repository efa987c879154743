/*
 * Checks the in-memory helpers of CommonMethod: hex and Base64 text, copies between arrays and
 * vectors, key checks and AES encryption. Published test vectors fix the encodings and the cipher;
 * the other cases probe limits and bad input. Much of the checking concerns what happens to an
 * output argument that already holds data: whether it is appended to, replaced or left alone on
 * failure. Small helpers turn text and hex into byte vectors and back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonMethod.h"

namespace {

using Bytes = ICommonMethod::Bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Builds test data from hex digits. A bad text is recorded as a failure but does not stop the
// test, as EXPECT is used in a function that returns a value.
Bytes Hex(const std::string& hex)
{
    Bytes bytes;
    EXPECT_TRUE(CommonMethod().HexToBytes(hex, bytes)) << hex;
    return bytes;
}

class CommonMethodBytesTest : public ::testing::Test {
protected:
    const CommonMethod method;
};

TEST_F(CommonMethodBytesTest, BytesToHexWritesTwoUpperCaseDigitsPerByte)
{
    const unsigned char bytes[] = {0x00, 0xAB, 0x0F, 0x90, 0xFF};
    EXPECT_EQ(method.BytesToHex(bytes, 3), "00AB0F");
    EXPECT_EQ(method.BytesToHex(bytes, 5), "00AB0F90FF");
    EXPECT_EQ(method.BytesToHex(bytes, 0), "");
}

TEST_F(CommonMethodBytesTest, Array2VectorReplacesAndAppendArray2VectorAppends)
{
    const unsigned char bytes[] = {1, 2, 3};
    // The old content shows the difference: appending keeps the two nines, and the replacing call
    // then drops all four bytes. Replacing with zero bytes therefore empties the vector.
    Bytes out{9, 9};
    EXPECT_TRUE(method.AppendArray2Vector(bytes, 2, out));
    EXPECT_THAT(out, ElementsAre(9, 9, 1, 2));
    EXPECT_TRUE(method.Array2Vector(bytes, 3, out));
    EXPECT_THAT(out, ElementsAre(1, 2, 3));
    EXPECT_TRUE(method.Array2Vector(bytes, 0, out));
    EXPECT_THAT(out, IsEmpty());
}

TEST_F(CommonMethodBytesTest, Vector2ArrayCopiesOnlyWhenTheBufferIsLargeEnough)
{
    // The sevens mark untouched bytes: a refused copy must not write a part, and a short copy must
    // leave the rest of the buffer alone.
    unsigned char buffer[5] = {7, 7, 7, 7, 7};
    // The refusal is also printed to standard output, without a line break, so the output is
    // captured to compare it exactly.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(method.Vector2Array({1, 2, 3, 4, 5, 6}, buffer, 5));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "vector2Array out of size!");
    EXPECT_THAT(buffer, ElementsAre(7, 7, 7, 7, 7));

    // The size passed in counts, not the real size of the array: four bytes are refused for a
    // stated size of 3 although the buffer has room for five.
    EXPECT_FALSE(method.Vector2Array({1, 2, 3, 4}, buffer, 3));
    EXPECT_THAT(buffer, ElementsAre(7, 7, 7, 7, 7));

    EXPECT_TRUE(method.Vector2Array({1, 2, 3}, buffer, 5));
    EXPECT_THAT(buffer, ElementsAre(1, 2, 3, 7, 7));
    EXPECT_TRUE(method.Vector2Array({4, 5, 6, 7, 8}, buffer, 5));
    EXPECT_THAT(buffer, ElementsAre(4, 5, 6, 7, 8));
}

TEST_F(CommonMethodBytesTest, IsSequenceFromZeroNeedsEveryNumberOnce)
{
    // The order is free, but n numbers must be exactly 0 to n-1. {0, 1, 1, 2} has no gap and still
    // fails, because 1 occurs twice; no numbers at all count as a sequence.
    const struct {
        std::vector<int> numbers;
        bool expected;
    } cases[] = {
        {{}, true},      {{0}, true},     {{2, 0, 1}, true}, {{1, 2}, false},
        {{0, 0}, false}, {{0, 2}, false}, {{-1, 0}, false},  {{0, 1, 1, 2}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(method.IsSequenceFromZero(c.numbers), c.expected) << ::testing::PrintToString(c.numbers);
    }
}

TEST_F(CommonMethodBytesTest, IsBase64CharAcceptsOnlyTheAlphabet)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end. The padding sign "=" is not in the alphabet, so it must be refused too.
    for (int c = 0; c < 256; ++c) {
        const bool inAlphabet = c != 0 && alphabet.find(static_cast<char>(c)) != std::string::npos;
        EXPECT_EQ(method.IsBase64Char(static_cast<unsigned char>(c)), inAlphabet) << c;
    }
}

// RFC 4648, section 10.
const struct {
    const char* plain;
    const char* encoded;
} kRfc4648Vectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

// The plain lengths run from 0 to 6, so each remainder modulo three occurs: none gives no padding,
// one byte gives "==" and two give "=".
TEST_F(CommonMethodBytesTest, Base64EncodesTheRfc4648Vectors)
{
    for (const auto& v : kRfc4648Vectors) {
        const Bytes plain = ToBytes(v.plain);
        EXPECT_EQ(method.Base64EncodeVector(plain), v.encoded) << v.plain;
        // For the empty text data() may be null, so the pointer variant has to cope with a null
        // pointer and length 0.
        EXPECT_EQ(method.Base64Encode(plain.data(), static_cast<uint32_t>(plain.size())), v.encoded) << v.plain;
    }
}

TEST_F(CommonMethodBytesTest, Base64DecodesTheRfc4648Vectors)
{
    for (const auto& v : kRfc4648Vectors) {
        EXPECT_EQ(ToText(method.Base64Decode(v.encoded)), v.plain) << v.encoded;
    }
}

TEST_F(CommonMethodBytesTest, Base64RoundTripsEveryByteValue)
{
    Bytes all;
    for (int c = 0; c < 256; ++c) {
        all.push_back(static_cast<unsigned char>(c));
    }
    // These lengths leave 2, 0 and 1 bytes after the last group of three, so every form of padding
    // is decoded again.
    for (std::size_t length : {254u, 255u, 256u}) {
        const Bytes plain(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(method.Base64Decode(method.Base64EncodeVector(plain)), plain) << length;
    }
}

TEST_F(CommonMethodBytesTest, Base64DecodeStopsAtTheFirstCharacterOutsideTheAlphabet)
{
    // Leftover characters count only as far as they fill bytes: "Y" holds 6 bits and gives
    // nothing, "YW" holds 12 and gives one byte, "YWJ" holds 18 and gives two. What follows a stop
    // is dropped, even if it is valid. C1 would be "A" with its high bit cut off, so it checks
    // that the whole byte is looked at.
    const struct {
        const char* encoded;
        const char* plain;
    } cases[] = {
        {"YWJj", "abc"},    {"YWI=", "ab"},    {"YQ==", "a"},    {"YWJj YWJj", "abc"}, {"YWJj\r\nYWJj", "abc"},
        {"YWI=YWJj", "ab"}, {"Y", ""},         {"YWJjY", "abc"}, {"YW", "a"},          {"YWJ", "ab"},
        {"-YWJj", ""},      {"YW\xC1Jj", "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(method.Base64Decode(c.encoded)), c.plain) << c.encoded;
    }
}

TEST_F(CommonMethodBytesTest, HexCharToValueTakesBothLetterCases)
{
    // A character that is no digit sets the value to 255 as well as returning false. B0 would be
    // "0" without its high bit.
    const struct {
        char c;
        unsigned char value;
    } cases[] = {{'0', 0},   {'9', 9},   {'A', 10},  {'F', 15},  {'a', 10},   {'f', 15},
                 {'g', 255}, {'G', 255}, {'x', 255}, {' ', 255}, {'\0', 255}, {'\xB0', 255}};
    for (const auto& c : cases) {
        // 77 is never an expected value, so the check below proves that the value is written on
        // failure too.
        unsigned char value = 77;
        EXPECT_EQ(method.HexCharToValue(value, c.c), c.value < 16) << int(c.c);
        EXPECT_EQ(value, c.value) << int(c.c);
    }
}

TEST_F(CommonMethodBytesTest, HexToBytesAppendsWholeValidTextsOnly)
{
    // The vector is carried through the whole test: each refused text must leave the three bytes
    // as they are, including the valid digits that come before a bad one.
    Bytes bytes{0x01};
    EXPECT_TRUE(method.HexToBytes("0aFF", bytes));
    EXPECT_THAT(bytes, ElementsAre(0x01, 0x0A, 0xFF));

    for (const char* invalid : {"abc", "0x12", "", "0g", " 12", "12 ", "1-"}) {
        EXPECT_FALSE(method.HexToBytes(invalid, bytes)) << invalid;
        EXPECT_THAT(bytes, ElementsAre(0x01, 0x0A, 0xFF)) << invalid;
    }
}

TEST_F(CommonMethodBytesTest, CheckEncryptionKeyAcceptsAesKeyLengthsOnly)
{
    // Two digits make a byte, so these are keys of 16, 24 and 32 bytes.
    for (std::size_t digits : {32u, 48u, 64u}) {
        Bytes bytes;
        EXPECT_TRUE(method.CheckEncryptionKey(std::string(digits, 'a'), bytes)) << digits;
        EXPECT_EQ(bytes.size(), digits / 2);
    }
    // An even number of digits is not enough: 40 digits are 20 whole bytes, but no AES key has
    // that length.
    for (std::size_t digits : {0u, 2u, 30u, 31u, 33u, 40u, 63u, 80u, 128u}) {
        Bytes bytes;
        EXPECT_FALSE(method.CheckEncryptionKey(std::string(digits, 'a'), bytes)) << digits;
    }
    // The length is right and only the last digit is bad, so the valid pairs before it must not
    // reach the vector.
    Bytes bytes;
    EXPECT_FALSE(method.CheckEncryptionKey(std::string(31, 'a') + "g", bytes));
    EXPECT_THAT(bytes, IsEmpty());
}

TEST_F(CommonMethodBytesTest, EncryptMatchesTheFips197KnownAnswers)
{
    // FIPS-197, appendix C.1 (AES-128), C.2 (AES-192) and C.3 (AES-256).
    const struct {
        const char* key;
        const char* cipher;
    } cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69C4E0D86A7B0430D8CDB78070B4C55A"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "DDA97CA4864CDFE06EAF70A0EC0D7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8EA2B7CA516745BFEAFC49904B496089"},
    };
    for (const auto& c : cases) {
        // Encrypt works in place and takes the key as hex text, so the plain block is made anew
        // for each key length.
        Bytes data = Hex("00112233445566778899aabbccddeeff");
        std::string error = "untouched";
        EXPECT_TRUE(method.Encrypt(data, c.key, error)) << c.key;
        EXPECT_EQ(method.BytesToHex(data.data(), data.size()), c.cipher) << c.key;
        // The error text is written on failure only; a caller must go by the return value, not by
        // an empty error.
        EXPECT_EQ(error, "untouched");
    }
}

TEST_F(CommonMethodBytesTest, EncryptPadsWithZerosToWholeBlocksEncryptedAlone)
{
    const std::string key = "2b7e151628aed2a6abf7158809cf4f3c";
    std::string error;
    // The data is taken by value because Encrypt changes it in place; the copy is returned and the
    // caller's bytes stay plain.
    const auto encrypt = [&](Bytes data) {
        EXPECT_TRUE(method.Encrypt(data, key, error));
        return data;
    };
    // The encrypted form of sixteen zeros, against which padded blocks are compared below.
    const Bytes zeroBlock = encrypt(Bytes(16, 0));
    EXPECT_EQ(encrypt({}), Bytes());
    // One zero byte is filled up to sixteen zeros, so the result cannot be told from that of a
    // full zero block: the padding does not record the original length.
    EXPECT_EQ(encrypt({0x00}), zeroBlock);
    // A full block gets no further block of padding.
    EXPECT_EQ(encrypt(Bytes(16, 0x5A)).size(), 16u);

    // Seventeen bytes: one full block, then one byte padded with zeros.
    Bytes seventeen(17, 0x5A);
    // With a zero as its only real byte the second block is all zeros after padding, which makes
    // it comparable with zeroBlock.
    seventeen[16] = 0x00;
    const Bytes encrypted = encrypt(seventeen);
    ASSERT_EQ(encrypted.size(), 32u);
    EXPECT_EQ(Bytes(encrypted.begin(), encrypted.begin() + 16), encrypt(Bytes(16, 0x5A)));
    EXPECT_EQ(Bytes(encrypted.begin() + 16, encrypted.end()), zeroBlock);

    // No chaining: equal plain blocks give equal encrypted blocks.
    const Bytes twice = encrypt(Bytes(32, 0x11));
    EXPECT_EQ(Bytes(twice.begin(), twice.begin() + 16), Bytes(twice.begin() + 16, twice.end()));
}

TEST_F(CommonMethodBytesTest, EncryptWithAnInvalidKeyLeavesTheDataAsItWas)
{
    // The keys fail for different reasons: an odd number of digits, 20 bytes, no digits, and a
    // wrong character at a valid length.
    for (const std::string& key :
         {std::string(31, '1'), std::string(40, '1'), std::string(), std::string(31, '1') + "x"}) {
        Bytes data{1, 2, 3};
        std::string error;
        EXPECT_FALSE(method.Encrypt(data, key, error)) << key;
        EXPECT_EQ(error, "非法的加密秘钥!");
        // Three bytes show that not even the padding to sixteen was done before the key was
        // refused.
        EXPECT_THAT(data, ElementsAre(1, 2, 3));
    }
}

TEST_F(CommonMethodBytesTest, GetPackedStringSizeIsTwiceTheByteLengthPlusFive)
{
    // An empty text still takes the fixed 5; "abc" takes 2 * 3 + 5 = 11.
    EXPECT_EQ(method.GetPackedStringSize(""), 5u);
    EXPECT_EQ(method.GetPackedStringSize("abc"), 11u);
    // The length is counted in bytes, not characters: 2 * 4 + 5 = 13.
    EXPECT_EQ(method.GetPackedStringSize("中文"), 13u);  // four GBK bytes
}

}  // namespace
