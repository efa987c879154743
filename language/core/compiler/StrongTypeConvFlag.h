/*
 * Keeps a flag and a data type side by side, false and 0 until set.
 */
#pragma once

#include "compiler/IStrongTypeConvFlag.h"

class StrongTypeConvFlag : public IStrongTypeConvFlag {
public:
    bool GetFlag() const override;
    int32_t GetDataType() const override;
    void SetFlag(bool flag) override;
    void SetDataType(int32_t dataType) override;

private:
    bool flag = false;
    int32_t dataType = 0;
};
