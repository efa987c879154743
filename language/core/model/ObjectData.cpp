#include "model/ObjectData.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

ObjectData::ObjectData() : objectName(lc_str_null), className(lc_str_null) {}

void ObjectData::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"objectId", objectId}, {"objectName", objectName}, {"className", className}});
}

void ObjectData::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"objectId", objectId}, {"objectName", objectName}, {"className", className}});
    GlobalCommonMethod->Trim(objectName);
    GlobalCommonMethod->Trim(className);
}
