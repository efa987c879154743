#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Finds the project's value names at the end of a word. The names are
// literal texts, compared character by character over wide text, so a name
// never matches half of a GBK character and no name's characters mean
// anything special. The names form a tree of their characters read from the
// last one back, so the search reads at most as many characters as the
// longest name has: how long a word takes depends on the word and on the
// names' lengths, never on how many names there are.
class ValueNameFinder {
public:
    // Empty names and repeats are left out.
    explicit ValueNameFinder(const std::vector<std::wstring>& names);

    bool Empty() const { return m_endsName.size() == 1; }
    // Every name that the text ends with, the longest first.
    std::vector<std::wstring> NamesEnding(const std::wstring& text) const;

private:
    // The tree has a node per ending of the names, numbered from 0 for the
    // empty ending; an edge leads from an ending to the ending one character
    // longer, found by the pair in one table for all nodes. A project's text
    // is shorter than 2^31 bytes, so the numbers fit 32 bits.
    static std::uint64_t Edge(std::size_t node, wchar_t c)
    {
        return (static_cast<std::uint64_t>(node) << 32) | static_cast<std::uint32_t>(c);
    }

    // Each edge's node.
    std::unordered_map<std::uint64_t, std::size_t> m_edges;
    // Whether each node's ending is a whole name.
    std::vector<bool> m_endsName;
};
