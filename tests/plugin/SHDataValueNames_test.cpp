/*
 * Files variables with hand-written value descriptions, loads the store and compares the whole
 * list of value names gathered from them, order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigStore.h"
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
    // The 开 and 关 of variable 1 lead although 2 was filed first; 2 then adds only 停. A piece
    // without a value still names 中, while "=2" and "[0,100]" name nothing. 亮 keeps its bracket
    // because the text goes on after "]".
    Variable(2, "开=1,停=2");
    Variable(1, "[开=1,关=0]");
    Variable(3, "[0,100]");
    Variable(4, "");
    Variable(5, " 高 = 3 , =2,中,关=1");
    Variable(6, "[亮=1]x");
    EXPECT_EQ(Load().GetValueNames(), (std::vector<std::string>{"开", "关", "停", "高", "中", "[亮"}));
}

// Names are kept as written, whatever characters they hold (the trail byte
// of D5 5C is "\").
TEST_F(SHDataValueNamesTest, NamesAreKeptAsWritten)
{
    Variable(1, "[开(=1,关=0]");
    Variable(2, "a+b=1,c.d=2,[x]=3,\xD5\x5C=4");
    EXPECT_EQ(Load().GetValueNames(), (std::vector<std::string>{"开(", "关", "a+b", "c.d", "[x]", "\xD5\x5C"}));
}

}  // namespace
