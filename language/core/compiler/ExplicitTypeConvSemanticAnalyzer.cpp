/*
 * Takes a leaf directly below a function node, such as "[int32]5", cuts its text to the value "5"
 * and stores the bracketed type in the node's conversion flag. Each rejection comes before the
 * first write, so a false result leaves token and node as they were.
 */
#include "compiler/ExplicitTypeConvSemanticAnalyzer.h"

#include <regex>

#include "RegexLimit.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/PatternTexts.h"

namespace Language {
namespace {

// The whole text is "[type] value"; run wide so that no half of a GBK
// character counts as a non-space.
bool IsConversionForm(const std::string& text)
{
    static const std::wregex form(GlobalCommonMethod->StringToWString(TypeConversionValuePattern()));
    const std::wstring wide = GlobalCommonMethod->StringToWString(text);
    // The length is tested first, so an overlong text never reaches the regex and counts as no
    // conversion.
    return !IsRegexInputTooLong(wide.size()) && std::regex_match(wide, form);
}

}  // namespace

ExplicitTypeConvSemanticAnalyzer::ExplicitTypeConvSemanticAnalyzer(IData* store) : store(store) {}

bool ExplicitTypeConvSemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    if (node == nullptr || node->GetToken() == nullptr || node->GetParent() == nullptr ||
        node->GetParent()->GetToken() == nullptr || node->GetParent()->GetToken()->GetKind() != TokenFunction ||
        node->GetToken()->GetKind() != TokenUnknown)
        return false;
    IToken* token = node->GetToken();
    // A copy, because the type name is still cut from it after SetText has replaced the token's
    // text.
    const std::string text = token->GetText();
    if (!IsConversionForm(text))
        return false;
    const std::vector<std::string> pieces = GlobalCommonMethod->RegexSplit(text, TypeConversionPattern(), 2, true);
    if (pieces.size() != 2)
        return false;

    std::string value = pieces[1];
    GlobalCommonMethod->Trim(value);
    token->SetText(value);
    // The form guarantees one "[" before the first "]".
    const std::size_t open = text.find('[');
    // For "[int32]5" the brackets stand at 0 and 6, so 6 - 0 - 1 = 5 characters are taken:
    // "int32".
    std::string typeName = text.substr(open + 1, text.find(']', open) - open - 1);
    GlobalCommonMethod->Trim(typeName);
    node->GetTypeConvFlag()->SetFlag(true);
    node->GetTypeConvFlag()->SetDataType(GetDataTypeByName(typeName));
    return true;
}

}  // namespace Language
