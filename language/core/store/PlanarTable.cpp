#include "store/PlanarTable.h"

#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

void PlanarTable::FromJson(const GbkValue& json)
{
    ReadMembers(json, {{"tableName", tableName}, {"tableData", tableData}});
}
