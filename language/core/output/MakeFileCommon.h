#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BasicData.h"
#include "store/IData.h"

class Data;

// What the makers of the virtual machine's files share: the project store
// and its log.
class MakeFileCommon {
public:
    // The store is a Data.
    explicit MakeFileCommon(IData* data);
    virtual ~MakeFileCommon() = default;
    MakeFileCommon(const MakeFileCommon&) = delete;
    MakeFileCommon& operator=(const MakeFileCommon&) = delete;

    // A debug line to the store's log, at indent 0.
    void WriteLog(const std::string& text);
    // The debug text of one field of the file: the label, the value (unset
    // when null) and the field's bytes as the file holds them (big-endian).
    std::string GetFieldDebugText(const std::string& label, const BasicData* value,
                                  std::vector<unsigned char> bytes) const;
    // The debug line of a big-endian field of 32 or 16 bits.
    void WriteField32(const std::string& label, uint32_t value);
    void WriteField16(const std::string& label, uint16_t value);
    // Writes the CRC-16 of every byte from offset 2 to the end into the
    // first two bytes, big-endian, and its debug line. The file has them.
    void SealWithCrc(std::vector<unsigned char>& file);

protected:
    Data* store;
};
