/*
 * Resolves names inside one syntax tree to the numbers that later stages use, and reports words
 * that could mean two things. PostAnalyze walks the tree in post-order, sending calls through
 * CheckFunctionCall to the check for that function and comparisons or assignments to
 * CheckValueNames. The checks rewrite tokens in place, while messages quote the lexed word as it
 * was written. Errors go to the log of the shared store, and the first one ends the walk before
 * the plugin is run.
 */
#include "compiler/SemanticAnalyzer.h"

#include <memory>
#include <string>
#include <vector>

#include "compiler/IsJumpFunctionCall.h"
#include "compiler/NamedConstant.h"
#include "compiler/NodeQueries.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeVistor.h"
#include "compiler/ValueInDescription.h"
#include "model/BasicObject.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "store/Data.h"
#include "store/IMidVariable.h"
#include "store/MidVariable.h"
#include "store/PlanarTableMap.h"
#include "store/StageLog.h"

namespace {

// A constant row or column argument of GetTableCell: a number from 0 up.
bool ReadCellIndex(const IToken* argument, int32_t& index)
{
    bool ok = false;
    // The text "7" gives index 7 and true. "-1" parses but fails the range test, so it ends as
    // index 0 and false.
    index = GlobalTypeConvert->StringToInt32(argument->GetText(), &ok, 10);
    if (!ok || index < 0) {
        index = 0;
        return false;
    }
    return true;
}

// The words of an argument as written, without the blanks: a sign with its
// number (`+2`), an operation, or a call.
std::string WrittenArgument(ISyntaxTreeNode* node)
{
    const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
    const std::string& word = LexedTextOf(node);
    if (children.empty())
        return word;
    // One child is a sign, written before its operand, and two children stand on either side of
    // the symbol: "-" over 3 gives "-3", "+" over 1 and 2 gives "1+2". Nested operations get no
    // brackets.
    if (KindOf(node) == TokenOperator)
        return children.size() == 1 ? word + WrittenArgument(children[0])
                                    : WrittenArgument(children[0]) + word + WrittenArgument(children[1]);
    std::string text = word + "(";
    for (std::size_t index = 0; index < children.size(); ++index)
        text += (index == 0 ? "" : ",") + WrittenArgument(children[index]);
    return text + ")";
}

// Whether `word` is the name of a constant (a variable row of objectId -3).
bool IsNamedConstant(IData* store, const std::string& word)
{
    // Callers pass the lexed word, because the token's text may already be the constant's value.
    const IData::NamedObjectMap& named = store->GetNamedObjects();
    const auto entry = named.find(word);
    // The leading :: calls the global function, which judges the object found, not this overload.
    return entry != named.end() && ::IsNamedConstant(entry->second);
}

}  // namespace

// Post-order puts operands and arguments before the node above them, and the condition before the
// result. Position alone therefore tells the sides apart: with 5 condition nodes, positions 0 to 4
// are the condition.
void SemanticAnalyzer::PostAnalyze(ISyntaxTreeNode* root)
{
    const std::vector<ISyntaxTreeNode*> nodes = visitor->GetPostOrderNodes(root);
    const std::size_t conditionNodes = CountConditionNodes(root, nodes);
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        ISyntaxTreeNode* node = nodes[at];
        // The checks below read the token unconditionally, so a node without one ends the whole
        // analysis.
        if (node == nullptr || node->GetToken() == nullptr) {
            StageLog(store).Report(MessageRow::InternalError, "编译器内部异常！");
            return;
        }
        IToken* token = node->GetToken();
        if (token->GetKind() == TokenOperator) {
            const bool inCondition = at < conditionNodes;
            // One sign compares in a condition and assigns in a result. It is rewritten before
            // ComparesOrAssigns and CheckValueNames see the node, so they meet a comparison.
            if (token->GetText() == OperatorSymbols::Assign && inCondition)
                token->SetText(OperatorSymbols::Equal);
            if (ComparesOrAssigns(node, inCondition))
                CheckValueNames(node);
        } else if (token->GetKind() == TokenFunction) {
            CheckFunctionCall(node);
        }
        // Asked after each node, so that no parent is handled once one of its arguments has
        // failed.
        if (HasError())
            return;
    }
    if (plugin != nullptr)
        plugin->PostAnalyze(root);
}

// Runs at most one check; a call of another function passes unchanged. The reset function is
// recognised by its lexed word, the table cell function by the token's current text.
void SemanticAnalyzer::CheckFunctionCall(ISyntaxTreeNode* call)
{
    const IToken* token = call->GetToken();
    using namespace BuiltinFunctions;
    if (token->GetLexedText() == ResetVar || token->GetLexedText() == ResetVarChinese)
        CheckResetVar(call);
    else if (token->GetText() == GetTableCell || token->GetText() == GetTableCellChinese)
        CheckGetTableCell(call);
    else if (IsJumpFunctionCall(call))
        CheckJumpTarget(call);
}

// Replaces the variable's name by its id and a value name by its number. For a variable with id
// 12, the first argument ends as the constant 12 of type DataTypeUInt16. A call without exactly
// two arguments is left as it is.
void SemanticAnalyzer::CheckResetVar(ISyntaxTreeNode* call)
{
    const std::vector<ISyntaxTreeNode*>& arguments = call->GetChildren();
    if (arguments.size() != 2)
        return;
    IToken* first = arguments[0]->GetToken();
    const std::string function = call->GetToken()->GetLexedText();
    const std::string& written = first->GetLexedText();
    std::string name = first->GetText();
    GlobalCommonMethod->Unquote(name);
    // A named constant is its value now: that never names the variable.
    const auto* variable = IsNamedConstant(store, written)
                               ? nullptr
                               : dynamic_cast<const MidVariable*>(store->GetVariableByName(name));
    const StageLog log(store);
    if (variable == nullptr) {
        log.ReportAt(MessageRow::UnknownResetVariable, *first,
                     "语义分析器：函数{" + function + "}第1个参数{" + written + "}不是变量表中的变量！",
                     {{"tokenValue", written}});
        return;
    }
    first->SetText(std::to_string(variable->GetId()));
    first->SetKind(TokenConstant);
    arguments[0]->SetDataType(DataTypeUInt16);

    // The value is checked as one assigned to the variable: a value name
    // becomes its number, and any other word is outside a list of value
    // names, which the message names.
    IToken* second = arguments[1]->GetToken();
    const bool quoted = GlobalCommonMethod->IsQuotedString(second->GetText());
    // The value is tested on a copy without its quotes, because the check below may rewrite the
    // text it is given. A quoted Open has six characters, and substr(1, 4) yields the bare word.
    // The call's own token stays untouched until the value is accepted.
    const std::unique_ptr<IToken> value(second->Clone());
    value->SetText(quoted ? second->GetText().substr(1, second->GetText().size() - 2) : second->GetText());
    bool ok = false;
    ConvertTextToBasicData(value->GetText(), variable->GetDataType(), &ok);
    // Text that does not convert may still be a value name, so the failure is final only for a
    // variable without value names.
    if (!ok && !variable->HasValueNames()) {
        log.ReportAt(MessageRow::ResetValueMismatch, *first,
                     "语义分析器：函数{" + function + "}第2个参数的值{" + value->GetText() +
                         "}与第1个参数对应的变量类型{" + GetDataTypeName(variable->GetDataType()) + "}不匹配！");
        return;
    }
    // The quotes return if they were there: when Open stands for 1, the quoted word becomes "1" in
    // quotes and the bare word a bare 1.
    if (CheckValueInDescription(store, *variable, value.get()))
        second->SetText(quoted ? "\"" + value->GetText() + "\"" : value->GetText());
}

// Replaces the table's name by its number. Row and column need not be constants: one that is not
// keeps 0 here, and the flag given to GetPlanarTableCell tells whether both numbers are real.
void SemanticAnalyzer::CheckGetTableCell(ISyntaxTreeNode* call)
{
    const std::vector<ISyntaxTreeNode*>& arguments = call->GetChildren();
    if (arguments.size() != 3)
        return;
    IToken* table = arguments[0]->GetToken();
    const IToken* token = call->GetToken();
    const bool constantRow = arguments[1]->GetToken()->GetKind() == TokenConstant;
    const bool constantColumn = arguments[2]->GetToken()->GetKind() == TokenConstant;
    int32_t row = 0;
    int32_t column = 0;
    // Each constant must itself be a valid index: a bad one is never read
    // as row or column 0.
    const bool rowValid = !constantRow || ReadCellIndex(arguments[1]->GetToken(), row);
    const bool columnValid = !constantColumn || ReadCellIndex(arguments[2]->GetToken(), column);
    const StageLog log(store);
    // Past this test both numbers are 0 or more, so the casts to uint64_t cannot wrap a negative
    // index into a huge one.
    if (!rowValid || !columnValid) {
        log.ReportAt(MessageRow::BadTableCellCall, *token, "获取二维表单元函数参数错误！");
        return;
    }
    std::string error;
    int32_t tableNumber = 0;
    // The JSON flavour of a file holds no planar tables: the number of one
    // would name nothing in it.
    if (store->IsJsonFlavour()) {
        error = "JSON格式的文件中不存在二维表{" + table->GetText() + "}";
    } else if (GetPlanarTableCell(store->GetPlanarTables(), table->GetText(), static_cast<uint64_t>(row),
                                  static_cast<uint64_t>(column), constantRow && constantColumn, error, tableNumber)) {
        table->SetText(std::to_string(tableNumber));
        table->SetKind(TokenConstant);
        return;
    }
    log.ReportAt(
        MessageRow::TableCellNotFound, *token, "获取二维表单元错误：" + error + "！",
        {{"planarTableName", table->GetText()}, {"row", std::to_string(row)}, {"col", std::to_string(column)}});
}

// Reports a word that names an object and also a value of the variable beside it. In "Mode =
// Auto", Auto may be a variable of its own and a value name of Mode, and nothing decides between
// them.
void SemanticAnalyzer::CheckValueNames(ISyntaxTreeNode* operation)
{
    const std::vector<ISyntaxTreeNode*>& operands = operation->GetChildren();
    if (operands.size() != 2)
        return;
    // The value may stand on either side, so each operand is tried as the word with the other, at
    // 1 - i, as its variable. The first clash found ends the check.
    for (std::size_t i = 0; i < 2; ++i) {
        const IToken* word = operands[i]->GetToken();
        const IToken* partner = operands[1 - i]->GetToken();
        // A named constant is a constant now, its written word a named
        // object.
        const std::string& written = word->GetLexedText();
        const bool named = word->GetKind() == TokenNamedValue ||
                           (word->GetKind() == TokenConstant && store->GetNamedObjects().count(written) != 0);
        if (!named || partner->GetKind() != TokenNamedValue)
            continue;
        const auto* variable = dynamic_cast<const MidVariable*>(store->GetVariableByName(partner->GetText()));
        if (variable == nullptr || !variable->NamesValue(written))
            continue;
        const std::string& fullName = variable->GetFullName();
        StageLog(store).ReportAt(MessageRow::AmbiguousVariable, *word,
                                 "语义分析器：{" + written + "}既是变量（或常量）名，又是变量{" + fullName +
                                     "}的值描述中的值名称，无法确定其含义！",
                                 {{"tokenValue", written}, {"variableName", fullName}});
        return;
    }
}

// True means that an error was logged. The message shows the written word and its replacement,
// since the clash arises from the rewriting and cannot be seen in the source alone.
bool SemanticAnalyzer::ReportRewrittenValueName(ISyntaxTreeNode* word)
{
    const MidVariable* variable = VariableNamingValue(store, *word);
    if (variable == nullptr)
        return false;
    const IToken& token = *word->GetToken();
    const std::string& written = token.GetLexedText();
    const std::string& fullName = variable->GetFullName();
    StageLog(store).ReportAt(MessageRow::AmbiguousVariable, token,
                             "语义分析器：{" + written + "}既是变量{" + fullName +
                                 "}的值描述中的值名称，又被编译器改写为{" + token.GetText() + "}，无法确定其含义！",
                             {{"tokenValue", written}, {"variableName", fullName}});
    return true;
}

// Replaces the table's name by its number, so a table numbered 4 leaves the constant 4 as first
// argument, and requires state and row to be integer constants. The arguments are read only when
// there are exactly three.
void SemanticAnalyzer::CheckJumpTarget(ISyntaxTreeNode* call)
{
    const std::vector<ISyntaxTreeNode*>& arguments = call->GetChildren();
    if (arguments.size() != 3)
        return;
    IToken* target = arguments[0]->GetToken();
    // The file holds the table's number, found by the name as written: a
    // constant's value is not looked up.
    if (IsNamedConstant(store, target->GetLexedText())) {
        StageLog(store).ReportAt(MessageRow::UnknownJumpTable, *target,
                                 "跳转{" + call->GetToken()->GetLexedText() + "}的表名{" + target->GetLexedText() +
                                     "}是常量，跳转须直接写出表名",
                                 {{"tokenValue", target->GetLexedText()}});
        return;
    }
    const Data::StateMachineTableMap& tables = store->GetStateMachineTableNumbers();
    const auto table = tables.find(target->GetText());
    if (table == tables.end()) {
        StageLog(store).ReportAt(MessageRow::UnknownJumpTable, *call->GetToken(),
                                 "跳转至未知的表名{" + target->GetText() + "}");
        return;
    }
    // This happens before state and row are checked, so a call that fails below already holds the
    // table's number. The logged error then stops PostAnalyze.
    target->SetText(std::to_string(table->second));
    target->SetKind(TokenConstant);
    // The state and the row are numbers the file holds as they are: a
    // variable's id would be read as a state or a row.
    for (const std::size_t index : {JumpStateArgument, JumpRowArgument}) {
        IToken* argument = arguments[index]->GetToken();
        bool ok = false;
        const BasicData value = ConvertTextToBasicData(argument->GetText(), DataTypeInt32, &ok);
        // Both tests are needed: a token that is no constant is refused even if its text converts,
        // and a constant is refused if its text does not. An operation such as 1+2 fails the first
        // test although its value is fixed.
        if (argument->GetKind() != TokenConstant || !ok) {
            const bool state = index == JumpStateArgument;
            const std::string written = WrittenArgument(arguments[index]);
            StageLog(store).ReportAt(state ? MessageRow::UnknownJumpStatus : MessageRow::UnknownJumpLogicNumber,
                                     *argument,
                                     "跳转{" + call->GetToken()->GetLexedText() + "}的" +
                                         (state ? "状态" : "逻辑编号") + "{" + written + "}不是整数常量",
                                     {{"tokenValue", written}});
            return;
        }
        argument->SetText(std::to_string(value.GetInt32()));
    }
}
