#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/CField.h"
#include "model/ICFunction.h"
#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "model/SharedConstants.h"
#include "rapidjsonhelper/JsonBase.h"

// Code of a data-type id in the virtual machine's tables.
int32_t VmDataTypeCode(int32_t dataType);

// One overload of a project function: its names, key, owner, parameter and
// return types. The store keeps every overload of one full name together;
// the virtual machine's function table writes copies as JSON and packs them.
class CFunction : public ORLIX::RapidJsonHelper::JsonBase, public ICFunction {
public:
    // The creating code fills the owner, key, full name, class name and
    // isSynchronize.
    CFunction(std::string name, int32_t id, int32_t returnType, std::vector<CField> params);
    // An unnamed overload without parameters, as a list of records makes one
    // for each element it reads.
    CFunction() = default;
    CFunction(const CFunction& other) = default;
    CFunction& operator=(const CFunction& other) = default;
    ~CFunction() override = default;

    // "functionId", "functionType", "functionKey", "returnDataType",
    // "paramTypeList" (the parameters' codes joined by ","), "isSynchronize";
    // types as virtual-machine codes. Sets functionType first.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Write-only: reads nothing.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // The function's row of the virtual machine's function table:
    // isSynchronize, return code, array of parameter codes, functionType,
    // functionKey in UTF-8. Sets functionType first; traces each item to a
    // verbose LanguageDebug. Null, after reporting message code 5681 to the
    // log, when the row cannot be written. The caller frees the result.
    PackedBytes* Pack(ILanguageDebug* log) const;

    int32_t GetId() const override { return id; }
    int32_t GetObjectId() const override { return objectId; }
    int32_t GetClassId() const override { return classId; }
    int32_t GetReturnType() const override { return returnType; }
    std::vector<int32_t> GetParamTypes() const override;
    const std::string& GetName() const override { return name; }
    const std::string& GetFullName() const override { return fullName; }
    const std::string& GetClassName() const override { return className; }
    const std::string& GetKey() const override { return functionKey; }

    // The virtual machine's id for a global function of the virtual machine,
    // else the id of no object.
    int32_t ComputeFunctionType() const
    {
        return classId == ObjectIds::VirtualMachine ? ObjectIds::VirtualMachine : ObjectIds::None;
    }
    // The virtual-machine codes of the parameters' types, joined by ",".
    std::string ParamCodeList() const;

    std::string name;
    std::string className;
    int32_t id = 0;
    int32_t objectId = ObjectIds::None;
    int32_t classId = ObjectIds::None;
    // Recomputed each time the record is written or packed.
    mutable int32_t functionType = ObjectIds::None;
    std::string functionKey;
    std::string fullName;
    int32_t isSynchronize = 0;
    int32_t returnType = 0;
    std::vector<CField> params;
};
