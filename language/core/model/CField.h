#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "model/IToken.h"
#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

class ILanguageDebug;

// A typed field: one parameter of a function row ("paramList"), the type part
// of a project variable and the parameter types of a function record. Only
// "dataType" and "valueDescription" travel in JSON; the kind, bounds and
// entries are filled when the value description is parsed.
class CField : public ORLIX::RapidJsonHelper::JsonBase {
public:
    CField();

    int32_t dataTypeId = 0;  // GetDataTypeByName of dataType; 0 when unknown
    std::string dataType;
    std::string valueDescription;
    int32_t descriptionKind = 0;  // 0 none, 1 range, 2 enumeration, 3 malformed
    std::string rangeLow;
    std::string rangeHigh;
    std::map<std::string, std::string> enumEntries;  // name to value text

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Both texts are trimmed, then the data-type id follows the name. The
    // value description is not folded from full-width punctuation.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // Reports every member of the row that is missing or of the wrong JSON
    // type, naming the row by `where`, its place in the project (a null
    // optional text becomes empty); whether there was none.
    bool CheckMembers(ILanguageDebug* log, const std::string& where);

    // Classifies the value description and fills the bounds or entries:
    // "[low, high]" (two decimal numbers) is a range, "[name=digits, ...]" an
    // enumeration, empty none, anything else (also a text too long for the
    // matcher, or an enumeration that gives one name twice) malformed. Bounds and entries of an earlier call stay.
    void ParseValueDescription();
    // Range: CheckRangeBounds; enumeration: CheckEnumerationValues; else true.
    bool CheckDescriptionTypes() const;
    // Both bounds convert to the field's data type; their order is not tested.
    bool CheckRangeBounds() const;
    // Every entry's value converts to the field's data type.
    bool CheckEnumerationValues() const;
    // Whether the token's current text satisfies the description. A range
    // takes a number of the field's data type within the bounds; an
    // enumeration takes one of its values or a name, which the token's text
    // then becomes, its kind set to constant. No description, or a malformed
    // one, takes anything. A failing check leaves the token as it was.
    bool CheckValue(IToken* token) const;
    // For the message on a malformed description: what is wrong beyond its
    // form ("：值名称{a}出现了两次"), or empty.
    std::string MalformedDetail() const;

private:
    std::string repeatedValueName;  // the first name an enumeration gives twice

    void ParseRange();
    void ParseEnumeration();
    bool IsInRange(const std::string& text) const;
    bool MapEnumerationValue(std::string& text) const;

    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
