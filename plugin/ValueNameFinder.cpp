#include "ValueNameFinder.h"

ValueNameFinder::ValueNameFinder(const std::vector<std::wstring>& names) : m_endsName(1, false)
{
    for (const std::wstring& name : names) {
        std::size_t node = 0;
        for (auto c = name.rbegin(); c != name.rend(); ++c) {
            const auto edge = m_edges.emplace(Edge(node, *c), m_endsName.size());
            if (edge.second)
                m_endsName.push_back(false);
            node = edge.first->second;
        }
        if (node != 0)
            m_endsName[node] = true;
    }
}

std::vector<std::wstring> ValueNameFinder::NamesEnding(const std::wstring& text) const
{
    std::vector<std::wstring> found;
    std::size_t node = 0;
    for (std::size_t length = 1; length <= text.size(); ++length) {
        const auto edge = m_edges.find(Edge(node, text[text.size() - length]));
        if (edge == m_edges.end())
            break;
        node = edge->second;
        if (m_endsName[node])
            found.push_back(text.substr(text.size() - length));
    }
    return {found.rbegin(), found.rend()};
}
