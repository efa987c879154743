/*
 * Runs the example project through Data and RunBackEnd, then searches the joined text of the
 * resulting trees. Calendar words must be gone and the machine's calls present, with no messages
 * logged under level 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/GlobalServices.h"
#include "output/BackEnd.h"
#include "store/Data.h"
#include "ProjectFiles.h"

namespace {

// The example project's calendar words become the machine's tests and its
// parallel actions are bracketed, without any error.
TEST(ExampleBackEnd, RewritesCalendarWordsAndParallelActions)
{
    Data data(GlobalCodeConvert->Utf8ToAnsi(ExampleProject()));
    LanguageDebug* log = data.GetLanguageDebug();
    log->SetOutputCallback(nullptr);
    ASSERT_FALSE(log->HasError());
    std::vector<ISyntaxTreeNode*> trees = RunBackEnd(&data);
    const auto& messages = log->GetMessages();
    const auto errors = messages.find(3);
    // The streamed text is evaluated only on failure, so the end iterator is never dereferenced.
    EXPECT_TRUE(errors == messages.end())
        << errors->second.items.front().msgCode << " " << errors->second.items.front().text;
    ASSERT_EQ(trees.size(), data.GetLogics().size());

    std::string all;
    for (ISyntaxTreeNode* tree : trees) {
        all += tree->ToString() + "\n";
        // The trees returned belong to the caller, so each is deleted once its text is taken.
        delete tree;
    }
    for (const char* word : {"工作日", "双休日", "星期", "阴历", "阳历", "07:00:00"})
        EXPECT_EQ(all.find(word), std::string::npos) << word;
    // Times are seconds of the day: 07:00:00 is 7 * 3600 = 25200, and 86399 is the last second.
    for (const char* test : {"WeekDay(31)", "WeekDay(96)", "WeekDay(32)", "TimeRange(-1,-1,-1,25200,-1,-1,-1,28800)",
                             "TimeRange(26,12,24,0,26,12,26,0)", "LunarTime(8,15)",
                             "TimeRange(-1,1,1,0,-1,1,1,86399)", "StartParallel", "EndParallel"})
        EXPECT_NE(all.find(test), std::string::npos) << test;
}

} // namespace
