#include "output/SectionTable.h"

#include <string>

#include "model/MessageCodeTable.h"
#include "output/ByteOperations.h"

void SectionTable::AddSection(int id, std::vector<unsigned char> bytes)
{
    const auto stored = m_sections.find(id);
    if (stored == m_sections.end()) {
        m_sections.emplace(id, std::move(bytes));
        return;
    }
    if (!EqualBytes(stored->second, bytes))
        m_log->Report(MessageRow::InternalError,
                      "编译器内部错误：SectionTable::AddSection！段{" + std::to_string(id) + "}已存有不同的数据",
                      ErrorLevel);
}
