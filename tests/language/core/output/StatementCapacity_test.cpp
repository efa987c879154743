#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MakerProject.h"
#include "Messages.h"
#include "output/StatementCapacity.h"
#include "store/Data.h"

namespace {

const std::string EventFileLimit = "事件执行文件最多容纳{65535}个动作（每条语句一个，有假动作的语句两个）";
const std::string StateMachineFileLimit = "状态机文件最多容纳{65535}个动作（有状态的语句每条一个，有假动作的两个）";

// The limit of each file type, at it and one past it; a count that later
// stages may still raise is said to be the least.
TEST(StatementCapacity, NamesTheLimitAndTheCountOfEachFile)
{
    const struct {
        int32_t vmFileType;
        std::size_t count;
        bool atLeast;
        std::string text;  // empty: within the limit
    } cases[] = {
        {0, 65535, false, ""},
        {0, 65536, false, StateMachineFileLimit + "，实有{65536}个"},
        {2, 65535, true, ""},
        {2, 65536, false, EventFileLimit + "，实有{65536}个"},
        {2, 100000, true, EventFileLimit + "，至少有{100000}个"},
        {4, 255, false, ""},
        {4, 256, false, "微内核文件最多容纳{255}条语句，实有{256}条"},
        {1, 1000000, false, ""},
        {3, 1000000, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.vmFileType) + " " + std::to_string(c.count));
        QuietLog log;
        EXPECT_EQ(CheckStatementCapacity(log, c.vmFileType, c.count, c.atLeast), c.text.empty());
        if (c.text.empty())
            EXPECT_EQ(ErrorSummary(log), "");
        else
            ExpectOnlyError(log, {5685, c.text, {}});
    }
}

// The statements of a loaded project: one per statement text that is more
// than blanks and a terminator, in a state-machine file one per statement of
// a state; a project of file version "2.0" makes no file and is not checked.
TEST(StatementCapacity, CountsTheStatementsOfTheLoadedProject)
{
    const auto loaded = [](project::ProjectBuilder builder) {
        auto store = std::make_unique<Data>(builder.Text());
        store->GetLanguageDebug()->SetOutputCallback(nullptr);
        EXPECT_EQ(ErrorSummary(*store->GetLanguageDebug()), "");
        return store;
    };
    const std::string statement = "sensor.motion==1@lamp1.on=1";
    project::ProjectBuilder full = maker::MiniCoreBuilder();
    for (int no = 1; no <= 256; ++no)
        full.Statement(no, statement);
    auto store = loaded(full);
    EXPECT_FALSE(CheckLoadedStatementCapacity(*store));
    ExpectOnlyError(*store->GetLanguageDebug(), {5685, "微内核文件最多容纳{255}条语句，至少有{256}条", {}});

    project::ProjectBuilder blanks = maker::MiniCoreBuilder();
    for (int no = 1; no <= 255; ++no)
        blanks.Statement(no, statement);
    blanks.Statement(300, "　").Statement(301, " ! ");
    store = loaded(blanks);
    EXPECT_TRUE(CheckLoadedStatementCapacity(*store));
    EXPECT_EQ(ErrorSummary(*store->GetLanguageDebug()), "");

    store = loaded(full.Configure("CompilerSysFileVersion", "2.0"));
    EXPECT_TRUE(CheckLoadedStatementCapacity(*store));
    EXPECT_EQ(ErrorSummary(*store->GetLanguageDebug()), "");
}

// Rows of JSON written at once: the tables below hold 65,536 rows.
std::string Rows(int count, const std::function<std::string(int)>& row)
{
    std::string rows = "[";
    for (int no = 1; no <= count; ++no)
        rows += (no == 1 ? "" : ",") + row(no);
    return rows + "]";
}

// Loading reads the statement texts only: one word stands for a statement.
std::string Statements(int count)
{
    return Rows(count, [](int no) { return "{\"no\":" + std::to_string(no) + ",\"logic\":\"a\"}"; });
}

// The event-execution file's limit is found in the logic list itself; in a
// state-machine file the rows of an execution sequence (state -1) take no
// action and do not count: 65,536 rows of a state and one of a sequence.
TEST(StatementCapacity, FindsTheSixteenBitLimitAtLoad)
{
    Data events(maker::Builder().Set("logicList", project::Json::Written(Statements(65536))).Text());
    events.GetLanguageDebug()->SetOutputCallback(nullptr);
    ASSERT_EQ(ErrorSummary(*events.GetLanguageDebug()), "");
    EXPECT_FALSE(CheckLoadedStatementCapacity(events));
    ExpectOnlyError(*events.GetLanguageDebug(), {5685, EventFileLimit + "，至少有{65536}个", {}});

    const std::string rows = Rows(65537, [](int no) {
        const bool sequence = no == 65537;
        return "{\"no\":" + std::to_string(no) + ",\"tableNo\":0,\"status\":" + (sequence ? "-1" : "1") +
               ",\"trueNextStatus\":" + (sequence ? "-1" : "0") + ",\"falseNextStatus\":-1}";
    });
    Data machine(maker::Builder("0")
                     .Set("statusMachineObject", project::Json::Written("{\"T\":" + rows + "}"))
                     .Set("logicList", project::Json::Written(Statements(65537)))
                     .Text());
    machine.GetLanguageDebug()->SetOutputCallback(nullptr);
    ASSERT_EQ(ErrorSummary(*machine.GetLanguageDebug()), "");
    EXPECT_FALSE(CheckLoadedStatementCapacity(machine));
    ExpectOnlyError(*machine.GetLanguageDebug(), {5685, StateMachineFileLimit + "，至少有{65536}个", {}});
}

}  // namespace
