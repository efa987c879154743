/*
 * Builds the operator rows as constants: Row joins a symbol from OperatorSymbols with its field
 * text, Rows holds the results, and OperatorTable exposes a pointer to each. No code runs at
 * start-up, so the initialiser of any other file can already read the table.
 */
#include "OperatorTable.h"

#include "SharedConstants.h"

namespace {

// One row's text, put together while compiling from the symbol's name and
// the other five fields; a row too long for it fails the build.
struct RowText {
    char text[40] = {};
};

constexpr RowText Row(const char* symbol, const char* fields)
{
    RowText row;
    std::size_t at = 0;
    for (; *symbol != '\0'; ++symbol)
        row.text[at++] = *symbol;
    row.text[at++] = ' ';
    for (; *fields != '\0'; ++fields)
        row.text[at++] = *fields;
    // The closing zero needs a place too, so a row holds at most 39 bytes.
    row.text[at] = '\0';
    return row;
}

using namespace OperatorSymbols;

// Row(Equal, "70 6 2 1 等于") gives "== 70 6 2 1 等于".
constexpr RowText Rows[OperatorRowCount] = {
    Row(Condition, "65 1 2 0 分隔符"),
    Row(Otherwise, "66 2 2 0 真假结果分隔符"),
    Row(And, "67 5 2 0 与|且|并且"),
    Row(Simultaneous, "68 4 2 0 同时"),
    Row(Or, "71 3 2 1 或|或者"),
    Row(Equal, "70 6 2 1 等于"),
    Row(NotEqual, "72 6 2 1 不等于"),
    Row(GreaterEqual, "73 7 2 1 不小于|大于等于"),
    Row(LessEqual, "74 7 2 1 不大于|小于等于"),
    Row(Less, "75 7 2 1 小于"),
    Row(Greater, "76 7 2 1 大于"),
    Row(Assign, "69 6 2 1 赋值"),
    Row(LeftParenthesis, "77 -1 0 1 左括号"),
    Row(RightParenthesis, "78 -1 0 1 右括号"),
    Row(Quote, "79 -1 0 0 双引号"),
    Row(Terminator, "82 -1 2 0 结束符"),
};

}  // namespace

// A new row needs a higher OperatorRowCount and an entry here as well; an entry left out would be
// a null pointer.
const char* const OperatorTable[OperatorRowCount] = {
    Rows[0].text,  Rows[1].text,  Rows[2].text,  Rows[3].text,  Rows[4].text,  Rows[5].text,
    Rows[6].text,  Rows[7].text,  Rows[8].text,  Rows[9].text,  Rows[10].text, Rows[11].text,
    Rows[12].text, Rows[13].text, Rows[14].text, Rows[15].text,
};
