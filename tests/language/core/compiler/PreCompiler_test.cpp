/*
 * Checks the step before lexing, which folds full-width punctuation in the store's statements to
 * plain ASCII and fills a map, keyed by statement number, with those that are not empty. Each test
 * puts numbered statements into a store, runs PreCompile and looks at the map, the store's own
 * records and the debug messages. The map shares its records with the store, so folded text shows
 * in both.
 */
#include <gtest/gtest.h>

#include <string>

#include "LexerTestSupport.h"
#include "compiler/PreCompiler.h"
#include "model/MessageCodeTable.h"

using lexing::Store;

namespace {

TEST(PreCompile, FoldsFullWidthTextsInTheStoresRecords)
{
    Store store;
    store.Statement(1, "a＝＝1，b＝1＠c＝2：c＝3").Statement(2, "仭啊＝1").Statement(3, "x=\"誠\"");
    PreCompiler precompiler(&store.data);
    StatementMap statements;
    precompiler.PreCompile(statements);

    ASSERT_EQ(statements.size(), 3u);
    // The same record, not a copy, which is why the next check finds the folded text in the store.
    EXPECT_EQ(statements.at(1), store.data.GetLogics().at(1));
    EXPECT_EQ(store.data.GetLogics().at(1)->GetLogicDes(), "a==1,b=1@c=2:c=3");
    // Folding walks characters: the trail byte of 仭 and the lead byte of 啊
    // are no full-width quote.
    EXPECT_EQ(statements.at(2)->GetLogicDes(), "仭啊=1");
    EXPECT_EQ(statements.at(3)->GetLogicDes(), "x=\"誠\"");
}

// Outside quotes only: a text keeps its full-width marks, curly quotes and
// blanks as written.
TEST(PreCompile, FoldsFullWidthPunctuationOutsideQuotesOnly)
{
    Store store;
    // Curly quotes outside a text become straight ones and open a text themselves: in f（“，”） the
    // brackets and quotes are folded, but the comma between them stays full-width.
    store.Statement(1, "a＝＝1＠f(\"  你好，　世界 “！”\")，f（“，”）");
    PreCompiler precompiler(&store.data);
    StatementMap statements;
    precompiler.PreCompile(statements);

    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements.at(1)->GetLogicDes(), "a==1@f(\"  你好，　世界 “！”\"),f(\"，\")");
}

TEST(PreCompile, LeavesOutEmptyStatementsAndLogsTheOthers)
{
    Store store;
    store.Statement(1, "a=1").Statement(2, "").Statement(3, "　").Statement(4, "b=1");
    store.data.GetLanguageDebug()->SetVerbose(true);
    PreCompiler precompiler(&store.data);
    StatementMap statements;
    precompiler.PreCompile(statements);

    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(statements.count(2), 0u);
    // The full-width blank folds to an ordinary one, so the statement is not empty and stays.
    EXPECT_EQ(statements.at(3)->GetLogicDes(), " ");
    // Leaving out statement 2 concerns only the result map; the store keeps all four.
    EXPECT_EQ(store.data.GetLogics().size(), 4u);
    const std::vector<CompileMessageInfo> debug = store.Messages(0);
    // One message for each statement kept, in the order of their numbers, so the last one belongs
    // to statement 4.
    ASSERT_EQ(debug.size(), 3u);
    EXPECT_EQ(debug[0].text, "预编译：a=1");
    EXPECT_EQ(debug[2].text, "预编译：b=1");
}

TEST(PreCompile, ReplacesWhatTheMapHeld)
{
    Store store;
    store.Statement(5, "a=1");
    PreCompiler precompiler(&store.data);
    // An entry from before the call under a number the store lacks; it must be gone afterwards,
    // not merged with the result.
    StatementMap statements{{9, nullptr}};
    precompiler.PreCompile(statements);
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements.count(5), 1u);
}

TEST(PreCompile, WithAnErrorInTheLogFoldsAndDropsButLogsNothing)
{
    Store store;
    store.Statement(1, "a＝1").Statement(2, "").Statement(3, "");
    store.data.GetLanguageDebug()->SetVerbose(true);
    // Verbose logging is on, so it is this earlier error that keeps the debug messages away;
    // folding and dropping go on as usual.
    store.data.GetLanguageDebug()->Report(MessageRow::InternalError, "earlier", 3);
    PreCompiler precompiler(&store.data);
    StatementMap statements;
    precompiler.PreCompile(statements);

    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements.at(1)->GetLogicDes(), "a=1");
    EXPECT_TRUE(store.Messages(0).empty());
}

TEST(PreCompile, EmptyStoreGivesEmptyMap)
{
    Store store;
    PreCompiler precompiler(&store.data);
    StatementMap statements;
    precompiler.PreCompile(statements);
    EXPECT_TRUE(statements.empty());
}

TEST(PreCompile, OnTheStoresOwnMapFreesTheStatementsItDrops)
{
    Store store;
    store.Statement(1, "").Statement(2, "a=1");
    PreCompiler precompiler(&store.data);
    // Source and result are the same map here, so a dropped statement leaves the store as well,
    // unlike with a separate map, and its record has no other holder.
    precompiler.PreCompile(store.data.GetLogics());
    ASSERT_EQ(store.data.GetLogics().size(), 1u);
    EXPECT_EQ(store.data.GetLogics().count(2), 1u);
}

}  // namespace
