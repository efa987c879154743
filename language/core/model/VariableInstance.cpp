/*
 * Moves a variable row between its fields and JSON, and cleans some of its texts on the way in.
 * One member list serves both directions, so a key added there is read and written alike. Cleaning
 * happens only in FromJson, after the read has filled the fields; ToJson writes them as they
 * stand.
 */
#include "model/VariableInstance.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

VariableInstance::VariableInstance()
    : variableName(lc_str_null), variableKey(lc_str_null), dataType(lc_str_null), valueDescription(lc_str_null),
      defaultValue(lc_str_null)
{}

template <typename Self, typename Member>
void VariableInstance::Members(Self& self, Member&& member)
{
    member("objectId", self.objectId);
    member("variableName", self.variableName);
    member("variableKey", self.variableKey);
    member("eventType", self.eventType);
    member("dataType", self.dataType);
    member("valueDescription", self.valueDescription);
    member("defaultValue", self.defaultValue);
}

void VariableInstance::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

namespace {

// A statement reads an ideographic blank as a blank and a word without the
// blanks around it, so a name loses both kinds at its ends.
void TrimBlanks(std::string& name)
{
    // Wide characters make the ideographic blank a single unit to compare.
    std::wstring wide = GlobalCommonMethod->StringToWString(name);
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\x3000'; };
    // A name with nothing to trim returns here and keeps its original bytes, with no conversion
    // back.
    if (wide.empty() || !(blank(wide.front()) || blank(wide.back())))
        return;
    while (!wide.empty() && blank(wide.back()))
        wide.pop_back();
    // A name of blanks alone is already empty here, so substr(0) yields an empty name.
    std::size_t first = 0;
    while (first < wide.size() && blank(wide[first]))
        ++first;
    name = GlobalCommonMethod->WStringToString(wide.substr(first));
}

}  // namespace

void VariableInstance::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    TrimBlanks(variableName);
    GlobalCommonMethod->Trim(dataType);
    GlobalCommonMethod->Trim(valueDescription);
    valueDescription = GlobalCommonMethod->FullWidthToHalfWidth(valueDescription);
}
