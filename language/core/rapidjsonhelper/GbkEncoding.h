#pragma once

#include <rapidjson/document.h>
#include <rapidjson/encodings.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace ORLIX {
namespace RapidJsonHelper {

// RapidJSON encoding for the system's narrow text, GBK. A lead byte always
// travels with its trail byte, so a trail byte 0x5C (誠 is D5 5C) is neither
// taken for an escape when reading nor escaped when writing: GBK text is read
// and written unchanged. A \uXXXX escape becomes the GBK character, '?' where
// GBK has none. Strings handed to a writer must be NUL-terminated at their
// length (as those of std::string and of RapidJSON values are): a lead byte at
// the end looks at the next byte.
struct GbkEncoding {
    typedef char Ch;
    enum { supportUnicode = 1 };

    static bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
    static bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

    // The GBK bytes of a code point; returns their count, 1 or 2.
    static unsigned EncodeCodePoint(unsigned codepoint, unsigned char bytes[2]);
    // The code point of a one-byte (trail 0) or two-byte GBK character; false
    // when the bytes are no GBK character.
    static bool DecodeCharacter(unsigned char lead, unsigned char trail, unsigned* codepoint);

    template <typename OutputStream>
    static void Encode(OutputStream& os, unsigned codepoint)
    {
        unsigned char bytes[2];
        const unsigned count = EncodeCodePoint(codepoint, bytes);
        for (unsigned i = 0; i < count; ++i)
            os.Put(static_cast<Ch>(bytes[i]));
    }

    template <typename OutputStream>
    static void EncodeUnsafe(OutputStream& os, unsigned codepoint)
    {
        unsigned char bytes[2];
        const unsigned count = EncodeCodePoint(codepoint, bytes);
        for (unsigned i = 0; i < count; ++i)
            rapidjson::PutUnsafe(os, static_cast<Ch>(bytes[i]));
    }

    template <typename InputStream>
    static bool Decode(InputStream& is, unsigned* codepoint)
    {
        const unsigned char lead = static_cast<unsigned char>(is.Take());
        unsigned char trail = 0;
        if (IsLeadByte(lead) && IsTrailByte(static_cast<unsigned char>(is.Peek())))
            trail = static_cast<unsigned char>(is.Take());
        return DecodeCharacter(lead, trail, codepoint);
    }

    // Copies one character and tells whether it is well formed: an ASCII byte,
    // 0x80 (the euro sign), or a lead byte with its trail byte.
    template <typename InputStream, typename OutputStream>
    static bool Validate(InputStream& is, OutputStream& os)
    {
        const unsigned char lead = static_cast<unsigned char>(is.Take());
        os.Put(static_cast<Ch>(lead));
        if (lead <= 0x80)
            return true;
        if (!IsLeadByte(lead) || !IsTrailByte(static_cast<unsigned char>(is.Peek())))
            return false;
        os.Put(is.Take());
        return true;
    }

    // Copies one character, both bytes of a lead and trail pair; any other
    // byte alone. The reader's way: text passes unchanged.
    template <typename InputStream, typename OutputStream>
    static void Copy(InputStream& is, OutputStream& os)
    {
        const Ch lead = is.Take();
        os.Put(lead);
        if (IsLeadByte(static_cast<unsigned char>(lead)) && IsTrailByte(static_cast<unsigned char>(is.Peek())))
            os.Put(is.Take());
    }

    // The writer's way: as Copy, but a lead byte without its trail byte (half
    // a character) becomes '?'. Written as is, it would pair with the '\\' of
    // an escape that follows it (a quote, a control character) when the text
    // is read again.
    template <typename InputStream, typename OutputStream>
    static void CopyUnsafe(InputStream& is, OutputStream& os)
    {
        const Ch lead = is.Take();
        if (!IsLeadByte(static_cast<unsigned char>(lead))) {
            rapidjson::PutUnsafe(os, lead);
        } else if (IsTrailByte(static_cast<unsigned char>(is.Peek()))) {
            rapidjson::PutUnsafe(os, lead);
            rapidjson::PutUnsafe(os, is.Take());
        } else {
            rapidjson::PutUnsafe(os, '?');
        }
    }
};

// Every document, value and writer of the system works in GBK.
typedef rapidjson::GenericValue<GbkEncoding> GbkValue;
typedef rapidjson::GenericDocument<GbkEncoding> GbkDocument;
typedef rapidjson::GenericStringBuffer<GbkEncoding> GbkStringBuffer;
typedef rapidjson::Writer<GbkStringBuffer, GbkEncoding, GbkEncoding> GbkWriter;

}  // namespace RapidJsonHelper
}  // namespace ORLIX

RAPIDJSON_NAMESPACE_BEGIN

// Reader and writer move unescaped text through this: whole characters, not
// single bytes as for other same-encoding pairs.
template <>
struct Transcoder<ORLIX::RapidJsonHelper::GbkEncoding, ORLIX::RapidJsonHelper::GbkEncoding> {
    typedef ORLIX::RapidJsonHelper::GbkEncoding Encoding;

    template <typename InputStream, typename OutputStream>
    static bool Transcode(InputStream& is, OutputStream& os)
    {
        Encoding::Copy(is, os);
        return true;
    }

    template <typename InputStream, typename OutputStream>
    static bool TranscodeUnsafe(InputStream& is, OutputStream& os)
    {
        Encoding::CopyUnsafe(is, os);
        return true;
    }

    template <typename InputStream, typename OutputStream>
    static bool Validate(InputStream& is, OutputStream& os)
    {
        return Encoding::Validate(is, os);
    }
};

RAPIDJSON_NAMESPACE_END
