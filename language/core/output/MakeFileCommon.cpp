#include "output/MakeFileCommon.h"

#include <cassert>

#include "model/LanguageDebug.h"
#include "store/Data.h"

MakeFileCommon::MakeFileCommon(IData* data) : m_data(dynamic_cast<Data*>(data)) { assert(m_data != nullptr); }

void MakeFileCommon::WriteLog(const std::string& text) { m_data->GetLanguageDebug()->Print(text, 0); }

std::string MakeFileCommon::GetFieldDebugText(const std::string& label, const BasicData* value,
                                              std::vector<unsigned char> bytes) const
{
    return LanguageDebug::FormatFieldBytes(label, value != nullptr ? *value : BasicData(), std::move(bytes), true);
}
