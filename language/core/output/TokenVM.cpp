#include "output/TokenVM.h"

#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "model/MessageCodeTable.h"
#include "model/VmTableNames.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int TokenIndent = 2;

}  // namespace

void TokenVM::ToJson(GbkWriter& writer) const
{
    const int32_t code = VmDataTypeCode(value.GetType());
    if (value.GetType() == DataTypeNull) {
        WriteObject(writer, {{"tokenType", tokenType}, {"dataType", code}});
        return;
    }
    WriteObject(writer, {{"tokenType", tokenType}, {"dataType", code}, {"value", value}});
}

void TokenVM::FromJson(const GbkValue& json)
{
    ReadMembers(json, {{"tokenType", tokenType}, {"value", [this](const GbkValue& member) {
                                                      if (!member.IsNull())
                                                          value.FromJson(member);
                                                  }}});
}

std::size_t TokenVM::GetPackedSize() const { return PackedValueSize(value) + 8; }

// | field      | encoding                                                  |
// |------------|-----------------------------------------------------------|
// | token kind | unsigned, the kind sign-extended to 64 bits               |
// | type code  | unsigned, the value type's virtual-machine code           |
// | value      | the value's own bytes; none for the constant null         |
void TokenVM::PackInto(RowPacker& packer) const
{
    packer.Unsigned64("token类型", tokenType);
    packer.Unsigned32("数据类型", VmDataTypeCode(value.GetType()));
    // A token whose value has no bytes would leave the virtual machine
    // reading the next token as its value.
    if (value.GetType() != DataTypeNull && !packer.Value("token值", value))
        packer.Fail();
}

PackedBytes* TokenVM::Pack(ILanguageDebug* log) const
{
    RowPacker packer(log, GetPackedSize(), TokenIndent);
    PackInto(packer);
    return packer.Finish(MessageRow::LogicDataPackFailed, PackFailedText(VmTableNames::LogicData));
}
