#pragma once

#include <cstdint>
#include <string>

#include "model/BasicData.h"
#include "model/CField.h"
#include "rapidjsonhelper/JsonMember.h"
#include "store/IMidVariable.h"

class ILanguageDebug;

// One project variable. Its creator fills the members, then checks it once
// (Check sets the default value); the store's variable registry owns it.
class MidVariable : public IMidVariable {
public:
    // Empty texts and type part, numbers -2147483648, default value unset.
    MidVariable();

    int32_t GetId() const override { return id; }
    int32_t GetObjectId() const override { return objectId; }
    int32_t GetClassId() const override { return classId; }
    const std::string& GetName() const override { return name; }
    const std::string& GetFullName() const override { return fullName; }
    const std::string& GetKey() const override { return key; }
    int32_t GetDataType() const override { return field.dataTypeId; }
    const std::string& GetValueDescription() const override { return field.valueDescription; }

    const BasicData& GetDefaultValue() const { return defaultValue; }
    // Above 0 marks an event variable.
    int32_t GetEventType() const { return eventType; }
    // The type part: data type and parsed value description.
    const CField& GetField() const { return field; }
    // Whether `word` is a value name of the value description.
    bool NamesValue(const std::string& word) const { return field.enumEntries.count(word) != 0; }
    // Whether the value description is a list of value names.
    bool HasValueNames() const { return !field.enumEntries.empty(); }

    // Checks the data type, the event type (unless the variable is a
    // constant), the value description and the default value, reporting the
    // first fault. Parses the value description. See CheckDefaultValue for
    // what becomes of `defaultValueText`.
    bool Check(ILanguageDebug* log, std::string& defaultValueText, bool isConstant);
    // Tests the default value text against the value description and sets
    // the default value. When it holds, `defaultValueText` becomes the value
    // as a statement writes it: a text quoted, keeping every character; any
    // other value trimmed, a name of the value list replaced by its number,
    // and an empty default of a numeric type "0".
    bool CheckDefaultValue(ILanguageDebug* log, std::string& defaultValueText);
    // The debug listing, only to a verbose log.
    void Print(ILanguageDebug* log) const;

    int32_t id = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string name;
    std::string fullName;
    std::string key;
    int32_t objectId = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t classId = ORLIX::RapidJsonHelper::lc_int_missing;
    CField field;
    BasicData defaultValue;
    int32_t eventType = ORLIX::RapidJsonHelper::lc_int_missing;
};
