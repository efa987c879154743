#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "PythonScript.h"

// A reader of the virtual machine's files written from the file format, for
// tests: the container of the state-machine and event-execution files, the
// micro-kernel file, and the MessagePack values of their packed rows.
// Encrypted pieces are decrypted by python3 with its cryptography module
// (AES in ECB mode), a second implementation of AES.
namespace media_file {

using Bytes = std::vector<unsigned char>;

inline uint32_t BigEndian(const Bytes& bytes, std::size_t at, std::size_t length)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < length; ++i)
        value = (value << 8) | bytes.at(at + i);
    return value;
}

// CRC-16/XMODEM bit by bit.
inline uint16_t Crc16(const Bytes& bytes, std::size_t from)
{
    uint16_t crc = 0;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc = static_cast<uint16_t>(crc ^ (bytes[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

inline bool AesAvailable()
{
    return std::system("/usr/bin/python3 -c 'import cryptography.hazmat.primitives.ciphers' >/dev/null 2>&1") == 0;
}

inline std::string Hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

// The bytes of hexadecimal text, up to its first line end.
inline Bytes FromHex(const std::string& text)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size() && text[i] != '\n'; i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// AES-ECB decryption of whole blocks with the key given as hexadecimal text.
inline Bytes AesDecrypt(const std::string& keyHex, const Bytes& data)
{
    if (data.empty())
        return {};
    return FromHex(RunPythonScript("aes",
                                   "import sys\n"
                                   "from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes\n"
                                   "d = Cipher(algorithms.AES(bytes.fromhex(sys.argv[1])), modes.ECB()).decryptor()\n"
                                   "print((d.update(bytes.fromhex(sys.argv[2])) + d.finalize()).hex())\n",
                                   keyHex + " " + Hex(data)));
}

// Base64 text decoded by python3's base64 module, a decoder of its own.
inline Bytes FromBase64(const std::string& text)
{
    return FromHex(RunPythonScript("base64", "import base64, sys\nprint(base64.b64decode(sys.argv[1]).hex())\n",
                                   "'" + text + "'"));
}

// The file taken apart. With a key, the VM header, every section and the
// application part are decrypted (and keep their zero padding).
struct File {
    uint16_t crc = 0;
    uint32_t total = 0;
    uint8_t encryption = 0;
    Bytes sysVersion, appVersion;
    uint8_t vmHeaderLength = 0;
    uint32_t appOffset = 0;
    Bytes reserved;
    Bytes vmHeader;  // as decrypted, at its plain length
    std::vector<int> ids;  // of the body, in the order of the offsets
    std::map<int, uint32_t> offsets;
    std::map<int, uint32_t> storedLengths;
    std::map<int, Bytes> sections;
    std::vector<uint8_t> widths;
    std::vector<uint16_t> counts;
    Bytes appPart;
};

inline File Read(const Bytes& bytes, bool stateMachine, const std::string& keyHex = "")
{
    File file;
    file.crc = static_cast<uint16_t>(BigEndian(bytes, 0, 2));
    file.total = BigEndian(bytes, 2, 4);
    file.encryption = bytes.at(6);
    file.sysVersion = Bytes(bytes.begin() + 7, bytes.begin() + 9);
    file.appVersion = Bytes(bytes.begin() + 9, bytes.begin() + 11);
    file.vmHeaderLength = bytes.at(11);
    file.appOffset = BigEndian(bytes, 12, 4);
    file.reserved = Bytes(bytes.begin() + 16, bytes.begin() + 30);
    Bytes header(bytes.begin() + 30, bytes.begin() + 30 + file.vmHeaderLength);
    if (!keyHex.empty())
        header = AesDecrypt(keyHex, header);
    file.ids = stateMachine ? std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 14, 17, 18}
                            : std::vector<int>{2, 3, 4, 7, 8, 9, 10, 11, 15, 16, 14, 18};
    const std::size_t widthCount = stateMachine ? 7 : 5;
    const std::size_t countCount = stateMachine ? 10 : 7;
    header.resize(4 + 4 * file.ids.size() + widthCount + 2 * countCount);
    file.vmHeader = header;
    std::size_t at = 4;
    for (int id : file.ids) {
        file.offsets[id] = BigEndian(header, at, 4);
        at += 4;
    }
    for (std::size_t i = 0; i < widthCount; ++i)
        file.widths.push_back(header.at(at++));
    for (std::size_t i = 0; i < countCount; ++i, at += 2)
        file.counts.push_back(static_cast<uint16_t>(BigEndian(header, at, 2)));
    for (std::size_t i = 0; i < file.ids.size(); ++i) {
        const int id = file.ids[i];
        const uint32_t end = i + 1 < file.ids.size() ? file.offsets[file.ids[i + 1]] : file.appOffset;
        Bytes section(bytes.begin() + file.offsets[id], bytes.begin() + end);
        file.storedLengths[id] = end - file.offsets[id];
        file.sections[id] = keyHex.empty() ? section : AesDecrypt(keyHex, section);
    }
    file.appPart = Bytes(bytes.begin() + file.appOffset, bytes.end());
    if (!keyHex.empty())
        file.appPart = AesDecrypt(keyHex, file.appPart);
    return file;
}

// The entries of an index section, each made of big-endian numbers of the
// given byte lengths (a length 0 field reads as 0).
inline std::vector<std::vector<uint32_t>> IndexEntries(const Bytes& index, const std::vector<std::size_t>& fields)
{
    std::size_t entryLength = 0;
    for (std::size_t length : fields)
        entryLength += length;
    std::vector<std::vector<uint32_t>> entries;
    if (entryLength == 0)
        return entries;
    EXPECT_EQ(index.size() % entryLength, 0u);
    for (std::size_t at = 0; at + entryLength <= index.size();) {
        std::vector<uint32_t> entry;
        for (std::size_t length : fields) {
            entry.push_back(BigEndian(index, at, length));
            at += length;
        }
        entries.push_back(entry);
    }
    return entries;
}

// The micro-kernel file taken apart.
struct MiniCoreFile {
    uint16_t crc = 0;
    uint32_t total = 0;
    uint32_t dataOffset = 0;
    uint8_t count = 0;
    std::vector<uint32_t> index;
    Bytes data;
};

inline MiniCoreFile ReadMiniCore(const Bytes& bytes)
{
    MiniCoreFile file;
    file.crc = static_cast<uint16_t>(BigEndian(bytes, 0, 2));
    file.total = BigEndian(bytes, 2, 4);
    file.dataOffset = BigEndian(bytes, 6, 4);
    file.count = bytes.at(10);
    for (std::size_t i = 0; i < file.count; ++i)
        file.index.push_back(BigEndian(bytes, 11 + 4 * i, 4));
    file.data = Bytes(bytes.begin() + 11 + 4 * file.count, bytes.end());
    return file;
}

// One MessagePack value: an array gives its header, whose entries follow.
struct Value {
    enum Kind { Nil, Bool, Number, Real, Text, Array } kind = Nil;
    std::string text;  // the value as text; a number in decimal
    uint32_t count = 0;  // the entries of an array
};

// Reads MessagePack values one after the other.
class Unpacker {
public:
    Unpacker(const Bytes& bytes, std::size_t from, std::size_t to) : bytes(bytes), at(from), end(to) {}

    bool AtEnd() const { return at >= end; }

    Value Next()
    {
        const unsigned char lead = Take(1)[0];
        if (lead <= 0x7f)
            return Number(std::to_string(lead));
        if (lead >= 0xe0)
            return Number(std::to_string(static_cast<int8_t>(lead)));
        if ((lead & 0xf0) == 0x90)
            return ArrayOf(lead & 0x0f);
        if ((lead & 0xe0) == 0xa0)
            return TextOf(lead & 0x1f);
        switch (lead) {
        case 0xc0:
            return {};
        case 0xc2:
        case 0xc3:
            return {Value::Bool, lead == 0xc3 ? "true" : "false", 0};
        case 0xca: {
            const uint32_t raw = Unsigned(4);
            float real;
            std::memcpy(&real, &raw, 4);
            return {Value::Real, std::to_string(real), 0};
        }
        case 0xcc:
            return Number(std::to_string(Unsigned(1)));
        case 0xcd:
            return Number(std::to_string(Unsigned(2)));
        case 0xce:
            return Number(std::to_string(Unsigned(4)));
        case 0xcf: {
            const uint64_t high = Unsigned(4);
            return Number(std::to_string((high << 32) | Unsigned(4)));
        }
        case 0xd0:
            return Number(std::to_string(static_cast<int8_t>(Unsigned(1))));
        case 0xd1:
            return Number(std::to_string(static_cast<int16_t>(Unsigned(2))));
        case 0xd2:
            return Number(std::to_string(static_cast<int32_t>(Unsigned(4))));
        case 0xd9:
            return TextOf(Unsigned(1));
        case 0xda:
            return TextOf(Unsigned(2));
        case 0xdc:
            return ArrayOf(Unsigned(2));
        default:
            ADD_FAILURE() << "MessagePack lead byte " << static_cast<int>(lead) << " not read here";
            at = end;
            return {};
        }
    }

    // The token list at the reader: an array header with the number of
    // tokens, then per token its kind, its type code and (but for the
    // constant null, code 8) its value; as "kind:code:value" items joined by
    // blanks.
    std::string TokenList()
    {
        const Value header = Next();
        EXPECT_EQ(header.kind, Value::Array);
        std::string text;
        for (uint32_t i = 0; i < header.count && !AtEnd(); ++i) {
            const std::string kind = Next().text;
            const std::string code = Next().text;
            text += (i == 0 ? "" : " ") + kind + ":" + code + ":" + (code == "8" ? "null" : Next().text);
        }
        return text;
    }

private:
    static Value Number(std::string text) { return {Value::Number, std::move(text), 0}; }
    static Value ArrayOf(uint32_t count) { return {Value::Array, "", count}; }

    Value TextOf(uint32_t length)
    {
        const Bytes text = Take(length);
        return {Value::Text, std::string(text.begin(), text.end()), 0};
    }

    uint32_t Unsigned(std::size_t length)
    {
        const Bytes taken = Take(length);
        return taken.size() == length ? BigEndian(taken, 0, length) : 0;
    }

    Bytes Take(std::size_t length)
    {
        if (at + length > end) {
            ADD_FAILURE() << "MessagePack value beyond its section";
            at = end;
            return Bytes(length, 0);
        }
        at += length;
        return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at - length),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }

    const Bytes& bytes;
    std::size_t at;
    std::size_t end;
};

// The token list that a Base64 text packs (a part of a delayed statement in
// its Delay call), as Unpacker::TokenList gives it; "" for an empty text.
inline std::string PackedTokenList(const std::string& base64)
{
    const Bytes bytes = FromBase64(base64);
    if (bytes.empty())
        return "";
    Unpacker unpacker(bytes, 0, bytes.size());
    const std::string tokens = unpacker.TokenList();
    EXPECT_TRUE(unpacker.AtEnd()) << base64;
    return tokens;
}

// The event index of an event-execution file's binary flavour, one line per
// event: its variable id, ":", then per item " condition,status,true,false"
// (ordinals of logic records).
inline std::vector<std::string> EventLines(const Bytes& events)
{
    std::vector<std::string> lines;
    for (Unpacker reader(events, 0, events.size()); !reader.AtEnd();) {
        std::string line = reader.Next().text + ":";
        const uint32_t items = reader.Next().count;
        for (uint32_t i = 0; i < items && !reader.AtEnd(); ++i) {
            line += " " + reader.Next().text;
            for (int field = 0; field < 3; ++field)
                line += "," + reader.Next().text;
        }
        lines.push_back(line);
    }
    return lines;
}

// The condition records that the event lines register, each once.
inline std::set<std::string> ConditionsOfEvents(const std::vector<std::string>& lines)
{
    std::set<std::string> conditions;
    for (const std::string& line : lines) {
        for (std::size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at + 1))
            conditions.insert(line.substr(at + 1, line.find(',', at) - at - 1));
    }
    return conditions;
}

// A JSON value of a token as the binary reader renders a packed one.
inline std::string RenderJsonValue(const rapidjson::Value& value)
{
    if (value.IsString())
        return value.GetString();
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    if (value.IsInt64())
        return std::to_string(value.GetInt64());
    if (value.IsUint64())
        return std::to_string(value.GetUint64());
    return std::to_string(static_cast<float>(value.GetDouble()));
}

// The tables of an event-execution file as lines: per logic row its token
// list (as Unpacker::TokenList gives it), then per event its variable and
// items (as EventLines gives them).
struct EventFileTables {
    std::vector<std::string> logic;
    std::vector<std::string> events;
};

// From the JSON flavour's texts.
inline EventFileTables EventTablesOfJson(const File& file)
{
    EventFileTables tables;
    rapidjson::Document logic;
    const Bytes& logicText = file.sections.at(7);
    logic.Parse(std::string(logicText.begin(), logicText.end()).c_str());
    for (const rapidjson::Value& row : logic["logicList"].GetArray()) {
        std::string line;
        for (const rapidjson::Value& token : row["tokens"].GetArray()) {
            line += line.empty() ? "" : " ";
            line += std::to_string(token["tokenType"].GetInt()) + ":" + std::to_string(token["dataType"].GetInt()) +
                    ":" + (token.HasMember("value") ? RenderJsonValue(token["value"]) : "null");
        }
        tables.logic.push_back(line);
    }
    rapidjson::Document events;
    const Bytes& eventText = file.sections.at(4);
    events.Parse(std::string(eventText.begin(), eventText.end()).c_str());
    for (const rapidjson::Value& event : events["eventIndexList"].GetArray()) {
        std::string line = std::to_string(event["variableId"].GetInt()) + ":";
        for (const rapidjson::Value& item : event["itemList"].GetArray()) {
            line += " " + std::to_string(item["conditionNo"].GetInt()) + "," +
                    std::to_string(item["statusNo"].GetInt()) + "," + std::to_string(item["trueActionNo"].GetInt()) +
                    "," + std::to_string(item["falseActionNo"].GetInt());
        }
        tables.events.push_back(line);
    }
    return tables;
}

// From the binary flavour's packed rows, one after the other.
inline EventFileTables EventTablesOfBinary(const File& file)
{
    EventFileTables tables;
    const Bytes& logic = file.sections.at(7);
    for (Unpacker reader(logic, 0, logic.size()); !reader.AtEnd();)
        tables.logic.push_back(reader.TokenList());
    tables.events = EventLines(file.sections.at(4));
    return tables;
}

}  // namespace media_file
