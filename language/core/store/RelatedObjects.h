#pragma once

#include <string>
#include <unordered_set>
#include <vector>

// The names of the objects that one statement is related to, each once, in
// the order first written.
class RelatedObjects {
public:
    // Appends the name unless it is there.
    void Add(const std::string& name)
    {
        if (m_lookup.insert(name).second)
            m_names.push_back(name);
    }
    const std::vector<std::string>& Names() const { return m_names; }
    bool Has(const std::string& name) const { return m_lookup.count(name) != 0; }

private:
    std::vector<std::string> m_names;
    std::unordered_set<std::string> m_lookup;
};
