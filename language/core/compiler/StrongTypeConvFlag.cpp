/*
 * Plain accessors; neither setter checks its value or touches the other field.
 */
#include "compiler/StrongTypeConvFlag.h"

bool StrongTypeConvFlag::GetFlag() const { return flag; }

int32_t StrongTypeConvFlag::GetDataType() const { return dataType; }

void StrongTypeConvFlag::SetFlag(bool flag) { this->flag = flag; }

void StrongTypeConvFlag::SetDataType(int32_t dataType) { this->dataType = dataType; }
