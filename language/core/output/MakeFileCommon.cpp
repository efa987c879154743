#include "output/MakeFileCommon.h"

#include <algorithm>
#include <cassert>

#include "model/LanguageDebug.h"
#include "output/ByteOperations.h"
#include "store/Data.h"

MakeFileCommon::MakeFileCommon(IData* data) : store(dynamic_cast<Data*>(data)) { assert(store != nullptr); }

void MakeFileCommon::WriteLog(const std::string& text) { store->GetLanguageDebug()->Print(text, 0); }

std::string MakeFileCommon::GetFieldDebugText(const std::string& label, const BasicData* value,
                                              std::vector<unsigned char> bytes) const
{
    // The text lists the bytes it is given in reverse as "大端编码"; the
    // field's bytes are in the file's (big-endian) order, so they are handed
    // over reversed and the line shows them as the file holds them.
    std::reverse(bytes.begin(), bytes.end());
    return LanguageDebug::FormatFieldBytes(label, value != nullptr ? *value : BasicData(), std::move(bytes), true);
}

void MakeFileCommon::WriteField32(const std::string& label, uint32_t value)
{
    BasicData shown;
    shown.SetUInt32(value);
    WriteLog(GetFieldDebugText(label, &shown, BigEndian32(value)));
}

void MakeFileCommon::WriteField16(const std::string& label, uint16_t value)
{
    BasicData shown;
    shown.SetUInt16(value);
    WriteLog(GetFieldDebugText(label, &shown, BigEndian16(value)));
}

void MakeFileCommon::SealWithCrc(std::vector<unsigned char>& file)
{
    assert(file.size() >= 2);
    const uint16_t crc = CalcCrc16(file, file.size() - 2, 2);
    const std::vector<unsigned char> bytes = BigEndian16(crc);
    std::copy(bytes.begin(), bytes.end(), file.begin());
    WriteField16("校验码", crc);
}
