#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/ILanguageDebug.h"
#include "output/PackTableRows.h"
#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMember.h"

// A table of the virtual machine whose index holds the rows' offsets alone.
// The description names the row type (Row), the table's JSON key (JsonKey),
// its name in debug lines and messages (Name), the message row when it
// cannot be packed (PackFailedIndex) and the sort key (SortKey).
template <typename Description>
class RowTable : public ORLIX::RapidJsonHelper::JsonBase {
public:
    using Row = typename Description::Row;

    // {JsonKey: [rows]}.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override
    {
        ORLIX::RapidJsonHelper::WriteObject(writer, {{Description::JsonKey, rows}});
    }
    // Reads nothing: the tables are never read back.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue&) override {}

    // Appends the packed rows to `bytes` and each row's offset to `offsets`;
    // false after the table's message at the first row that cannot be packed.
    bool Pack(ILanguageDebug* log, std::vector<unsigned char>& bytes, std::vector<int32_t>& offsets) const
    {
        return PackTableRows(log, Description::Name, rows.items, Description::PackFailedIndex, bytes,
                             [&offsets](const Row&, int32_t offset) { offsets.push_back(offset); });
    }

    // Ascending by the sort key; rows with equal keys keep their order.
    void Sort()
    {
        std::stable_sort(rows.items.begin(), rows.items.end(),
                         [](const Row& a, const Row& b) { return Description::SortKey(a) < Description::SortKey(b); });
    }

    ORLIX::RapidJsonHelper::JsonArray<Row> rows;
};
