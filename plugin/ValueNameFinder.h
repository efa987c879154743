#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// Finds the project's value names in a word. The names are literal texts,
// compared character by character over wide text, so a name never matches
// half of a GBK character and no name's characters mean anything special.
// The search takes as long as the word, whatever the number of names.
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
    std::vector<std::wstring> m_names;
    // The indices of the names, in list order, by their first character.
    std::unordered_map<wchar_t, std::vector<std::size_t>> m_byFirstCharacter;
};
