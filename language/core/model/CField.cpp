/*
 * Reads a typed field from JSON and tests token texts against its value description. FromJson
 * fills the two texts and the type id; ParseValueDescription has to run after it, because it sets
 * the kind, bounds and entries that the checks read. Until then the kind is 0 and CheckValue
 * accepts every token. Bounds and entry values stay text and are converted again at each check.
 */
#include "model/CField.h"

#include <optional>
#include <regex>
#include <set>
#include <vector>

#include "RegexLimit.h"
#include "model/DataTypeFunctions.h"
#include "model/ExactNumber.h"
#include "model/GlobalServices.h"
#include "model/PatternTexts.h"

using namespace ORLIX::RapidJsonHelper;

CField::CField() : dataType(lc_str_null), valueDescription(lc_str_null) {}

// Self is const when ToJson passes the field and mutable when FromJson does, so one key list
// serves both directions.
template <typename Self, typename Member>
void CField::Members(Self& self, Member&& member)
{
    member("dataType", self.dataType);
    member("valueDescription", self.valueDescription);
}

void CField::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void CField::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    GlobalCommonMethod->Trim(dataType);
    GlobalCommonMethod->Trim(valueDescription);
    // Looked up only after the trim, so that blanks around the name do not hide the type. Code
    // that assigns dataType later must refresh this id itself.
    dataTypeId = GetDataTypeByName(dataType);
}

namespace {

enum DescriptionKind : int32_t { NoDescription = 0, RangeDescription = 1, EnumDescription = 2, BadDescription = 3 };

// The two description forms, compiled once and never destroyed.
const std::regex& RangeForm()
{
    // Left allocated on purpose: code that still runs while static objects are being destroyed can
    // go on matching.
    static const std::regex* const form = new std::regex(RangeDescriptionPattern());
    return *form;
}

const std::regex& EnumForm()
{
    static const std::regex* const form = new std::regex(EnumDescriptionPattern());
    return *form;
}

// The text between the enclosing brackets; empty when it is not enclosed.
// Both forms end in an ASCII digit or blank before "]", so that "]" is a
// whole character and not the trail byte of one.
std::string InnerText(const std::string& description)
{
    // The length test comes first because front() and back() need a non-empty string. "[1,5]" has
    // size 5 and yields the 3 characters "1,5".
    if (description.size() < 2 || description.front() != '[' || description.back() != ']')
        return std::string();
    return description.substr(1, description.size() - 2);
}

// A bound as written: an integer at 64 bits, signed or unsigned, anything
// else (a fraction, an integer beyond 64 bits) as a double.
std::optional<ExactNumber> ReadBound(const std::string& text)
{
    const ITypeConvert& convert = *GlobalTypeConvert;
    bool ok = false;
    if (GlobalCommonMethod->IsInteger(text)) {
        // Signed is tried before unsigned: 18446744073709551615 does not fit int64_t and is kept
        // exactly as unsigned instead of being rounded to a double.
        if (const int64_t value = convert.StringToInt64(text, &ok); ok)
            return ExactNumber::Signed(value);
        if (const uint64_t value = convert.StringToUInt64(text, &ok); ok)
            return ExactNumber::Unsigned(value);
    }
    if (const double value = convert.StringToDouble(text, &ok); ok)
        return ExactNumber::Real(value);
    return std::nullopt;
}

// A value text as a number of the data type: it must convert to that type
// (hexadecimal included for the integer types); a float is then read again
// as a double, so that it compares with the bounds as written.
std::optional<ExactNumber> ReadValue(const std::string& text, int32_t type)
{
    bool ok = false;
    const BasicData value = ConvertTextToBasicData(text, type, &ok);
    if (!ok)
        return std::nullopt;
    switch (type) {
    case DataTypeInt8:
        return ExactNumber::Signed(value.GetInt8());
    case DataTypeUInt8:
        return ExactNumber::Unsigned(value.GetUInt8());
    case DataTypeInt16:
        return ExactNumber::Signed(value.GetInt16());
    case DataTypeUInt16:
        return ExactNumber::Unsigned(value.GetUInt16());
    case DataTypeInt32:
        return ExactNumber::Signed(value.GetInt32());
    case DataTypeUInt32:
        return ExactNumber::Unsigned(value.GetUInt32());
    case DataTypeInt64:
        return ExactNumber::Signed(value.GetInt64());
    case DataTypeUInt64:
        return ExactNumber::Unsigned(value.GetUInt64());
    case DataTypeFloat:
        // The float nearest to 0.1 is about 0.1000000015, which would fall outside a range ending
        // at 0.1; reading the text as a double avoids that.
        return ExactNumber::Real(GlobalTypeConvert->StringToDouble(text));
    case DataTypeDouble:
        return ExactNumber::Real(value.GetDouble());
    case DataTypeTime32:
        return ExactNumber::Unsigned(value.GetTime32());
    default:
        return std::nullopt;
    }
}

bool ConvertsToType(const std::string& text, int32_t type)
{
    bool ok = false;
    ConvertTextToBasicData(text, type, &ok);
    return ok;
}

}  // namespace

void CField::ParseValueDescription()
{
    if (valueDescription.empty()) {
        descriptionKind = NoDescription;
    } else if (IsRegexInputTooLong(valueDescription.size())) {
        descriptionKind = BadDescription;
    } else if (std::regex_match(valueDescription, RangeForm())) {
        descriptionKind = RangeDescription;
        ParseRange();
    } else if (std::regex_match(valueDescription, EnumForm())) {
        // Set before the parse, which may replace it with BadDescription when a name repeats; the
        // other order would undo that.
        descriptionKind = EnumDescription;
        ParseEnumeration();
    } else {
        descriptionKind = BadDescription;
    }
}

void CField::ParseRange()
{
    std::vector<std::string> bounds = GlobalCommonMethod->Split(InnerText(valueDescription), ",", -1);
    if (bounds.size() != 2)
        return;
    rangeLow = GlobalCommonMethod->TrimCopy(bounds[0]);
    rangeHigh = GlobalCommonMethod->TrimCopy(bounds[1]);
}

void CField::ParseEnumeration()
{
    // A set of its own, because enumEntries may still hold names from an earlier call, and those
    // would look like repeats.
    std::set<std::string> names;
    for (std::string& entry : GlobalCommonMethod->Split(InnerText(valueDescription), ",", -1)) {
        std::vector<std::string> pieces = GlobalCommonMethod->Split(entry, "=", -1);
        if (pieces.size() != 2)
            continue;
        std::string name = GlobalCommonMethod->TrimCopy(pieces[0]);
        // Names are compared after trimming, so "[a=1, a =2]" stops at the second a. The entry a=1
        // stays in the map, but the malformed kind keeps CheckValue from using it.
        if (!names.insert(name).second) {
            repeatedValueName = name;
            descriptionKind = BadDescription;
            return;
        }
        // emplace does not overwrite: a name stored by an earlier call keeps its earlier value.
        enumEntries.emplace(std::move(name), GlobalCommonMethod->TrimCopy(pieces[1]));
    }
}

bool CField::CheckDescriptionTypes() const
{
    switch (descriptionKind) {
    case RangeDescription:
        return CheckRangeBounds();
    case EnumDescription:
        return CheckEnumerationValues();
    default:
        return true;
    }
}

bool CField::CheckRangeBounds() const
{
    return ConvertsToType(rangeLow, dataTypeId) && ConvertsToType(rangeHigh, dataTypeId);
}

bool CField::CheckEnumerationValues() const
{
    for (const auto& entry : enumEntries) {
        if (!ConvertsToType(entry.second, dataTypeId))
            return false;
    }
    return true;
}

bool CField::CheckValue(IToken* token) const
{
    if (descriptionKind != RangeDescription && descriptionKind != EnumDescription)
        return true;
    // A null token fails only where a range or enumeration applies; without one it has already
    // passed above.
    if (token == nullptr)
        return false;
    std::string text = token->GetText();
    if (descriptionKind == RangeDescription)
        return IsInRange(text);
    if (!MapEnumerationValue(text))
        return false;
    token->SetText(text);
    // Reached for a number as well as for a name: a matching number keeps its text but still
    // becomes a constant.
    token->SetKind(TokenConstant);
    return true;
}

std::string CField::MalformedDetail() const
{
    return repeatedValueName.empty() ? std::string() : "：值名称{" + repeatedValueName + "}出现了两次";
}

bool CField::IsInRange(const std::string& text) const
{
    const std::optional<ExactNumber> low = ReadBound(rangeLow);
    const std::optional<ExactNumber> high = ReadBound(rangeHigh);
    const std::optional<ExactNumber> value = ReadValue(text, dataTypeId);
    if (!low || !high || !value)
        return false;
    const std::optional<int> aboveLow = ExactNumber::Compare(*value, *low);
    const std::optional<int> belowHigh = ExactNumber::Compare(*value, *high);
    // Both ends belong to the range: for [1, 10] the value 10 compares as 0 with the high bound
    // and passes. With reversed bounds such as [10, 1] no value passes, and a comparison without a
    // result counts as outside.
    return aboveLow && belowHigh && *aboveLow >= 0 && *belowHigh <= 0;
}

bool CField::MapEnumerationValue(std::string& text) const
{
    bool isNumber = false;
    const int32_t number = GlobalTypeConvert->StringToInt32(text, &isNumber, 10);
    // A text that reads as a 32-bit integer is matched against the values only, never looked up as
    // a name.
    if (isNumber) {
        // By value, as every number is read: 02 is 2.
        for (const auto& entry : enumEntries) {
            bool isEntryNumber = false;
            // The conversion must stay left of && because it sets isEntryNumber; swapped, the flag
            // would be read while still false and no entry would match.
            if (GlobalTypeConvert->StringToInt32(entry.second, &isEntryNumber, 10) == number && isEntryNumber)
                return true;
        }
        return false;
    }
    const auto found = enumEntries.find(text);
    if (found == enumEntries.end())
        return false;
    // With the entry a=5, the text "a" leaves here as "5", which CheckValue then puts into the
    // token.
    text = found->second;
    return true;
}
