/*
 * Turns one function overload into its row for the virtual machine's function table, as JSON in
 * ToJson or as bytes in Pack. Both refresh functionType from the class id before writing, and both
 * translate type ids through VmDataTypeCode, so a change to that mapping alters both forms.
 */
#include "model/CFunction.h"

#include <cstdint>
#include <utility>

#include "model/BasicData.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int TraceIndent = 1;

}  // namespace

// Several types share a code, so the id cannot be recovered from it: int32 and uint64 both give
// 64, while uint8 goes with int16 at 32 and not with int8 at 0.
int32_t VmDataTypeCode(int32_t dataType)
{
    switch (dataType) {
    case DataTypeBool:
    case DataTypeInt8:
        return 0;
    case DataTypeUInt8:
    case DataTypeInt16:
        return 32;
    case DataTypeUInt16:
    case DataTypeInt32:
    case DataTypeUInt32:
    case DataTypeInt64:
    case DataTypeUInt64:
        return 64;
    case DataTypeFloat:
    case DataTypeDouble:
        return 96;
    case DataTypeTime32:
        return 7;
    case DataTypeString:
        return 160;
    case DataTypeNull:
        return 8;
    // An id without a case of its own gets 6 and raises no error here.
    default:
        return 6;
    }
}

CFunction::CFunction(std::string name, int32_t id, int32_t returnType, std::vector<CField> params)
    : name(std::move(name)), id(id), returnType(returnType), params(std::move(params))
{}

std::vector<int32_t> CFunction::GetParamTypes() const
{
    std::vector<int32_t> types;
    types.reserve(params.size());
    for (const CField& param : params)
        types.push_back(param.dataTypeId);
    return types;
}

std::string CFunction::ParamCodeList() const
{
    std::string list;
    for (const CField& param : params) {
        // Testing the list itself is enough, since each code adds at least one digit. A bool and a
        // string parameter give "0,160"; no parameters give an empty text.
        if (!list.empty())
            list += ',';
        list += std::to_string(VmDataTypeCode(param.dataTypeId));
    }
    return list;
}

void CFunction::ToJson(GbkWriter& writer) const
{
    functionType = ComputeFunctionType();
    WriteObject(writer, {{"functionId", id},
                         {"functionType", functionType},
                         {"functionKey", functionKey},
                         {"returnDataType", VmDataTypeCode(returnType)},
                         {"paramTypeList", ParamCodeList()},
                         {"isSynchronize", isSynchronize}});
}

void CFunction::FromJson(const GbkValue&) {}

PackedBytes* CFunction::Pack(ILanguageDebug* log) const
{
    functionType = ComputeFunctionType();
    // Each code takes at most two bytes; the packer grows past the estimate
    // where needed.
    RowPacker packer(log, 2 * 9 + 5 + 2 * params.size() + GlobalCommonMethod->GetPackedStringSize(functionKey),
                     TraceIndent);
    // The order of the calls from here to Finish is the order of the items in the row.
    packer.Unsigned64("是否线程同步", isSynchronize);
    packer.Unsigned32("反参类型", VmDataTypeCode(returnType));
    packer.Group("参数列表", BasicData(ParamCodeList()), [&] {
        // The size must equal the number of codes written after it, because a MessagePack array
        // has no end mark.
        packer.ArraySize(nullptr, params.size());
        for (const CField& param : params)
            packer.Unsigned32(nullptr, VmDataTypeCode(param.dataTypeId));
    });
    packer.Signed("函数类型", functionType, functionType);
    packer.String("函数key", functionKey);
    return packer.Finish(MessageRow::FunctionTablePackFailed, "函数{" + fullName + "}打包失败");
}
