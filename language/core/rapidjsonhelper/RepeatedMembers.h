#pragma once

#include <string>
#include <vector>

#include "GbkEncoding.h"

namespace ORLIX {
namespace RapidJsonHelper {

// A member name that one object of a JSON document gives more than once,
// where reading keeps only one of the copies.
struct RepeatedMember {
    // Where the object stands: the names of the members that lead to it from
    // the root joined by ".", an array element's index after its array in
    // brackets ("classList[0].fieldList[2]"); empty for the root itself.
    std::string where;
    std::string name;
};

// The objects whose members are tables by name, each given by the names of
// the members that lead to it from the root ({"parameterData", "group"}).
using TableMapPaths = std::vector<std::vector<std::string>>;

// Every repeated member of the document, each once per object, in the order
// in which the names first stand. A record's reader reads a member given
// twice twice over, so
// - a name whose every copy is an array is a list that takes every copy (its
//   elements count on across the copies, as reading appends them): it is not
//   reported;
// - a name whose every copy is an object takes the copies together, as one
//   object whose names are checked across the copies;
// - any other repeated name is reported.
// An object of `tableMaps` keeps one table of a name: every name it repeats
// is reported. The copies of a reported member are searched on.
std::vector<RepeatedMember> FindRepeatedMembers(const GbkValue& root, const TableMapPaths& tableMaps);

}  // namespace RapidJsonHelper
}  // namespace ORLIX
