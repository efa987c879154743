#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rapidjsonhelper/JsonBase.h"

// One parameter group. A group given as a JSON object keeps each member's
// value as compact JSON text (a string keeps its quotes), for the store to
// parse again; a group given as a JSON array is a list of byte values.
// Written as "{}" whatever it holds. Reading never clears what is held.
class ParameterDataParent : public ORLIX::RapidJsonHelper::JsonBase {
public:
    static constexpr int32_t ObjectKind = 0;
    static constexpr int32_t ArrayKind = 1;

    std::map<std::string, std::string> entries;  // member name to its JSON text; the first of a name stands
    std::vector<unsigned char> bytes;
    int32_t kind = ObjectKind;
    // An element of an array group that is no byte value (an integer from 0
    // to 255: not a text, null, list or object either) is not taken: its
    // position in that array and its JSON text are kept here, the first such
    // only, for the store to report. -1 when none.
    int32_t invalidByteIndex = -1;
    std::string invalidByteText;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // An object fills the entries, an array the bytes; any other value
    // changes nothing.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    void ReadBytes(const ORLIX::RapidJsonHelper::GbkValue& array);
};
