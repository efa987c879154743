/*
 * Walks a document in order and records the place of each string value and member name that holds
 * a NUL. Walk recurses with one JsonPath step per level, and PlaceOf splits the path of a find
 * into the object and the field inside it.
 */
#include "TextsWithNul.h"

#include "JsonPath.h"

namespace ORLIX {
namespace RapidJsonHelper {

namespace {

bool HoldsNul(const GbkValue& text) { return NameOf(text).find('\0') != std::string_view::npos; }

TextWithNul PlaceOf(const JsonPath& path)
{
    // Climbs over array elements, which have no name, to the nearest member. With no member above
    // the text, the climb ends at the root, which then serves as the object.
    const JsonPath* member = &path;
    while (member->parent != nullptr && member->name == nullptr)
        member = member->parent;
    const JsonPath* object = member->parent == nullptr ? member : member->parent;
    return {object->Where(), path.Render(object)};
}

void Walk(const GbkValue& value, const JsonPath& path, std::vector<TextWithNul>& found)
{
    if (value.IsString() && HoldsNul(value)) {
        found.push_back(PlaceOf(path));
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            const JsonPath step = path.Member(member.name);
            // The name is tested before the value, so one member can give two entries, its name's
            // first.
            if (HoldsNul(member.name))
                found.push_back(PlaceOf(step));
            Walk(member.value, step, found);
        }
    } else if (value.IsArray()) {
        std::size_t index = 0;
        for (const GbkValue& element : value.GetArray())
            Walk(element, path.Element(index++), found);
    }
}

}  // namespace

std::vector<TextWithNul> FindTextsWithNul(const GbkValue& root)
{
    std::vector<TextWithNul> found;
    Walk(root, JsonPath::Root(), found);
    return found;
}

}  // namespace RapidJsonHelper
}  // namespace ORLIX
