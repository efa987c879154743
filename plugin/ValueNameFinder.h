#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Finds the project's value names at the end or at the start of a word. The
// names are literal texts, compared character by character over wide text,
// so a name never matches half of a GBK character and no name's characters
// mean anything special. The names form two trees of their characters, one
// read from the last character back and one from the first on, so a search
// reads at most as many characters as the longest name has: how long a word
// takes depends on the word and on the names' lengths, never on how many
// names there are.
class ValueNameFinder {
public:
    // Empty names and repeats are left out.
    explicit ValueNameFinder(const std::vector<std::wstring>& names);

    bool Empty() const { return m_endings.Empty(); }
    // Every name that the text ends with, the longest first.
    std::vector<std::wstring> NamesEnding(const std::wstring& text) const;
    // Every name that the text begins with, the longest first.
    std::vector<std::wstring> NamesBeginning(const std::wstring& text) const;

private:
    // A tree with a node per beginning (or ending) of the names, numbered
    // from 0 for the empty one; an edge leads from a node to the one a
    // character longer, found by the pair in one table for all nodes. A
    // project's text is shorter than 2^31 bytes, so the numbers fit 32 bits.
    class Tree {
    public:
        Tree() : m_endsName(1, false) {}
        bool Empty() const { return m_endsName.size() == 1; }
        // Adds the name read in the order of the iterators.
        template <typename Characters>
        void Add(Characters first, Characters last);
        // The lengths of the names read in that order from `first` on,
        // shortest first.
        template <typename Characters>
        std::vector<std::size_t> NameLengths(Characters first, Characters last) const;

    private:
        static std::uint64_t Edge(std::size_t node, wchar_t c)
        {
            return (static_cast<std::uint64_t>(node) << 32) | static_cast<std::uint32_t>(c);
        }

        // Each edge's node.
        std::unordered_map<std::uint64_t, std::size_t> m_edges;
        // Whether each node is a whole name.
        std::vector<bool> m_endsName;
    };

    Tree m_endings;  // read from the last character back
    Tree m_beginnings;  // read from the first character on
};
