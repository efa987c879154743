/*
 * Checks which syntax tree nodes IsJumpFunctionCall takes for a jump. A node is built from the
 * name, kind and argument count of a table row and the verdict is compared with the row; a renamed
 * node and a null node follow at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TreeBuilder.h"
#include "compiler/IsJumpFunctionCall.h"

namespace {

struct JumpCase {
    const char* name;
    int32_t kind;
    int arguments;
    bool jump;
};

TEST(IsJumpFunctionCall, TellsJumpCallsByNameKindAndThreeArguments)
{
    // Each refused row departs from an accepted one in a single point: the argument count, the
    // kind, or the name, where the lower case of "go" is enough.
    const JumpCase cases[] = {
        {"Go", TokenFunction, 3, true},       {"AsynGo", TokenFunction, 3, true}, {"跳转", TokenFunction, 3, true},
        {"异步跳转", TokenFunction, 3, true}, {"Go", TokenFunction, 2, false},    {"Go", TokenFunction, 4, false},
        {"Go", TokenNamedValue, 3, false},    {"Go", TokenUnknown, 3, false},     {"go", TokenFunction, 3, false},
        {"GoTo", TokenFunction, 3, false},
    };
    for (const JumpCase& c : cases) {
        std::vector<ISyntaxTreeNode*> arguments;
        for (int i = 0; i < c.arguments; ++i)
            arguments.push_back(tree::Const(std::to_string(i)));
        const tree::Owned call(tree::Node(c.name, c.kind, arguments));
        EXPECT_EQ(IsJumpFunctionCall(call.get()), c.jump) << c.name << " " << c.kind << " " << c.arguments;
    }

    // The lexed text decides, not the current one.
    const tree::Owned renamed(tree::Call("Go", {tree::Const("T"), tree::Const("1"), tree::Const("2")}));
    renamed->GetToken()->SetText("Other");
    EXPECT_TRUE(IsJumpFunctionCall(renamed.get()));
    EXPECT_FALSE(IsJumpFunctionCall(nullptr));
}

}  // namespace
