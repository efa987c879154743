#pragma once

#include "output/EventTable.h"
#include "output/FunctionTable.h"
#include "output/LogicDataTable.h"
#include "output/StatusInfoTable.h"
#include "output/StatusMachineTransferTable.h"
#include "output/VariableTable.h"
#include "rapidjsonhelper/JsonBase.h"

// The tables that the controller's virtual machine loads, filled by one file
// maker, sorted once, then written as JSON or packed table by table.
class VMData : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // An empty object: the tables are written one by one instead.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Reads nothing: the tables are never read back.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue&) override {}

    // Sorts the rows of every table by its key (the items of an event and
    // the tokens of a logic keep their order). The rows' positions in the
    // packed sections, and so the index entries, follow this order.
    void SortTables();

    EventTable eventTable;
    VariableTable variableTable;
    FunctionTable functionTable;
    StatusInfoTable statusInfoTable;
    StatusMachineTransferTable statusMachineTransferTable;
    LogicDataTable logicDataTable;
};
