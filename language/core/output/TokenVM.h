#pragma once

#include <cstdint>

#include "model/BasicData.h"
#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "model/RowPacker.h"
#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

// One token of compiled code, in execution order (operands before their
// operator or function): its kind and its value, whose type is the token's
// data type (16 for the constant null).
class TokenVM : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // "tokenType", "dataType" (the value type's virtual-machine code), then
    // "value" unless the value is the constant null.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // "tokenType", and "value" when it is not null.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;

    // The token's packed bytes; null after message 5685 when its value, but
    // for the constant null, has no bytes (it is unset). The caller frees the
    // result.
    PackedBytes* Pack(ILanguageDebug* log) const;
    // Writes the token's fields, as Pack lays them out, into a row being
    // packed, traced at the packer's indent; a value without bytes marks the
    // row failed (no message).
    void PackInto(RowPacker& packer) const;
    // The first size of a packing buffer for the token.
    std::size_t GetPackedSize() const;

    int32_t tokenType = ORLIX::RapidJsonHelper::lc_int_missing;
    BasicData value;
};
