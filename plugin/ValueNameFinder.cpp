#include "ValueNameFinder.h"

ValueNameFinder::ValueNameFinder(const std::vector<std::wstring>& names) : m_nameOf(1, NoName)
{
    for (const std::wstring& name : names) {
        if (name.empty())
            continue;
        std::size_t node = 0;
        for (const wchar_t c : name) {
            const auto edge = m_edges.emplace(Edge(node, c), m_nameOf.size());
            if (edge.second)
                m_nameOf.push_back(NoName);
            node = edge.first->second;
        }
        if (m_nameOf[node] == NoName)
            m_nameOf[node] = m_names.size();
        m_names.push_back(name);
    }
}

std::size_t ValueNameFinder::FirstNameAt(const std::wstring& text, std::size_t at) const
{
    std::size_t first = NoName;
    std::size_t node = 0;
    for (std::size_t end = at; end < text.size(); ++end) {
        const auto edge = m_edges.find(Edge(node, text[end]));
        if (edge == m_edges.end())
            break;
        node = edge->second;
        if (m_nameOf[node] < first)
            first = m_nameOf[node];
    }
    return first;
}

std::vector<std::wstring> ValueNameFinder::FindAll(const std::wstring& text) const
{
    std::vector<std::wstring> found;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t name = FirstNameAt(text, at);
        if (name == NoName) {
            ++at;
            continue;
        }
        found.push_back(m_names[name]);
        at += m_names[name].size();
    }
    return found;
}
