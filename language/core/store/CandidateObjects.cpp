/*
 * Keeps the object names of a list of candidates and finds the positions whose objects a statement
 * is related to, going through the shorter of the two lists. Each name is stored once, as a key of
 * m_positions, and m_names points to it. Answers are kept by statement number until the next Add.
 */
#include "store/CandidateObjects.h"

#include <algorithm>

#include "model/ObjectData.h"
#include "store/RelatedObjects.h"

void CandidateObjects::Add(const ObjectData* object)
{
    m_relatedByStatement.clear();
    if (object == nullptr) {
        m_names.push_back(nullptr);
        m_hasUnknownObject = true;
        return;
    }
    const auto entry = m_positions.try_emplace(object->objectName).first;
    entry->second.push_back(m_names.size());
    // Keys of an unordered_map keep their address when it grows, so the pointers stay valid.
    m_names.push_back(&entry->first);
}

const std::vector<std::size_t>& CandidateObjects::RelatedPositions(int32_t logicNo, const RelatedObjects& related)
{
    const auto known = m_relatedByStatement.find(logicNo);
    if (known != m_relatedByStatement.end())
        return known->second;
    std::vector<std::size_t> positions;
    if (m_names.size() <= related.Names().size()) {
        for (std::size_t position = 0; position < m_names.size(); ++position) {
            if (m_names[position] != nullptr && related.Has(*m_names[position]))
                positions.push_back(position);
        }
    } else {
        for (const std::string& name : related.Names()) {
            const auto entry = m_positions.find(name);
            if (entry != m_positions.end())
                positions.insert(positions.end(), entry->second.begin(), entry->second.end());
        }
        // Positions arrive grouped by name: {0, 3} and {1} give 0, 3, 1, which must become 0, 1,
        // 3.
        std::sort(positions.begin(), positions.end());
    }
    return m_relatedByStatement.emplace(logicNo, std::move(positions)).first->second;
}
