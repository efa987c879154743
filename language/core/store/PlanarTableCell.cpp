#include "store/PlanarTableCell.h"

#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

void PlanarTableCell::FromJson(const GbkValue& json)
{
    ReadMembers(json, {{"key", key}, {"value", value}});
}
