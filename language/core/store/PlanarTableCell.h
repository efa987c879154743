#pragma once

#include <string>

#include "rapidjsonhelper/JsonBase.h"

// One cell of a planar table: "key" (read, never used) and "value". Read only:
// writing it writes nothing. Absent members leave the texts empty.
class PlanarTableCell : public ORLIX::RapidJsonHelper::JsonBase {
public:
    std::string key;
    std::string value;

    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;
};
