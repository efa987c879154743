// Byte buffers, hexadecimal text, Base64 and AES encryption.

#include <mbedtls/aes.h>
#include <mbedtls/platform_util.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>

#include "CommonMethod.h"

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Position of each byte in the alphabet; 0xFF for bytes outside it.
constexpr std::array<unsigned char, 256> MakeBase64Values()
{
    std::array<unsigned char, 256> values{};
    for (auto& value : values) {
        value = 0xFF;
    }
    // The bound of 64 leaves out the terminating NUL of the alphabet, so a NUL byte keeps 0xFF and
    // ends a decode like other foreign bytes.
    for (unsigned char i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
    }
    return values;
}

// Computed at compile time, so it is ready before any static initializer runs and needs no lock.
constexpr std::array<unsigned char, 256> kBase64Values = MakeBase64Values();

// Packs up to three bytes into the top of a 24-bit group and reads it back as four six-bit
// indexes. With length 0 the pointer is not read, so the null data() of an empty vector is fine.
std::string EncodeBase64(const unsigned char* bytes, std::size_t length)
{
    std::string text;
    // Each started group of three gives four characters: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    text.reserve((length + 2) / 3 * 4);
    for (std::size_t pos = 0; pos < length; pos += 3) {
        const std::size_t count = std::min<std::size_t>(3, length - pos);
        unsigned long group = static_cast<unsigned long>(bytes[pos]) << 16;
        if (count > 1) {
            group |= static_cast<unsigned long>(bytes[pos + 1]) << 8;
        }
        if (count > 2) {
            group |= bytes[pos + 2];
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // A group of count bytes fills count + 1 characters and '=' fills the rest. The single
            // byte 0x4D makes group 0x4D0000, whose first two indexes are 19 and 16, giving
            // "TQ==".
            text += i <= count ? kBase64Alphabet[(group >> (18 - 6 * i)) & 0x3F] : '=';
        }
    }
    return text;
}

constexpr std::size_t kAesBlockSize = 16;

}  // namespace

// Writes two upper-case digits per byte, high half first, so 0x0A becomes "0A" and HexToBytes can
// read the text back. Null gives an empty text whatever the length.
std::string CommonMethod::BytesToHex(const unsigned char* bytes, std::size_t length) const
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    if (bytes == nullptr) {
        return hex;
    }
    hex.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0F];
    }
    return hex;
}

bool CommonMethod::Array2Vector(const unsigned char* bytes, std::size_t length, Bytes& out) const
{
    // Cleared before the copy, so bytes must not point into out. A null pointer leaves out empty
    // and still returns true.
    out.clear();
    return AppendArray2Vector(bytes, length, out);
}

// Copies everything or nothing: a buffer that is too small is refused before the first byte.
// Buffer bytes beyond bytes.size() keep their old values.
bool CommonMethod::Vector2Array(const Bytes& bytes, unsigned char* buffer, std::size_t size) const
{
    if (size < bytes.size()) {
        std::cout << "vector2Array out of size!";
        return false;
    }
    // Tested before the null check, so an empty vector succeeds even without a buffer.
    if (bytes.empty()) {
        return true;
    }
    if (buffer == nullptr) {
        return false;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    return true;
}

bool CommonMethod::AppendArray2Vector(const unsigned char* bytes, std::size_t length, Bytes& out) const
{
    if (bytes != nullptr) {
        out.insert(out.end(), bytes, bytes + length);
    }
    return true;
}

// True when the numbers are exactly 0 to n - 1 in any order, as in {2, 0, 1}; {0, 1, 1} fails at
// index 2. An empty list passes. The by-value parameter lets the sort leave the caller's list
// alone.
bool CommonMethod::IsSequenceFromZero(std::vector<int> numbers) const
{
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 0 || static_cast<std::size_t>(numbers[i]) != i) {
            return false;
        }
    }
    return true;
}

bool CommonMethod::IsBase64Char(unsigned char c) const { return kBase64Values[c] != 0xFF; }

std::string CommonMethod::Base64EncodeVector(const Bytes& bytes) const
{
    return EncodeBase64(bytes.data(), bytes.size());
}

std::string CommonMethod::Base64Encode(const unsigned char* bytes, uint32_t length) const
{
    return bytes == nullptr ? std::string() : EncodeBase64(bytes, length);
}

// Bad input raises no error: decoding stops at the first foreign character, line breaks included,
// and returns the bytes so far.
ICommonMethod::Bytes CommonMethod::Base64Decode(const std::string& text) const
{
    Bytes bytes;
    unsigned long group = 0;
    std::size_t count = 0;
    for (const char c : text) {
        const unsigned char value = kBase64Values[static_cast<unsigned char>(c)];
        if (value == 0xFF) {  // '=' or any character outside the alphabet ends the data
            break;
        }
        group = (group << 6) | value;
        if (++count == 4) {
            bytes.push_back(static_cast<unsigned char>(group >> 16));
            bytes.push_back(static_cast<unsigned char>(group >> 8));
            bytes.push_back(static_cast<unsigned char>(group));
            group = 0;
            count = 0;
        }
    }
    // Two or three characters left give one or two bytes; a lone one gives none.
    if (count >= 2) {
        // Moves the leftover bits to where a full group has them. "TQ" gives 19 * 64 + 16 = 0x4D0,
        // shifted by 12 to 0x4D0000, so the top byte is 0x4D.
        group <<= 6 * (4 - count);
        bytes.push_back(static_cast<unsigned char>(group >> 16));
        if (count == 3) {
            bytes.push_back(static_cast<unsigned char>(group >> 8));
        }
    }
    return bytes;
}

// Appends to bytes. The whole text is checked first, so a failure leaves bytes as it was; an empty
// text fails too, since IsHexDigits wants at least one digit.
bool CommonMethod::HexToBytes(const std::string& hex, Bytes& bytes) const
{
    if (hex.size() % 2 != 0 || !IsHexDigits(hex)) {
        return false;
    }
    bytes.reserve(bytes.size() + hex.size() / 2);
    for (std::size_t pos = 0; pos < hex.size(); pos += 2) {
        unsigned char high = 0;
        unsigned char low = 0;
        // The results can be ignored because IsHexDigits has already accepted every character.
        HexCharToValue(high, hex[pos]);
        HexCharToValue(low, hex[pos + 1]);
        bytes.push_back(static_cast<unsigned char>(high << 4 | low));
    }
    return true;
}

bool CommonMethod::HexCharToValue(unsigned char& value, char c) const
{
    // 255 stands for "no hex digit"; value is overwritten even when the call returns false.
    value = 255;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned char>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned char>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned char>(c - 'a' + 10);
    }
    return value < 16;
}

namespace {

// mbed TLS builds its AES tables on the first key set-up, without a lock;
// building them while Tessel loads keeps compiles on several threads apart.
[[maybe_unused]] const bool kAesTablesBuilt = [] {
    mbedtls_aes_context context;
    mbedtls_aes_init(&context);
    const unsigned char key[16] = {};
    mbedtls_aes_setkey_enc(&context, key, 128);
    mbedtls_aes_free(&context);
    return true;
}();

}  // namespace

// Accepts 32, 48 or 64 hex digits, for AES-128, AES-192 and AES-256. The size test counts all of
// bytes and HexToBytes appends, so bytes must be empty on entry.
bool CommonMethod::CheckEncryptionKey(const std::string& key, Bytes& bytes) const
{
    return HexToBytes(key, bytes) && (bytes.size() == 16 || bytes.size() == 24 || bytes.size() == 32);
}

// Works on a copy, so data changes only once every block is encrypted. The error text is set for a
// bad key only.
bool CommonMethod::Encrypt(Bytes& data, const std::string& key, std::string& error) const
{
    Bytes keyBytes;
    if (!CheckEncryptionKey(key, keyBytes)) {
        error = "非法的加密秘钥!";
        return false;
    }
    mbedtls_aes_context context;
    mbedtls_aes_init(&context);
    bool encrypted = mbedtls_aes_setkey_enc(&context, keyBytes.data(),
                                            static_cast<unsigned int>(keyBytes.size() * 8)) == 0;
    // The context now holds its own expanded key, so the decoded copy is wiped here, whether or
    // not the set-up succeeded.
    mbedtls_platform_zeroize(keyBytes.data(), keyBytes.size());

    // Zero padding up to whole blocks; the plain length is not stored.
    Bytes blocks(data);
    // Rounds up to a multiple of 16: 17 bytes become (17 + 15) / 16 * 16 = 32, while 16 stay 16
    // and empty data stays empty.
    blocks.resize((data.size() + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize, 0);
    for (std::size_t pos = 0; encrypted && pos < blocks.size(); pos += kAesBlockSize) {
        encrypted = mbedtls_aes_crypt_ecb(&context, MBEDTLS_AES_ENCRYPT, &blocks[pos], &blocks[pos]) == 0;
    }
    mbedtls_aes_free(&context);  // wipes the key schedule
    if (encrypted) {
        data.swap(blocks);
    }
    return encrypted;
}

uint32_t CommonMethod::GetPackedStringSize(const std::string& text) const
{
    // Counts bytes, not characters: a text of 3 bytes gives 3 * 2 + 5 = 11.
    return static_cast<uint32_t>(text.size() * 2 + 5);
}
