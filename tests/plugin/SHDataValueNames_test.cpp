#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfigStore.h"
#include "Tessel.h"
#include "store/MidVariable.h"

namespace {

class SHDataValueNamesTest : public ConfigStoreTest {
protected:
    void Variable(int32_t id, const std::string& valueDescription)
    {
        auto* variable = new MidVariable();
        variable->id = id;
        variable->name = variable->fullName = "v" + std::to_string(id);
        variable->field.valueDescription = valueDescription;
        data.GetVariables()[id] = variable;
    }
};

TEST_F(SHDataValueNamesTest, CollectsEachNameOnceInVariableIdOrder)
{
    Variable(2, "开=1,停=2");
    Variable(1, "[开=1,关=0]");
    Variable(3, "[0,100]");
    Variable(4, "");
    Variable(5, " 高 = 3 , =2,中,关=1");
    Variable(6, "[亮=1]x");
    EXPECT_EQ(Load().GetValueNames(), "开|关|停|高|中|\\[亮");
}

// Names are literal text inside a pattern: a name holding a metacharacter
// matches itself and never makes the pattern fail.
TEST_F(SHDataValueNamesTest, NamesAreEscapedForThePatternTheyBecome)
{
    Variable(1, "[开(=1,关=0]");
    Variable(2, "a+b=1,c.d=2,[x]=3,\xD5\x5C=4");
    const std::string names = Load().GetValueNames();
    EXPECT_EQ(names, "开\\(|关|a\\+b|c\\.d|\\[x\\]|\xD5\x5C");

    const std::unique_ptr<ICommonMethod> common(newCommonMethod());
    const struct {
        std::string text;
        std::vector<std::string> found;
    } cases[] = {
        {"把灯开(", {"开("}},      {"把灯开", {}},
        {"aab+a+b", {"a+b"}},      {"cxd,c.d", {"c.d"}},
        {"x[x]关", {"[x]", "关"}}, {"\xD5\x5C", {"\xD5\x5C"}},
    };
    for (const auto& c : cases) {
        ICommonMethod::Matches matches;
        common->RegexSearchAll(c.text, names, matches);
        std::vector<std::string> found;
        for (const auto& match : matches)
            found.push_back(match.second);
        EXPECT_EQ(found, c.found) << c.text;
    }
}

}  // namespace
