/*
 * Writes one variable as JSON or as a packed row. Both paths first recompute variableType from
 * classId, so a value assigned to it beforehand is lost. The variable id appears in the JSON only;
 * the packed row does not hold it.
 */
#include "output/VariableOut.h"

#include "model/CFunction.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/SharedConstants.h"
#include "model/VmTableNames.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int VariableIndent = 1;

}  // namespace

int32_t VariableOut::ComputeVariableType() const
{
    // Every class id other than -2 gives -1: class 7 becomes -1, and so does a missing one.
    return classId == ObjectIds::VirtualMachine ? ObjectIds::VirtualMachine : ObjectIds::None;
}

void VariableOut::ToJson(GbkWriter& writer) const
{
    variableType = ComputeVariableType();
    WriteObject(writer, {{"variableId", variableId},
                         {"variableKey", variableKey},
                         {"variableType", variableType},
                         {"dataType", VmDataTypeCode(dataType)},
                         {"defaultValue", defaultValue}});
}

// | field        | encoding                                         |
// |--------------|--------------------------------------------------|
// | dataType     | unsigned, the virtual machine's code of the type |
// | defaultValue | the value's own bytes (BasicData::ToBytes)       |
// | variableType | signed, -2 or -1                                 |
// | variableKey  | string, UTF-8                                    |
PackedBytes* VariableOut::Pack(ILanguageDebug* log) const
{
    variableType = ComputeVariableType();
    RowPacker packer(log, PackedValueSize(defaultValue) + GlobalCommonMethod->GetPackedStringSize(variableKey) + 13,
                     VariableIndent);
    packer.Unsigned32("数据类型", VmDataTypeCode(dataType));
    // An unset default has no bytes to write. Failing the row here keeps the type and key that
    // follow from being read as the value.
    if (!packer.Value("默认值", defaultValue))
        packer.Fail();
    packer.Signed("变量类型", variableType, variableType);
    packer.String("变量key", variableKey);
    return packer.Finish(MessageRow::VariableTablePackFailed, PackFailedText(VmTableNames::Variable));
}
