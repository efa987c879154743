#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "output/TokenVM.h"
#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMember.h"

// The token list of one compiled part of a statement: a state condition,
// an action, a condition or an execution sequence (LogicTypes).
class LogicData : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // "id", "tokens". Sets id to Id() first.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Reads nothing: the tables are never read back.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue&) override {}

    // The tokens as an array of their packed bytes; null after message 5685
    // when a token cannot be packed. The caller frees the result.
    PackedBytes* Pack(ILanguageDebug* log) const;
    // The first size of the packing buffer.
    std::size_t GetPackedSize() const;
    // tableNo,logicNo,logicType in the state-machine files (VM file types 0
    // and 1), else, without a table, logicNo,logicType.
    std::string Id() const;
    // The name of its logic type, the empty text for a number that is none.
    const char* TypeName() const;

    // -2147483648 in the event-execution file, which has no tables.
    int32_t tableNo = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t logicNo = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t logicType = ORLIX::RapidJsonHelper::lc_int_missing;
    // Not in the file: the statement ("no") that the part was compiled from
    // (the first of those that share it), which messages name.
    int32_t statementNo = ORLIX::RapidJsonHelper::lc_int_missing;
    mutable std::string id;
    ORLIX::RapidJsonHelper::JsonArray<TokenVM> tokens;
    int32_t vmFileType = ORLIX::RapidJsonHelper::lc_int_missing;
};
