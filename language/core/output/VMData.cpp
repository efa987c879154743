/*
 * Writes an empty object as JSON, and sorts the six tables, each by its own key.
 */
#include "output/VMData.h"

using namespace ORLIX::RapidJsonHelper;

void VMData::ToJson(GbkWriter& writer) const
{
    writer.StartObject();
    writer.EndObject();
}

void VMData::SortTables()
{
    eventTable.Sort();
    variableTable.Sort();
    functionTable.Sort();
    statusInfoTable.Sort();
    statusMachineTransferTable.Sort();
    logicDataTable.Sort();
}
