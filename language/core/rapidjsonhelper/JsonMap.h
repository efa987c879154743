#pragma once

#include <map>
#include <string>
#include <type_traits>

#include "JsonBase.h"

namespace ORLIX {
namespace RapidJsonHelper {

// A JSON object whose members are records of one type (or texts), ordered by
// the key's bytes. Owners use `items` directly.
template <typename T>
class JsonMap : public JsonBase {
    static constexpr bool isText = std::is_same<T, std::string>::value;
    static_assert(isText || std::is_base_of<JsonBase, T>::value, "JsonMap holds records or texts");

public:
    std::map<std::string, T> items;

    void ToJson(GbkWriter& writer) const override
    {
        writer.StartObject();
        for (const auto& entry : items) {
            writer.Key(entry.first.c_str(), static_cast<rapidjson::SizeType>(entry.first.size()));
            if constexpr (isText)
                writer.String(entry.second.c_str());
            else
                entry.second.ToJson(writer);
        }
        writer.EndObject();
    }

    // Each member in document order replaces the entry of its name: a fresh T
    // read from a member that is not null; for texts only string members.
    // Anything but an object changes nothing.
    void FromJson(const GbkValue& value) override
    {
        if (!value.IsObject())
            return;
        for (const auto& member : value.GetObject()) {
            std::string key(member.name.GetString(), member.name.GetStringLength());
            if constexpr (isText) {
                if (member.value.IsString())
                    items.insert_or_assign(std::move(key), std::string(member.value.GetString()));
            } else if (!member.value.IsNull()) {
                T item;
                item.FromJson(member.value);
                items.insert_or_assign(std::move(key), std::move(item));
            }
        }
    }
};

}  // namespace RapidJsonHelper
}  // namespace ORLIX
