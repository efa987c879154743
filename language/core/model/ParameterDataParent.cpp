/*
 * Fills one parameter group from JSON, choosing by the value's type between named entries and a
 * list of bytes. Bad array elements do not stop the read; the first is remembered for a later
 * report.
 */
#include "model/ParameterDataParent.h"

using namespace ORLIX::RapidJsonHelper;

void ParameterDataParent::ToJson(GbkWriter& writer) const
{
    writer.StartObject();
    writer.EndObject();
}

void ParameterDataParent::FromJson(const GbkValue& value)
{
    if (value.IsObject()) {
        kind = ObjectKind;
        // The explicit length keeps a name whole even if it contains a zero character.
        for (const auto& member : value.GetObject())
            entries.emplace(std::string(member.name.GetString(), member.name.GetStringLength()),
                            ValueToJsonString(member.value));
    } else if (value.IsArray()) {
        kind = ArrayKind;
        ReadBytes(value);
    }
}

void ParameterDataParent::ReadBytes(const GbkValue& array)
{
    int32_t index = 0;
    for (const GbkValue& element : array.GetArray()) {
        // IsInt must come first, as GetInt may be called only on an integer.
        if (element.IsInt() && element.GetInt() >= 0 && element.GetInt() <= 255) {
            bytes.push_back(static_cast<unsigned char>(element.GetInt()));
        } else if (invalidByteIndex < 0) {
            // The index counts refused elements too: [7, 300, 9] gives the bytes 7 and 9, index 1
            // and text "300".
            invalidByteIndex = index;
            invalidByteText = ValueToJsonString(element);
        }
        ++index;
    }
}
