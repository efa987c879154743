/*
 * Checks the table that gives each message row its code and description. Rows are reached by
 * index, by code through a search, or by a named constant, and the tests compare samples of each
 * with literal values. A last pass over the table checks the order of the codes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/MessageCodeTable.h"

namespace {

// The index is a plain number in one test and a named row in another.
struct Row {
    int index;
    int msgCode;
    std::string codeDesc;
};

TEST(MessageCodeTable, HoldsRowsByIndex)
{
    // Stops the build when the number of rows changes, since indexes are used as fixed numbers.
    static_assert(sizeof MessageCodeTable / sizeof MessageCodeTable[0] == 181, "181 rows");
    const std::vector<Row> rows = {
        {0, 3000, "变量名为空"},
        {15, 3086, "值描述与数据类型不匹配"},
        {31, 3183, "参数 / 返回值使用未知的数据类型"},
        {72, 3701, "使用AES加密算法（不用内置key），请提供密钥"},
        {97, 5000, "输入的json存在问题, 程序解析失败"},
        {103, 5006, "json解析失败，字段未定义或数据类型错误"},
        {126, 5436, "时间超出2000年~2100年范围"},
        {131, 5452, "宏数据不唯一匹配"},
        {132, 5452, "语句对象关联表中逻辑编号对应的关联对象不存在"},
        {141, 5505, "语句不存在@操作符"},
        {174, 5841, "复位函数第2个参数的值与第1个参数对应变量的类型不匹配"},
        {178, 5903, "微内核函数key为非自然数"},
        {179, 10000, "编译器内部错误"},
        {180, 10001, "超出编译器的处理上限"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(MessageCodeTable[row.index].msgCode, row.msgCode);
        EXPECT_EQ(std::string(MessageCodeTable[row.index].codeDesc), row.codeDesc);
    }
}

// A code can belong to several rows, so the search returns a list: 5452 gives 131 and 132 in table
// order, and the unused 4000 gives an empty one.
TEST(MessageCodeTable, FindsRowsByCode)
{
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {3000, {0}},   {3590, {70}},   {3900, {96}},   {5452, {131, 132}},
        {5900, {175}}, {10000, {179}}, {10001, {180}}, {4000, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageRowsOfCode(c.first), c.second) << "code " << c.first;
    }
}

// Names stand for their rows: the two rows of code 5452 apart, and the rows
// around the sections that share descriptions.
TEST(MessageCodeTable, NamesTheirRows)
{
    // Several rows share a description, as 3020, 3120 and 3320 do, so only the code shows that a
    // name points at the right one.
    const std::vector<Row> rows = {
        {MessageRow::EmptyVariableName, 3000, "变量名为空"},
        {MessageRow::BadVariableObjectId, 3020, "对象ID不合法"},
        {MessageRow::BadFunctionObjectId, 3120, "对象ID不合法"},
        {MessageRow::BadObjectId, 3320, "对象ID不合法"},
        {MessageRow::DuplicateLogicNumber, 3403, "逻辑编号不唯一"},
        {MessageRow::DuplicateRowLogicNumber, 3580, "逻辑编号不唯一"},
        {MessageRow::BadProjectJson, 5000, "输入的json存在问题, 程序解析失败"},
        {MessageRow::AmbiguousMacro, 5452, "宏数据不唯一匹配"},
        {MessageRow::UnknownRelatedObject, 5452, "语句对象关联表中逻辑编号对应的关联对象不存在"},
        {MessageRow::MicroKernelFunctionKey, 5903, "微内核函数key为非自然数"},
        {MessageRow::InternalError, 10000, "编译器内部错误"},
        {MessageRow::CompilerLimit, 10001, "超出编译器的处理上限"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(MessageCodeTable[row.index].msgCode, row.msgCode);
        EXPECT_EQ(std::string(MessageCodeTable[row.index].codeDesc), row.codeDesc);
    }
}

// The table runs in ascending code order; only 131 and 132 share a code. A row
// lost or swapped in transcription breaks the order.
TEST(MessageCodeTable, CodesAscend)
{
    // Starts at 1 because each row is compared with the one before it; row 0 is covered by the
    // samples above.
    for (int index = 1; index < MessageCodeCount; ++index) {
        // The second row of code 5452. A row inserted before it would move the pair, and this
        // number would have to move along.
        if (index == 132)
            EXPECT_EQ(MessageCodeTable[index].msgCode, MessageCodeTable[index - 1].msgCode);
        else
            EXPECT_GT(MessageCodeTable[index].msgCode, MessageCodeTable[index - 1].msgCode) << "index " << index;
        EXPECT_NE(std::string(MessageCodeTable[index].codeDesc), "") << "index " << index;
    }
}

}  // namespace
