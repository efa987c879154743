/*
 * Keeps the first bytes stored under a section id and compares later ones with them, to tell a
 * harmless repeat from a conflict, which is logged.
 */
#include "output/SectionTable.h"

#include <string>

#include "model/MessageCodeTable.h"
#include "output/ByteOperations.h"
#include "store/StageLog.h"

void SectionTable::AddSection(int id, std::vector<unsigned char> bytes)
{
    const auto stored = m_sections.find(id);
    if (stored == m_sections.end()) {
        m_sections.emplace(id, std::move(bytes));
        return;
    }
    if (!EqualBytes(stored->second, bytes))
        StageLog(m_log).Internal("SectionTable::AddSection", "段{" + std::to_string(id) + "}已存有不同的数据");
}
