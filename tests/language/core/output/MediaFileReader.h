#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PythonScript.h"

// A reader of the state-machine and event-execution files written from the
// file format, for tests. Encrypted pieces are decrypted by python3 with its
// cryptography module (AES in ECB mode), a second implementation of AES.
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

// AES-ECB decryption of whole blocks with the key given as hexadecimal text.
inline Bytes AesDecrypt(const std::string& keyHex, const Bytes& data)
{
    if (data.empty())
        return {};
    const std::string output =
        RunPythonScript("aes", "import sys\n"
                               "from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes\n"
                               "d = Cipher(algorithms.AES(bytes.fromhex(sys.argv[1])), modes.ECB()).decryptor()\n"
                               "print((d.update(bytes.fromhex(sys.argv[2])) + d.finalize()).hex())\n",
                        keyHex + " " + Hex(data));
    Bytes plain;
    for (std::size_t i = 0; i + 1 < output.size() && output[i] != '\n'; i += 2)
        plain.push_back(static_cast<unsigned char>(std::stoi(output.substr(i, 2), nullptr, 16)));
    return plain;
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
    Bytes vmHeader;            // as decrypted, at its plain length
    std::vector<int> ids;      // of the body, in the order of the offsets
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

}  // namespace media_file
