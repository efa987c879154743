#pragma once

#include <map>
#include <utility>
#include <vector>

#include "model/ILanguageDebug.h"

// The sections of one file of the virtual machine, by section id
// (SectionIds), ascending. A section is stored once and never replaced.
class SectionTable {
public:
    // The log is always given.
    explicit SectionTable(ILanguageDebug* log) : m_log(log) {}

    // Stores the bytes under the id. Storing an id again with the same bytes
    // changes nothing; with other bytes it reports message 10000 and keeps
    // the stored ones.
    void AddSection(int id, std::vector<unsigned char> bytes);

    const std::map<int, std::vector<unsigned char>>& GetSections() const { return m_sections; }
    // Hands the sections over, leaving the table empty.
    std::map<int, std::vector<unsigned char>> TakeSections() { return std::move(m_sections); }

private:
    ILanguageDebug* m_log;
    std::map<int, std::vector<unsigned char>> m_sections;
};
