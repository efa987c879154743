/*
 * Drives a StageLog against a log the test holds and compares the stored messages with the
 * expected ones. The log is made first and handed over by pointer, directly or through a Data
 * store, then read back level by level. Reports, internal errors and guarded throws all end as
 * such messages, while RunSteps looks at the log's errors to choose whether the next step runs.
 * Without a log the calls still work, but store nothing.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Messages.h"
#include "model/MessageCodeTable.h"
#include "model/Token.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace {

// A verbose log, so that messages of every level are kept.
struct VerboseLog : QuietLog {
    VerboseLog() { SetVerbose(true); }
};

TEST(StageLog, EachFormPutsTheRowsCodeAndThePlaceOnTheMessage)
{
    VerboseLog log;
    const StageLog reporter(&log);
    // The token's 7 comes back as the message's position and its 12 as the row; ExpectedMessage
    // takes them the other way round, row first.
    const Token token("灯", 7, 12, 4);
    reporter.Report(MessageRow::EmptyVariableName, "无处", {{"variableName", "v"}});
    reporter.ReportAt(MessageRow::BadVariableName, token, "在词上");
    reporter.ReportAt(MessageRow::DuplicateVariable, 5, NoPlace, "在行上", {}, WarningLevel);
    reporter.ReportText("一行", DebugLevel);

    const std::vector<CompileMessageInfo>& errors = MessagesAt(log, ErrorLevel);
    ASSERT_EQ(errors.size(), 2u);
    ExpectMessage(errors[0], {3000, "无处", {{"variableName", "v"}}});
    ExpectMessage(errors[1], {3010, "在词上", {}, 12, 7});
    ASSERT_EQ(MessagesAt(log, WarningLevel).size(), 1u);
    ExpectMessage(MessagesAt(log, WarningLevel)[0], {3060, "在行上", {}, 5});
    ASSERT_EQ(MessagesAt(log, DebugLevel).size(), 1u);
    ExpectMessage(MessagesAt(log, DebugLevel)[0], {-1, "一行", {}});
}

TEST(StageLog, InternalErrorsNameTheirOperationAndDetail)
{
    struct Case {
        const char* where;
        const char* detail;
        const char* text;
    };
    // The operation follows a full-width colon, which goes away when the operation is empty; the
    // detail comes after the closing mark.
    const Case cases[] = {
        {"", "", "编译器内部错误！"},
        {"Parser::Parse", "", "编译器内部错误：Parser::Parse！"},
        {"SectionTable::AddSection", "段{3}已存有不同的数据",
         "编译器内部错误：SectionTable::AddSection！段{3}已存有不同的数据"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QuietLog log;
        const StageLog reporter(&log);
        reporter.Internal(c.where, c.detail);
        reporter.InternalAt(Token("x", 2, 9, 9), c.where, c.detail);
        reporter.InternalAt(4, NoPlace, c.where, c.detail);
        const std::vector<CompileMessageInfo>& errors = MessagesAt(log, ErrorLevel);
        ASSERT_EQ(errors.size(), 3u);
        ExpectMessage(errors[0], {10000, c.text, {}});
        ExpectMessage(errors[1], {10000, c.text, {}, 9, 2});
        ExpectMessage(errors[2], {10000, c.text, {}, 4});
    }
}

TEST(StageLog, GuardTurnsAnyThrowIntoTheInternalErrorOfItsOperation)
{
    QuietLog log;
    const StageLog reporter(&log);
    EXPECT_TRUE(reporter.Guard("A::Run", [] {}));
    EXPECT_FALSE(log.HasError());

    EXPECT_FALSE(reporter.Guard("A::Run", [] { throw std::runtime_error("lost"); }));
    EXPECT_FALSE(reporter.Guard("B::Run", [] { throw 7; }));
    // What the body reported before it threw stays in the log, ahead of the internal error.
    EXPECT_FALSE(reporter.Guard("C::Run", [&reporter] {
        reporter.Report(MessageRow::NoStatement, "先报的错");
        throw std::bad_alloc();
    }));
    EXPECT_EQ(TextsAt(log, ErrorLevel),
              (std::vector<std::string>{"编译器内部错误：A::Run！", "编译器内部错误：B::Run！", "先报的错",
                                        "编译器内部错误：C::Run！"}));
}

TEST(StageLog, StepsStopAfterTheFirstErrorUnlessTheStepGoesOn)
{
    struct Case {
        const char* name;
        std::vector<bool> fails;
        std::vector<AfterError> afterErrors;
        std::vector<int> run;
        bool clean;
    };
    // In the third case step 0 fails but goes on; step 1 reports nothing, yet its Stop ends the
    // run, because the error of step 0 is still in the log.
    const Case cases[] = {
        {"all clean", {false, false, false}, {AfterError::Stop, AfterError::Stop, AfterError::Stop}, {0, 1, 2}, true},
        {"stops after the failed step",
         {false, true, false},
         {AfterError::Stop, AfterError::Stop, AfterError::Stop},
         {0, 1},
         false},
        {"a step that goes on runs the next",
         {true, false, false},
         {AfterError::GoOn, AfterError::Stop, AfterError::Stop},
         {0, 1},
         false},
        {"the last step's error tells the run failed",
         {false, false, true},
         {AfterError::Stop, AfterError::Stop, AfterError::GoOn},
         {0, 1, 2},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietLog log;
        const StageLog reporter(&log);
        std::vector<int> run;
        const auto step = [&](int index) {
            // The index is captured by value because the parameter is gone by the time RunSteps
            // calls the step; the other captures outlive that call.
            return Step{[&, index] {
                            run.push_back(index);
                            if (c.fails[index])
                                reporter.Report(MessageRow::NoStatement, "step " + std::to_string(index));
                        },
                        c.afterErrors[index]};
        };
        EXPECT_EQ(reporter.RunSteps({step(0), step(1), step(2)}), c.clean);
        EXPECT_EQ(run, c.run);
    }
}

TEST(StageLog, TheFirstStepRunsOverAnEarlierError)
{
    QuietLog log;
    const StageLog reporter(&log);
    reporter.Report(MessageRow::NoStatement, "earlier");
    int runs = 0;
    // Errors are looked at after a step, not before the first: one step runs, then the old error
    // stops the second and makes the result false. A step given without an AfterError stops.
    EXPECT_FALSE(reporter.RunSteps({{[&runs] { ++runs; }}, {[&runs] { ++runs; }}}));
    EXPECT_EQ(runs, 1);
}

TEST(StageLog, ReportsThroughTheStoresLogAndDropsThemWithoutOne)
{
    Data store;
    StageLog(&store).Report(MessageRow::NoStatement, "经由存储");
    EXPECT_EQ(TextsAt(*store.GetLanguageDebug(), ErrorLevel), std::vector<std::string>{"经由存储"});

    // The cast picks the store's constructor, as a bare nullptr would fit the log's pointer too.
    const StageLog none(static_cast<IData*>(nullptr));
    EXPECT_EQ(none.Get(), nullptr);
    none.Report(MessageRow::NoStatement, "dropped");
    none.Internal("X");
    EXPECT_FALSE(none.HasError());
    EXPECT_FALSE(none.Guard("X", [] { throw 1; }));
    int runs = 0;
    // With no log there is no error to find, so both steps run and the run counts as clean.
    EXPECT_TRUE(none.RunSteps({{[&runs] { ++runs; }}, {[&runs] { ++runs; }}}));
    EXPECT_EQ(runs, 2);
}

}  // namespace
