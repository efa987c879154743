/*
 * Pins down how one logic item becomes packed bytes plus a run size, and how a batch of items is
 * appended to a shared byte buffer with an index. Item fills two of the four token lists; Pack
 * returns the bytes and gives the run size through its second argument, while
 * PackMiniCoreLogicItems adds the bytes and one offset and length per item. The length limit is
 * held against the run size and the packed length together. The log takes part in control flow as
 * well: an error already in it stops packing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Messages.h"
#include "VmRows.h"
#include "output/MiniCoreLogicItem.h"

namespace {

// The condition goes to list 2 and the action to list 1, while lists 0 and 3 stay empty. Lists are
// packed by index, so the action's bytes come before the condition's.
MiniCoreLogicItem Item(int32_t logicNo, std::vector<TokenVM> condition, std::vector<TokenVM> action = {})
{
    MiniCoreLogicItem item;
    item.logicNo = logicNo;
    item.lists[2] = std::move(condition);
    item.lists[1] = std::move(action);
    return item;
}

struct RunSizeCase {
    const char* what;
    MiniCoreLogicItem item;
    uint32_t runSize;
};

// Twelve is the base of an item without tokens; a variable or constant adds 24, an operator or
// function 16. Lists are not summed: in the last case the action needs 48 and the condition 24, so
// the result is 12 + 48 = 60.
TEST(MiniCoreLogicItem, RunSizeIsThatOfTheLargestList)
{
    const RunSizeCase cases[] = {
        {"no tokens", Item(1, {}), 12},
        {"variable, constant, operator", Item(1, {VariableToken(1), CountToken(1), OperatorToken(70)}),
         12 + 24 + 24 + 16},
        // A text constant adds twice its length; a word of another kind nothing.
        {"text constant and function",
         Item(1, {Token(2, BasicData("中a")), FunctionToken(3), Token(255, BasicData("w"))}), 12 + 24 + 6 + 16},
        {"larger action", Item(1, {VariableToken(1)}, {VariableToken(1), VariableToken(2)}), 12 + 48},
    };
    for (const RunSizeCase& c : cases) {
        QuietLog log;
        uint32_t runSize = 0;
        Take(c.item.Pack(&log, runSize));
        EXPECT_EQ(runSize, c.runSize) << c.what;
    }
}

TEST(MiniCoreLogicItem, ItemsArePackedWithOffsetAndLength)
{
    // 90 91 01 40 01 91 01 40 01 90 | 90 90 90 90
    const std::vector<MiniCoreLogicItem> items = {Item(1, {VariableToken(1)}, {VariableToken(1)}), Item(2, {})};
    QuietLog log;
    log.SetVerbose(true);
    // The byte already in the buffer must survive, and offsets must not count it: the first item
    // starts at 0 and the second at 10, right after the first one's ten bytes.
    std::vector<unsigned char> bytes = {0xee};
    std::vector<MiniCoreIndexEntry> entries;
    ASSERT_TRUE(PackMiniCoreLogicItems(items, &log, 0, bytes, entries));
    EXPECT_EQ(HexText(bytes), "ee 90 91 01 40 01 91 01 40 01 90 90 90 90 90");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ((std::vector<int32_t>{entries[0].offset, entries[0].length, entries[1].offset, entries[1].length}),
              (std::vector<int32_t>{0, 10, 10, 4}));
    const std::vector<std::string> lines = TextsAt(log, DebugLevel);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "********** 逻辑数据表 *********");
    EXPECT_EQ(lines[1], "    <<logic:1, logicType:1>>");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "逻辑数据id:2vm_run_bytes：12bin bytes：4"), lines.end());

    // An empty batch succeeds and adds no bytes, even under the smallest limit other than zero.
    std::vector<unsigned char> none;
    EXPECT_TRUE(PackMiniCoreLogicItems({}, &log, 1, none, entries));
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(log.HasError());
}

TEST(MiniCoreLogicItem, ItemsWhoseRunSizeAndLengthPassTheLimitAreRefused)
{
    // Run size 36 and seven bytes.
    const MiniCoreLogicItem item = Item(7, {VariableToken(1)});
    // The sum is 36 + 7 = 43, so 43 is still accepted and 42 is refused: the limit is inclusive.
    for (uint32_t limit : {42u, 43u}) {
        QuietLog log;
        std::vector<unsigned char> bytes;
        std::vector<MiniCoreIndexEntry> entries;
        const bool packed = PackMiniCoreLogicItems({Item(1, {}), item}, &log, limit, bytes, entries);
        EXPECT_EQ(packed, limit == 43u) << limit;
        if (!packed) {
            // The empty first item needs only 12 + 4 = 16, so it passes and its bytes stay in the
            // buffer although the call as a whole returns false.
            EXPECT_EQ(HexText(bytes), "90 90 90 90");
            ExpectOnlyError(log,
                            {5601,
                             "逻辑编号{7}的逻辑数据长度{43}（运行字节{36}加打包字节{7}）超出配置限制最长语句长度{42}",
                             {},
                             7});
        }
    }
}

// An earlier error in the log ends the packing.
TEST(MiniCoreLogicItem, NothingIsPackedAfterAnError)
{
    QuietLog log;
    log.ReportText("先前的错误", ErrorLevel);
    uint32_t runSize = 0;
    EXPECT_EQ(Item(1, {}).Pack(&log, runSize), nullptr);
    std::vector<unsigned char> bytes;
    std::vector<MiniCoreIndexEntry> entries;
    EXPECT_FALSE(PackMiniCoreLogicItems({Item(1, {})}, &log, 0, bytes, entries));
    // The two calls together add a single 5685 entry behind the earlier error, which keeps its
    // place at the front.
    EXPECT_EQ(ErrorSummary(log), "-1 先前的错误\n5685 逻辑数据表打包失败！\n");
}

}  // namespace
