#pragma once

#include <string>
#include <vector>

#include "GbkEncoding.h"

namespace ORLIX {
namespace RapidJsonHelper {

// A text of a document, a string or a member's name, that holds a NUL (a
// \u0000 escape): every reader of texts would cut it there.
struct TextWithNul {
    // Where the object of the member that holds the text stands, as
    // RepeatedMember::where gives it ("logicList[0]").
    std::string where;
    // The member's name, then the indices of the array elements that lead
    // from its value to the text ("objectList[1]"); a NUL in it is written
    // "\u0000".
    std::string field;
};

// Every such text of the document, in document order.
std::vector<TextWithNul> FindTextsWithNul(const GbkValue& root);

}  // namespace RapidJsonHelper
}  // namespace ORLIX
