/*
 * Walks a JSON document depth first and reports the names that an object repeats when their copies
 * cannot be read as one list or one object. RepeatWalk::Value passes an object to Objects and an
 * array to Arrays as a group of one copy. Objects regroups the members by name and hands copies of
 * one kind back as a larger group, so repeats are also found across copies. The path grows by one
 * step at each descent, and the reports gather in `found`.
 */
#include "RepeatedMembers.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "JsonMember.h"
#include "JsonPath.h"

namespace ORLIX {
namespace RapidJsonHelper {

namespace {

// Objects with at most this many members are searched for a repeated name
// pair by pair, without a set.
constexpr rapidjson::SizeType PairwiseLimit = 16;

bool HasRepeatedName(const GbkValue& object)
{
    const auto members = object.GetObject();
    // Sixteen members take at most 16 * 15 / 2 = 120 comparisons, which need no allocation.
    if (members.MemberCount() <= PairwiseLimit) {
        for (auto first = members.begin(); first != members.end(); ++first) {
            for (auto second = first + 1; second != members.end(); ++second) {
                if (NameOf(first->name) == NameOf(second->name))
                    return true;
            }
        }
        return false;
    }
    std::unordered_set<std::string_view> names;
    for (const auto& member : members) {
        if (!names.insert(NameOf(member.name)).second)
            return true;
    }
    return false;
}

bool Every(const std::vector<const GbkValue*>& values, bool (*is)(const GbkValue&))
{
    return std::all_of(values.begin(), values.end(), [is](const GbkValue* value) { return is(*value); });
}

class RepeatWalk {
public:
    explicit RepeatWalk(const TableMapPaths& tableMaps) : m_tableMaps(tableMaps) {}

    void Value(const GbkValue& value, const JsonPath& path)
    {
        // A single value is passed as an array of one pointer, so that it takes the same functions
        // as a group of copies.
        const GbkValue* copies[] = {&value};
        if (value.IsObject())
            Objects(copies, 1, path);
        else if (value.IsArray())
            Arrays(copies, 1, path);
    }

    std::vector<RepeatedMember> found;

private:
    // The copies of one object, read as one.
    void Objects(const GbkValue* const* copies, std::size_t count, const JsonPath& path)
    {
        // The short way is for one copy only: two copies may each be free of repeats and still
        // share a name.
        if (count == 1 && !HasRepeatedName(*copies[0])) {
            for (const auto& member : copies[0]->GetObject())
                Value(member.value, path.Member(member.name));
            return;
        }
        // The members of every copy by name, in the order the names first stand.
        std::vector<std::pair<const GbkValue*, std::vector<const GbkValue*>>> names;
        std::unordered_map<std::string_view, std::size_t> byName;
        for (std::size_t copy = 0; copy < count; ++copy) {
            for (const auto& member : copies[copy]->GetObject()) {
                // For a known name emplace changes nothing and returns the entry that stands, so
                // entry.first->second is the index of the name's group either way. A new name gets
                // names.size(), the index of the group pushed right after.
                const auto entry = byName.emplace(NameOf(member.name), names.size());
                if (entry.second)
                    names.emplace_back(&member.name, std::vector<const GbkValue*>());
                names[entry.first->second].second.push_back(&member.value);
            }
        }
        const bool tableMap = IsTableMap(path);
        for (const auto& [name, values] : names) {
            const JsonPath member = path.Member(*name);
            if (values.size() == 1) {
                Value(*values[0], member);
            } else if (!tableMap && Every(values, IsJsonArray)) {
                Arrays(values.data(), values.size(), member);
            } else if (!tableMap && Every(values, IsJsonObject)) {
                Objects(values.data(), values.size(), member);
            } else {
                // One report per name, however many copies there are, and made before the descent,
                // so that an object's own report comes before those from inside the copies.
                found.push_back({path.Where(), std::string(NameOf(*name))});
                // The copies are walked one by one here, so a name that two of them hold once each
                // is no repeat.
                for (const GbkValue* value : values)
                    Value(*value, member);
            }
        }
    }

    // The copies of one array, read one after the other.
    void Arrays(const GbkValue* const* copies, std::size_t count, const JsonPath& path)
    {
        // Not reset between copies: copies of 2 and 3 elements get the indices 0 to 4.
        std::size_t index = 0;
        for (std::size_t copy = 0; copy < count; ++copy) {
            for (const GbkValue& element : copies[copy]->GetArray())
                Value(element, path.Element(index++));
        }
    }

    bool IsTableMap(const JsonPath& path) const
    {
        for (const std::vector<std::string>& names : m_tableMaps) {
            if (names.size() != path.depth)
                continue;
            // A step knows only its parent, so the names are compared from the last to the first.
            // The step of an array element has no name and ends the comparison.
            const JsonPath* step = &path;
            auto name = names.rbegin();
            while (name != names.rend() && step->name != nullptr && NameOf(*step->name) == *name) {
                step = step->parent;
                ++name;
            }
            if (name == names.rend())
                return true;
        }
        return false;
    }

    const TableMapPaths& m_tableMaps;
};

}  // namespace

std::vector<RepeatedMember> FindRepeatedMembers(const GbkValue& root, const TableMapPaths& tableMaps)
{
    RepeatWalk walk(tableMaps);
    walk.Value(root, JsonPath::Root());
    // A member of a local object is not moved by itself on return; without std::move the vector
    // would be copied.
    return std::move(walk.found);
}

}  // namespace RapidJsonHelper
}  // namespace ORLIX
