#include "model/CField.h"

#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

CField::CField() : dataType(lc_str_null), valueDescription(lc_str_null) {}

void CField::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"dataType", dataType}, {"valueDescription", valueDescription}});
}

void CField::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"dataType", dataType}, {"valueDescription", valueDescription}});
    GlobalCommonMethod->Trim(dataType);
    GlobalCommonMethod->Trim(valueDescription);
    dataTypeId = GetDataTypeByName(dataType);
}
