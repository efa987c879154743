#pragma once

#include "model/ClassData.h"
#include "model/FunctionInstance.h"
#include "model/ObjectData.h"
#include "rapidjsonhelper/JsonArray.h"

// Copies of the class, object and function tables as they stand after the
// table checks (the function rows carry their numbers), read by the
// derivation of one loading.
struct ClassObjectTables {
    ORLIX::RapidJsonHelper::JsonArray<ClassData> classes;
    ORLIX::RapidJsonHelper::JsonArray<ObjectData> objects;
    ORLIX::RapidJsonHelper::JsonArray<FunctionInstance> functions;
};
