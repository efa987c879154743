#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ObjectData;
class RelatedObjects;

// The objects of the candidates of one short name (variables, or functions
// one per full name), in the store's order, arranged so that the objects a
// statement is related to pick among the candidates in the time of the
// shorter of the two lists, once for each statement.
class CandidateObjects {
public:
    // Appends the next candidate, of the object; null when the store has no
    // object of the candidate's id.
    void Add(const ObjectData* object);
    std::size_t Size() const { return m_names.size(); }
    bool HasUnknownObject() const { return m_hasUnknownObject; }
    // The object name of the candidate at the position, whose object is
    // known.
    const std::string& ObjectName(std::size_t position) const { return *m_names[position]; }
    // The positions, ascending, of the candidates whose object is related to
    // the statement `logicNo` (whose relations are `related`). The answer is
    // kept for the statement's next word until a candidate is added.
    const std::vector<std::size_t>& RelatedPositions(int32_t logicNo, const RelatedObjects& related);

private:
    // Into the keys of m_positions; null for an unknown object.
    std::vector<const std::string*> m_names;
    // The positions of each object name's candidates, ascending.
    std::unordered_map<std::string, std::vector<std::size_t>> m_positions;
    bool m_hasUnknownObject = false;
    std::unordered_map<int32_t, std::vector<std::size_t>> m_relatedByStatement;
};

// The candidates of one short name and their objects, position for position.
template <class Candidate>
struct ShortNameCandidates {
    std::vector<Candidate*> items;
    CandidateObjects objects;

    void Add(Candidate* candidate, const ObjectData* object)
    {
        items.push_back(candidate);
        objects.Add(object);
    }
};
