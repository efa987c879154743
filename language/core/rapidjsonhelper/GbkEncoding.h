#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/encodings.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "ThrowingAllocator.h"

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
    // A byte that starts a character a JSON string holds unescaped: no quote,
    // no backslash, no control character.
    static bool IsPlainStringByte(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\'; }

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

// Every document, value, reader and writer of the system works in GBK, and
// takes its memory from ThrowingAllocator.
typedef rapidjson::MemoryPoolAllocator<ThrowingAllocator> GbkPoolAllocator;
typedef rapidjson::GenericValue<GbkEncoding, GbkPoolAllocator> GbkValue;
typedef rapidjson::GenericDocument<GbkEncoding, GbkPoolAllocator, ThrowingAllocator> GbkDocument;
typedef rapidjson::GenericStringBuffer<GbkEncoding, ThrowingAllocator> GbkStringBuffer;
typedef rapidjson::GenericReader<GbkEncoding, GbkEncoding, ThrowingAllocator> GbkReader;
class GbkWriter;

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

    // The reader's case, parsing a NUL-terminated text into its stack (an
    // output that hands out room by Push): it calls this for a character that
    // is no quote, backslash or control character, and the characters up to
    // the next of those are copied here in one piece, sparing the reader's
    // tests per byte.
    template <typename OutputStream>
    static auto Transcode(GenericStringStream<Encoding>& is, OutputStream& os) -> decltype(os.Push(0), bool())
    {
        const char* end = is.src_;
        do
            end += Encoding::IsLeadByte(static_cast<unsigned char>(end[0])) &&
                           Encoding::IsTrailByte(static_cast<unsigned char>(end[1]))
                       ? 2
                       : 1;
        while (Encoding::IsPlainStringByte(static_cast<unsigned char>(*end)));
        const auto length = static_cast<SizeType>(end - is.src_);
        std::memcpy(os.Push(length), is.src_, length);
        is.src_ = end;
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

namespace ORLIX {
namespace RapidJsonHelper {

// RapidJSON's writer reserves the room of a text in 32-bit arithmetic, six
// bytes a byte of text, which wraps past 715,827,882 bytes (a file in Base64
// in the result JSON reaches such lengths) and then writes past its buffer.
// This writer hands a longer text to it in pieces, each escaped by a writer of
// its own into a buffer of its own, and puts them together between one pair of
// quotes; a piece ends after a whole character.
class GbkWriter : public rapidjson::Writer<GbkStringBuffer, GbkEncoding, GbkEncoding, ThrowingAllocator> {
    using Base = rapidjson::Writer<GbkStringBuffer, GbkEncoding, GbkEncoding, ThrowingAllocator>;

public:
    using Base::Base;

    // The longest text written in one piece, well below the wrap.
    static constexpr std::size_t MaxPiece = std::size_t(64) << 20;

    bool String(const Ch* text, rapidjson::SizeType length, bool copy = false)
    {
        return Base::String(text, length, copy);
    }
    bool String(const Ch* text) { return Text(text, std::strlen(text)); }
    bool String(const std::string& text) { return Text(text.data(), text.size()); }

private:
    bool Text(const Ch* text, std::size_t length)
    {
        if (length <= MaxPiece)
            return Base::String(text, static_cast<rapidjson::SizeType>(length));
        Prefix(rapidjson::kStringType);
        os_->Put('"');
        for (std::size_t at = 0; at < length;) {
            std::size_t end = at;
            while (end < length && end - at < MaxPiece)
                end += GbkEncoding::IsLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < length ? 2 : 1;
            GbkStringBuffer piece;
            Base(piece).String(text + at, static_cast<rapidjson::SizeType>(end - at));
            // Without the piece's own quotes.
            const std::size_t escaped = piece.GetSize() - 2;
            std::memcpy(os_->Push(escaped), piece.GetString() + 1, escaped);
            at = end;
        }
        os_->Put('"');
        return EndValue(true);
    }
};

}  // namespace RapidJsonHelper
}  // namespace ORLIX
