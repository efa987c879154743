#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "GbkEncoding.h"

namespace ORLIX {
namespace RapidJsonHelper {

inline std::string_view NameOf(const GbkValue& name) { return {name.GetString(), name.GetStringLength()}; }

// Where a value of a document stands, as a chain of steps back to the root,
// each kept by the walk that made it; rendered only for a report.
struct JsonPath {
    const JsonPath* parent;
    const GbkValue* name;  // a member's name; null for an array element and for the root
    std::size_t index;  // an array element's
    std::size_t depth;

    static JsonPath Root() { return {nullptr, nullptr, 0, 0}; }
    JsonPath Member(const GbkValue& member) const { return {this, &member, 0, depth + 1}; }
    JsonPath Element(std::size_t element) const { return {this, nullptr, element, depth + 1}; }

    // The names of the members that lead to the value from the root joined
    // by ".", an array element's index after its array in brackets
    // ("classList[0].fieldList[2]"); empty for the root itself. A NUL of a
    // name is written "\u0000".
    std::string Where() const { return Render(nullptr); }

    // The same from `from` on, which is this step or one before it.
    std::string Render(const JsonPath* from) const
    {
        std::vector<const JsonPath*> steps;
        for (const JsonPath* step = this; step != from && step->parent != nullptr; step = step->parent)
            steps.push_back(step);
        std::string where;
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            if ((*step)->name == nullptr) {
                where += "[" + std::to_string((*step)->index) + "]";
                continue;
            }
            if (!where.empty())
                where += '.';
            for (const char c : NameOf(*(*step)->name)) {
                if (c == '\0')
                    where += "\\u0000";
                else
                    where += c;
            }
        }
        return where;
    }
};

}  // namespace RapidJsonHelper
}  // namespace ORLIX
