#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BusinessNode.h"
#include "RecogniserTest.h"
#include "Tessel.h"

namespace {

using config::AppVariableRow;
using project::Json;

TEST(RegexFindAll, FindsEachMatchInTheRestWithItsPositionInCharacters)
{
    const std::unique_ptr<ICommonMethod> common(newCommonMethod());
    EXPECT_EQ(RegexFindAll(*common, "客厅灯亮和卧室灯亮", "灯(亮|灭)"), (MatchList{{2, "灯亮"}, {7, "灯亮"}}));
    // "^" matches at the start of every rest.
    EXPECT_EQ(RegexFindAll(*common, "exceptexcept x", "^except"), (MatchList{{0, "except"}, {6, "except"}}));
    // An empty match moves on by one character, a two-byte one too.
    EXPECT_EQ(RegexFindAll(*common, "灯a", "x*"), (MatchList{{0, ""}, {1, ""}}));
    EXPECT_EQ(RegexFindAll(*common, "", "x*"), MatchList{});
    // The trail byte of 暗 (B0 B5) and the lead byte of 平 (C6 BD) never
    // make 灯 (B5 C6).
    EXPECT_EQ(RegexFindAll(*common, "暗平", "灯"), MatchList{});
}

TEST(LowerAsciiLetters, ChangesOnlyAsciiCapitals)
{
    EXPECT_EQ(LowerAsciiLetters(L"All Light ON \x4E04\xFF21"), L"all light on \x4E04\xFF21");
}

// Words a probe of the frame is offered: it takes every word it sees, and
// fails on those of nodes whose position it cannot tell.
class FrameProbe : public BusinessNode {
public:
    using BusinessNode::BusinessNode;
    using BusinessNode::ReportFormatError;

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*) override
    {
        return Offer(node, "FrameProbe::Generate", [](ISyntaxTreeNode& offered, IToken& token) {
            token.SetText(offered.IsInCondition() ? "in condition" : "in action");
            return true;
        });
    }
};

class FailingPosition : public SyntaxTreeNode {
public:
    using SyntaxTreeNode::SyntaxTreeNode;
    bool IsInCondition() const override { throw std::runtime_error("broken"); }
};

class BusinessNodeTest : public RecogniserTest {};

TEST_F(BusinessNodeTest, TheFrameDeclinesNullNodesAndConstants)
{
    FrameProbe probe(&data, nullptr);
    EXPECT_FALSE(probe.Generate(nullptr, nullptr));
    tree::Owned constant(tree::Const("5"));
    EXPECT_FALSE(probe.Generate(constant.get(), nullptr));
    EXPECT_EQ(constant->GetToken()->GetText(), "5");
    tree::Owned root(tree::Op("@", tree::Node("w", TokenUnknown), tree::Node("v", TokenNamedValue)));
    EXPECT_TRUE(probe.Generate(root->GetChildren()[0], nullptr));
    EXPECT_TRUE(probe.Generate(root->GetChildren()[1], nullptr));
    EXPECT_EQ(tree::Texts(root->GetChildren()), "in condition in action");
    EXPECT_FALSE(probe.QueryFlag());
    EXPECT_TRUE(probe.NeedReparse());
}

TEST_F(BusinessNodeTest, AFailureInsideARecogniserIsAnInternalErrorAndDeclinesTheWord)
{
    FrameProbe probe(&data, nullptr);
    const tree::Owned word(new FailingPosition(new Token("全部灯亮", 4, 9, 9, TokenUnknown), nullptr));
    EXPECT_FALSE(probe.Generate(word.get(), nullptr));
    EXPECT_EQ(word->GetToken()->GetText(), "全部灯亮");
    ExpectOnlyError(log(), {10000, "编译器内部错误：FrameProbe::Generate！", {}, 9, 4});
    EXPECT_EQ(Errors()[0].codeDesc, "编译器内部错误");
}

TEST_F(BusinessNodeTest, ALightRecogniserThatFailsReportsItselfAndDeclines)
{
    Tables(Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("L1", 1)})));
    Register();
    const tree::Owned word(new FailingPosition(new Token("全部灯亮", 4, 9, 9, TokenUnknown), nullptr));
    for (const auto& generator : generators)
        EXPECT_FALSE(generator->Generate(word.get(), nullptr));
    ExpectOnlyError(log(), {10000, "编译器内部错误：LightOnOffBusinessNode::Generate！", {}, 9, 4});
}

// The light phrase is looked for over characters both times, so the two
// looks agree and no word that has the phrase once is refused; the message
// stays for a word that has it otherwise.
TEST_F(BusinessNodeTest, AFormatErrorNamesTheWord)
{
    FrameProbe probe(&data, nullptr);
    const Token token("R灯亮", 7, 2, 2, TokenUnknown);
    probe.ReportFormatError(token);
    ExpectOnlyError(log(), {2006, "R灯亮语句格式错误", {{"tokenValue", "R灯亮"}}, 2, 7});
    EXPECT_EQ(Errors()[0].codeDesc, "语句格式错误");
}

}  // namespace
