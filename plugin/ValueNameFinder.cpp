#include "ValueNameFinder.h"

ValueNameFinder::ValueNameFinder(const std::vector<std::wstring>& names)
{
    for (const std::wstring& name : names) {
        if (name.empty())
            continue;
        m_byFirstCharacter[name.front()].push_back(m_names.size());
        m_names.push_back(name);
    }
}

std::vector<std::wstring> ValueNameFinder::FindAll(const std::wstring& text) const
{
    std::vector<std::wstring> found;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        const auto candidates = m_byFirstCharacter.find(text[at]);
        if (candidates != m_byFirstCharacter.end()) {
            for (const std::size_t index : candidates->second) {
                const std::wstring& name = m_names[index];
                if (text.compare(at, name.size(), name) == 0) {
                    found.push_back(name);
                    length = name.size();
                    break;
                }
            }
        }
        at += length == 0 ? 1 : length;
    }
    return found;
}
