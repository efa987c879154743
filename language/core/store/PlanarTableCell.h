#pragma once

#include <string>

#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "rapidjsonhelper/JsonBase.h"

// One cell of a planar table: "key" (read, never used) and "value". Read only:
// writing it writes nothing. Absent members leave the texts empty.
class PlanarTableCell : public ORLIX::RapidJsonHelper::JsonBase {
public:
    std::string key;
    std::string value;

    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;

    // The value as a MessagePack string in UTF-8; null after message 5686 when
    // it cannot be written. The caller frees the result.
    PackedBytes* Pack(ILanguageDebug* log) const;
};
