#include "model/CFunction.h"

#include <cstdint>
#include <utility>

#include "model/BasicData.h"
#include "model/DataTypeFunctions.h"
#include "model/DumpPackedField.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int TraceIndent = 1;

void ReportPackFailure(ILanguageDebug* log, const std::string& fullName)
{
    if (log != nullptr)
        log->Report(MessageRow::FunctionTablePackFailed, "函数{" + fullName + "}打包失败",
                    ErrorLevel);
}

BasicData Int32Value(int32_t number)
{
    BasicData value;
    value.SetInt32(number);
    return value;
}

}  // namespace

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
    default:
        return 6;
    }
}

CFunction::CFunction(std::string name, int32_t id, int32_t returnType, std::vector<CField> params)
    : name(std::move(name)), id(id), returnType(returnType), params(std::move(params))
{
}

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
    const uint64_t synchronize = static_cast<uint64_t>(static_cast<int64_t>(isSynchronize));
    const uint64_t returnCode = static_cast<uint64_t>(VmDataTypeCode(returnType));
    const std::string key = GlobalCodeConvert->AnsiToUtf8(functionKey);
    if (params.size() > UINT32_MAX || key.size() > UINT32_MAX) {
        ReportPackFailure(log, fullName);
        return nullptr;
    }

    // The exact size of the row, so that no item is ever cut.
    std::size_t size = MsgPackWriter::UnsignedSize(synchronize) + MsgPackWriter::UnsignedSize(returnCode) +
                       MsgPackWriter::ArraySizeSize(static_cast<uint32_t>(params.size())) +
                       MsgPackWriter::SignedSize(functionType) +
                       MsgPackWriter::StringSize(static_cast<uint32_t>(key.size()), false);
    for (const CField& param : params)
        size += MsgPackWriter::UnsignedSize(static_cast<uint64_t>(VmDataTypeCode(param.dataTypeId)));

    std::vector<unsigned char> buffer(size);
    MsgPackWriter writer = MsgPackWriter::Over(buffer.data(), buffer.size());

    std::size_t fieldStart = writer.Written();
    writer.PackUnsigned(synchronize);
    DumpPackedField(log, buffer.data(), writer, fieldStart, "是否线程同步", Int32Value(isSynchronize),
                    TraceIndent);

    // Each further item is written only while every earlier one was.
    const auto packItem = [&](const char* label, const BasicData& traced, auto write) {
        if (writer.returnCode != 0)
            return;
        const std::size_t start = writer.Written();
        write();
        DumpPackedField(log, buffer.data(), writer, start, label, traced, TraceIndent);
    };
    packItem("反参类型", Int32Value(static_cast<int32_t>(returnCode)),
             [&] { writer.PackUnsigned(returnCode); });
    packItem("参数列表", BasicData(ParamCodeList()), [&] {
        writer.PackArraySize(static_cast<uint32_t>(params.size()));
        for (const CField& param : params)
            writer.PackUnsigned(static_cast<uint64_t>(VmDataTypeCode(param.dataTypeId)));
    });
    packItem("函数类型", Int32Value(functionType), [&] { writer.PackSigned(functionType); });
    packItem("函数key", BasicData(functionKey),
             [&] { writer.PackString(key.data(), static_cast<uint32_t>(key.size())); });

    if (writer.returnCode != 0) {
        ReportPackFailure(log, fullName);
        return nullptr;
    }
    return NewPackedBytes(buffer.data(), writer.Written());
}
