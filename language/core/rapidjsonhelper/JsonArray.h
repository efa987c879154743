#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "JsonBase.h"

namespace ORLIX {
namespace RapidJsonHelper {

// A JSON array of records of one type (a JsonBase record, another JsonArray or
// a text), held by value in order. Owners use `items` directly; reading only
// appends.
template <typename T>
class JsonArray : public JsonBase {
    static constexpr bool isText = std::is_same<T, std::string>::value;
    static_assert(isText || std::is_base_of<JsonBase, T>::value, "JsonArray holds records or texts");

public:
    std::vector<T> items;

    void ToJson(GbkWriter& writer) const override
    {
        writer.StartArray();
        for (const T& item : items) {
            if constexpr (isText)
                writer.String(item.c_str());
            else
                item.ToJson(writer);
        }
        writer.EndArray();
    }

    // Appends one element per array element: a fresh T reads it (an element of
    // the wrong type gives a T with its defaults); for texts only string
    // elements are appended. Anything but an array adds nothing.
    void FromJson(const GbkValue& value) override
    {
        if (!value.IsArray())
            return;
        for (const GbkValue& element : value.GetArray()) {
            if constexpr (isText) {
                if (element.IsString())
                    items.emplace_back(element.GetString());
            } else {
                T item;
                item.FromJson(element);
                items.push_back(std::move(item));
            }
        }
    }
};

}  // namespace RapidJsonHelper
}  // namespace ORLIX
