#pragma once

#include <initializer_list>
#include <map>
#include <string>

namespace ORLIX {
namespace RapidJsonHelper {

// The members of the object that the member names of `path` lead to from the
// root of the JSON text (GBK, up to its first NUL), each as compact JSON text
// whose numbers stand as written ("-0.0", "1.10", "18446744073709551616"),
// where a parsed document would keep only the nearest double. The first
// member of a name stands; empty when the text is no JSON or the path leads
// to no object.
std::map<std::string, std::string> MembersAsWritten(const std::string& text, std::initializer_list<const char*> path);

}  // namespace RapidJsonHelper
}  // namespace ORLIX
