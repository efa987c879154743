#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Finds the project's value names in a word. The names are literal texts,
// compared character by character over wide text, so a name never matches
// half of a GBK character and no name's characters mean anything special.
// The names form a tree of their characters, so the search from each place
// of a word reads at most as many characters as the longest name has: how
// long a word takes depends on the word and on the names' lengths, never on
// how many names there are.
class ValueNameFinder {
public:
    // The names in the order of preference: where several begin at the same
    // place, the first listed wins. Empty names are left out.
    explicit ValueNameFinder(const std::vector<std::wstring>& names);

    bool Empty() const { return m_names.empty(); }
    // Every name in the text, from left to right: at each place the first
    // listed name that begins there, the search going on after it.
    std::vector<std::wstring> FindAll(const std::wstring& text) const;

private:
    static constexpr std::size_t NoName = static_cast<std::size_t>(-1);

    // The tree has a node per prefix of the names, numbered from 0 for the
    // empty prefix; an edge leads from a prefix to the prefix one character
    // longer, found by the pair in one table for all nodes. A project's text
    // is shorter than 2^31 bytes, so the numbers fit 32 bits.
    static std::uint64_t Edge(std::size_t node, wchar_t c)
    {
        return (static_cast<std::uint64_t>(node) << 32) | static_cast<std::uint32_t>(c);
    }

    // The index of the first listed name that begins at `at`; NoName if none.
    std::size_t FirstNameAt(const std::wstring& text, std::size_t at) const;

    std::vector<std::wstring> m_names;
    // Each edge's node.
    std::unordered_map<std::uint64_t, std::size_t> m_edges;
    // Each node's first listed name that is its very prefix; NoName if none.
    std::vector<std::size_t> m_nameOf;
};
