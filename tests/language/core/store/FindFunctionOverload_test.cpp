/*
 * Looks up overloads in a hand-built function map and compares the id of the match with a table of
 * cases. A match needs the map key, the parameter types in order and the class name all to agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../model/ParamsOfTypes.h"
#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "store/FindFunctionOverload.h"

namespace {

struct OverloadCase {
    const char* name;
    std::vector<int32_t> params;
    const char* className;
    int32_t id;  // of the match; -1 for none
};

TEST(FindFunctionOverload, FindsAnOverloadByNameParameterTypesAndClass)
{
    auto make = [](int32_t id, std::vector<int32_t> types, const char* className) {
        CFunction* function = new CFunction("f", id, DataTypeVoid, Params(types));
        function->className = className;
        return static_cast<ICFunction*>(function);
    };
    IData::FunctionMap functions;
    // Functions 0 and 3 are alike in everything but id, which shows whether the first one filed
    // wins.
    functions["o.f"] = {make(0, {DataTypeInt32}, "A"), make(1, {DataTypeInt32}, "B"),
                        make(2, {DataTypeInt32, DataTypeString}, "A"), make(3, {DataTypeInt32}, "A")};
    functions["o.g"] = {make(4, {}, "A")};

    // Names and classes are case-sensitive, so "O.g" and class "a" find nothing. "f" finds nothing
    // either, although each function has that short name, because the map is keyed by full name.
    const OverloadCase cases[] = {
        {"o.f", {DataTypeInt32}, "A", 0},  // the first of two alike
        {"o.f", {DataTypeInt32}, "B", 1},
        {"o.f", {DataTypeInt32, DataTypeString}, "A", 2},
        {"o.f", {DataTypeString, DataTypeInt32}, "A", -1},
        {"o.f", {DataTypeInt32}, "a", -1},
        {"o.f", {DataTypeInt32}, "", -1},
        {"o.f", {}, "A", -1},
        {"o.g", {}, "A", 4},
        {"O.g", {}, "A", -1},
        {"f", {DataTypeInt32}, "A", -1},
    };
    for (const OverloadCase& c : cases) {
        const CFunction* found = FindFunctionOverload(functions, c.name, Params(c.params), c.className);
        EXPECT_EQ(found == nullptr ? -1 : found->GetId(), c.id) << c.name << " " << c.className;
    }
    // This map is a plain container that does not own its functions, unlike one inside Data.
    for (auto& entry : functions)
        for (ICFunction* function : entry.second)
            delete function;
}

}  // namespace
