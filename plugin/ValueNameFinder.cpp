/*
 * Finds names at either end of a text by walking trees of characters. The constructor enters each
 * name in both trees, reversed in one; a search walks one tree, collects name lengths and cuts
 * those pieces from the text.
 */
#include "ValueNameFinder.h"

template <typename Characters>
void ValueNameFinder::Tree::Add(Characters first, Characters last)
{
    std::size_t node = 0;
    for (; first != last; ++first) {
        // A new node's number is the current size of m_endsName, so the push_back must follow
        // every insertion.
        const auto edge = m_edges.emplace(Edge(node, *first), m_endsName.size());
        if (edge.second)
            m_endsName.push_back(false);
        node = edge.first->second;
    }
    // An empty name stays at node 0 and is not marked.
    if (node != 0)
        m_endsName[node] = true;
}

template <typename Characters>
std::vector<std::size_t> ValueNameFinder::Tree::NameLengths(Characters first, Characters last) const
{
    std::vector<std::size_t> lengths;
    std::size_t node = 0;
    for (std::size_t length = 1; first != last; ++first, ++length) {
        const auto edge = m_edges.find(Edge(node, *first));
        if (edge == m_edges.end())
            break;
        node = edge->second;
        // The walk continues past a name: with names "ab" and "abc", "abcd" gives 2 and 3.
        if (m_endsName[node])
            lengths.push_back(length);
    }
    return lengths;
}

ValueNameFinder::ValueNameFinder(const std::vector<std::wstring>& names)
{
    for (const std::wstring& name : names) {
        m_endings.Add(name.rbegin(), name.rend());
        m_beginnings.Add(name.begin(), name.end());
    }
}

std::vector<std::wstring> ValueNameFinder::NamesEnding(const std::wstring& text) const
{
    std::vector<std::wstring> found;
    const std::vector<std::size_t> lengths = m_endings.NameLengths(text.rbegin(), text.rend());
    // Lengths count from the text's end and rise, so reading them backwards puts the longest
    // first.
    for (auto length = lengths.rbegin(); length != lengths.rend(); ++length)
        found.push_back(text.substr(text.size() - *length));
    return found;
}

std::vector<std::wstring> ValueNameFinder::NamesBeginning(const std::wstring& text) const
{
    std::vector<std::wstring> found;
    const std::vector<std::size_t> lengths = m_beginnings.NameLengths(text.begin(), text.end());
    for (auto length = lengths.rbegin(); length != lengths.rend(); ++length)
        found.push_back(text.substr(0, *length));
    return found;
}
