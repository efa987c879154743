#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace platform {

namespace {

constexpr wchar_t kReplacementCharacter = 0xFFFD;
constexpr char kAnsiDefaultCharacter = '?';
constexpr char kUtf8ReplacementCharacter[] = "\xEF\xBF\xBD";

const iconv_t kInvalidDescriptor = reinterpret_cast<iconv_t>(-1);

enum Codec {
    kAnsiToWide,
    kAnsiPairToWide,
    kUtf8ToWide,
    kWideToAnsi,
    kWideToAnsiPair,
    kWideToUtf8,
    kUtf8ToAnsi,
    kAnsiToUtf8,
    kCodecCount
};

// Wide text goes through UTF-32 in host byte order rather than glibc's
// "WCHAR_T", which takes five-byte UTF-8 and values beyond U+10FFFF.
static_assert(sizeof(wchar_t) == 4, "wide text is held as UTF-32 code units");
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define TESSEL_WIDE_CODEC "UTF-32LE"
#else
#define TESSEL_WIDE_CODEC "UTF-32BE"
#endif

// glibc's GBK table lacks some pairs that code page 936 accepts (the
// user-defined areas, A3 A0, FE 50, A8 BC, ...); its GB18030 table has them,
// so the "pair" codecs serve as fallback for single two-byte characters.
constexpr const char* kCodecNames[kCodecCount][2] = {
    {TESSEL_WIDE_CODEC, "GBK"},
    {TESSEL_WIDE_CODEC, "GB18030"},
    {TESSEL_WIDE_CODEC, "UTF-8"},
    {"GBK", TESSEL_WIDE_CODEC},
    {"GB18030", TESSEL_WIDE_CODEC},
    {"UTF-8", TESSEL_WIDE_CODEC},
    {"GBK", "UTF-8"},
    {"UTF-8", "GBK"},
};

#undef TESSEL_WIDE_CODEC

// Six pairs of code page 936 that glibc's GB18030 table maps outside the BMP;
// code page 936 gives them these private-use code points.
constexpr std::pair<unsigned char, wchar_t> kPrivateUsePairs[] = {
    {0x51, 0xE816}, {0x52, 0xE817}, {0x53, 0xE818}, {0x6C, 0xE831}, {0x76, 0xE83B}, {0x91, 0xE855},
};
constexpr unsigned char kPrivateUseLead = 0xFE;

class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_handle != kInvalidDescriptor) {
            iconv_close(m_handle);
        }
    }

    iconv_t Get(Codec codec)
    {
        if (m_handle == kInvalidDescriptor) {
            m_handle = iconv_open(kCodecNames[codec][0], kCodecNames[codec][1]);
        }
        return m_handle;
    }

private:
    iconv_t m_handle = kInvalidDescriptor;
};

// Opening a descriptor costs far more than a conversion, so every thread keeps
// one per codec; each use starts from the initial shift state.
iconv_t OpenCodec(Codec codec)
{
    thread_local Descriptor descriptors[kCodecCount];
    iconv_t handle = descriptors[codec].Get(codec);
    if (handle != kInvalidDescriptor) {
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    return handle;
}

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

std::size_t AnsiSequenceLength(const char* text, std::size_t left)
{
    return left >= 2 && IsLeadByte(static_cast<unsigned char>(text[0])) &&
                   IsTrailByte(static_cast<unsigned char>(text[1]))
               ? 2
               : 1;
}

// Number of bytes at `text` that begin a well-formed UTF-8 sequence (the
// maximal subpart of an ill-formed one), at least 1: each such subpart becomes
// one U+FFFD.
std::size_t Utf8SubpartLength(const char* text, std::size_t left)
{
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    std::size_t valid = 1;
    while (valid < length && valid < left) {
        const unsigned char next = byte(valid);
        const bool inRange = valid == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
        if (!inRange) {
            break;
        }
        ++valid;
    }
    return valid;
}

// Runs `codec` over [input, input + size). Where the codec stops at a sequence
// it cannot convert, `recover(sequence, left, replacement)` fills the
// replacement bytes and returns how many input bytes that sequence takes; the
// conversion then goes on behind it. Gives empty text when the codec is
// unavailable.
template <typename Recover>
std::string Run(Codec codec, const char* input, std::size_t size, std::size_t expected, Recover recover)
{
    const iconv_t handle = OpenCodec(codec);
    if (handle == kInvalidDescriptor || size == 0) {
        return {};
    }
    std::string output(expected, '\0');
    std::size_t used = 0;
    char* in = const_cast<char*>(input);  // iconv does not write to its input
    std::size_t left = size;
    std::string replacement;
    while (left > 0) {
        char* out = &output[used];
        std::size_t room = output.size() - used;
        const std::size_t result = iconv(handle, &in, &left, &out, &room);
        used = output.size() - room;
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            output.resize(output.size() * 2 + 16);
            continue;
        }
        if (errno != EILSEQ && errno != EINVAL) {
            break;
        }
        replacement.clear();
        const std::size_t consumed = recover(in, left, replacement);
        output.replace(used, replacement.size(), replacement);
        used += replacement.size();
        in += consumed;
        left -= consumed;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    output.resize(used);
    return output;
}

void AppendWide(std::string& bytes, wchar_t character)
{
    bytes.append(reinterpret_cast<const char*>(&character), sizeof character);
}

wchar_t DecodeFallbackPair(const char* pair)
{
    if (static_cast<unsigned char>(pair[0]) == kPrivateUseLead) {
        for (const auto& [trail, character] : kPrivateUsePairs) {
            if (static_cast<unsigned char>(pair[1]) == trail) {
                return character;
            }
        }
    }
    const std::string decoded = Run(kAnsiPairToWide, pair, 2, sizeof(wchar_t),
                                    [](const char*, std::size_t left, std::string&) { return left; });
    wchar_t character = kReplacementCharacter;
    if (decoded.size() == sizeof character) {
        std::memcpy(&character, decoded.data(), sizeof character);
    }
    return character <= 0xFFFF ? character : kReplacementCharacter;
}

std::string EncodeFallbackPair(wchar_t character)
{
    if (character > 0xFFFF) {
        return std::string(1, kAnsiDefaultCharacter);
    }
    for (const auto& [trail, privateUse] : kPrivateUsePairs) {
        if (character == privateUse) {
            return {static_cast<char>(kPrivateUseLead), static_cast<char>(trail)};
        }
    }
    const std::string encoded = Run(kWideToAnsiPair, reinterpret_cast<const char*>(&character), sizeof character, 4,
                                    [](const char*, std::size_t left, std::string&) { return left; });
    if (encoded.size() == 2 && AnsiSequenceLength(encoded.data(), 2) == 2) {
        return encoded;
    }
    return std::string(1, kAnsiDefaultCharacter);
}

std::wstring ToWide(const std::string& bytes)
{
    std::wstring units;
    units.reserve(bytes.size() / sizeof(wchar_t));
    for (std::size_t at = 0; at + sizeof(wchar_t) <= bytes.size(); at += sizeof(wchar_t)) {
        wchar_t character;
        std::memcpy(&character, bytes.data() + at, sizeof character);
        if (character > 0xFFFF) {
            character -= 0x10000;
            units.push_back(static_cast<wchar_t>(0xD800 + (character >> 10)));
            units.push_back(static_cast<wchar_t>(0xDC00 + (character & 0x3FF)));
        } else {
            units.push_back(character);
        }
    }
    return units;
}

std::size_t NarrowLength(const std::string& text) { return std::strlen(text.c_str()); }

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool IsCodePoint(wchar_t unit)
{
    return static_cast<std::uint32_t>(unit) <= 0x10FFFF && !IsHighSurrogate(unit) && !IsLowSurrogate(unit);
}

// The code points of `wide` up to its first NUL: surrogate pairs are joined,
// lone surrogates and values that are no code point become U+FFFD.
std::wstring CodePoints(const std::wstring& wide)
{
    const std::size_t length = wide.find(L'\0');
    std::wstring points;
    points.reserve(length == std::wstring::npos ? wide.size() : length);
    for (std::size_t at = 0; at < wide.size() && wide[at] != L'\0'; ++at) {
        const wchar_t unit = wide[at];
        if (IsHighSurrogate(unit) && at + 1 < wide.size() && IsLowSurrogate(wide[at + 1])) {
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (wide[at + 1] - 0xDC00));
            ++at;
        } else {
            points.push_back(IsCodePoint(unit) ? unit : kReplacementCharacter);
        }
    }
    return points;
}

std::string Utf8Replacement(wchar_t) { return kUtf8ReplacementCharacter; }

// `replace` gives the bytes of a character that `codec` cannot convert.
std::string FromWide(Codec codec, const std::wstring& wide, std::size_t bytesPerCharacter,
                     std::string (*replace)(wchar_t))
{
    const std::wstring points = CodePoints(wide);
    return Run(codec, reinterpret_cast<const char*>(points.data()), points.size() * sizeof(wchar_t),
               points.size() * bytesPerCharacter,
               [replace](const char* sequence, std::size_t, std::string& replacement) {
                   wchar_t character;
                   std::memcpy(&character, sequence, sizeof character);
                   replacement = replace(character);
                   return sizeof character;
               });
}

// Every codec here maps the ASCII characters to themselves, one unit for one.
// When `text` holds only ASCII up to its first NUL, `converted` gets those
// characters, just as the codec would give them, and the answer is true.
template <typename To, typename From>
bool ConvertAscii(const From& text, To& converted)
{
    using Unit = std::make_unsigned_t<typename From::value_type>;
    std::size_t length = 0;
    for (; length < text.size() && text[length] != 0; ++length) {
        if (static_cast<Unit>(text[length]) >= 0x80) {
            return false;
        }
    }
    converted.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    return true;
}

// `codec` converts a narrow text straight to the other narrow encoding. Where
// it stops, the character there (`pieceLength` bytes) takes the way through
// wide text, which gives its replacement; so the result is the same as that
// of the whole text through wide text. ASCII characters, which every codec
// maps to themselves and which never belong to a longer character, are copied:
// only the runs between them go through the codec.
std::string ConvertNarrow(Codec codec, const std::string& text, std::size_t bytesPerByte,
                          std::size_t (*pieceLength)(const char*, std::size_t),
                          std::string (*throughWide)(const std::string&))
{
    const auto recover = [pieceLength, throughWide](const char* sequence, std::size_t left, std::string& replacement) {
        const std::size_t length = pieceLength(sequence, left);
        replacement = throughWide(std::string(sequence, length));
        return length;
    };
    const auto isAscii = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]) < 0x80; };
    const std::size_t length = NarrowLength(text);
    std::string converted;
    converted.reserve(length);
    std::size_t at = 0;
    while (at < length) {
        std::size_t end = at;
        while (end < length && isAscii(end)) {
            ++end;
        }
        converted.append(text, at, end - at);
        at = end;
        while (end < length && !isAscii(end)) {
            end += pieceLength(text.data() + end, length - end);
        }
        if (end > at) {
            converted += Run(codec, text.data() + at, end - at, (end - at) * bytesPerByte, recover);
        }
        at = end;
    }
    return converted;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& utf8)
{
    if (std::wstring wide; ConvertAscii(utf8, wide)) {
        return wide;
    }
    return ToWide(Run(kUtf8ToWide, utf8.c_str(), NarrowLength(utf8), NarrowLength(utf8) * sizeof(wchar_t),
                      [](const char* sequence, std::size_t left, std::string& replacement) {
                          AppendWide(replacement, kReplacementCharacter);
                          return Utf8SubpartLength(sequence, left);
                      }));
}

std::string WideToUtf8(const std::wstring& wide)
{
    if (std::string utf8; ConvertAscii(wide, utf8)) {
        return utf8;
    }
    return FromWide(kWideToUtf8, wide, 3, Utf8Replacement);
}

std::wstring AnsiToWide(const std::string& ansi)
{
    if (std::wstring wide; ConvertAscii(ansi, wide)) {
        return wide;
    }
    return ToWide(Run(kAnsiToWide, ansi.c_str(), NarrowLength(ansi), NarrowLength(ansi) * sizeof(wchar_t),
                      [](const char* sequence, std::size_t left, std::string& replacement) {
                          const std::size_t length = AnsiSequenceLength(sequence, left);
                          AppendWide(replacement, length == 2 ? DecodeFallbackPair(sequence) : kReplacementCharacter);
                          return length;
                      }));
}

std::string WideToAnsi(const std::wstring& wide)
{
    if (std::string ansi; ConvertAscii(wide, ansi)) {
        return ansi;
    }
    return FromWide(kWideToAnsi, wide, 2, EncodeFallbackPair);
}

std::string Utf8ToAnsi(const std::string& utf8)
{
    return ConvertNarrow(kUtf8ToAnsi, utf8, 1, Utf8SubpartLength,
                         [](const std::string& piece) { return WideToAnsi(Utf8ToWide(piece)); });
}

std::string AnsiToUtf8(const std::string& ansi)
{
    return ConvertNarrow(kAnsiToUtf8, ansi, 2, AnsiSequenceLength,
                         [](const std::string& piece) { return WideToUtf8(AnsiToWide(piece)); });
}

std::size_t AnsiCharLength(const std::string& text, std::size_t pos)
{
    return pos < text.size() ? AnsiSequenceLength(text.data() + pos, text.size() - pos) : 1;
}

}  // namespace platform
