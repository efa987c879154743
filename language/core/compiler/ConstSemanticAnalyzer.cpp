/*
 * Turns leaf words into typed constants by changing the token and its node in place. Generate
 * first lets ClassifyWord try a word of unknown kind, then looks at the kind again, so constants
 * from the lexer and those just made both pass the hexadecimal step. The store's named values take
 * precedence over boolean words.
 */
#include "compiler/ConstSemanticAnalyzer.h"

#include "compiler/NamedConstant.h"
#include "model/BasicObject.h"
#include "model/DataTypeFunctions.h"
#include "model/DataTypeNames.h"
#include "model/GlobalServices.h"
#include "store/Data.h"

namespace Language {

ConstSemanticAnalyzer::ConstSemanticAnalyzer(IData* store) : store(store), data(dynamic_cast<Data*>(store)) {}

bool ConstSemanticAnalyzer::ClassifyWord(ISyntaxTreeNode* node)
{
    IToken* token = node->GetToken();
    const std::string& text = token->GetText();
    if (text == NullConstantText) {
        token->SetKind(TokenConstant);
        node->SetDataType(DataTypeNull);
        return true;
    }
    if (data != nullptr) {
        const IData::NamedObjectMap& named = data->GetNamedObjects();
        const auto entry = named.find(text);
        if (entry != named.end()) {
            // A project name that is no constant ends the search here, so a variable named like a
            // boolean word stays a variable.
            if (!IsNamedConstant(entry->second)) {
                return false;
            }
            PutConstantInPlace(node, *entry->second);
            return true;
        }
    }
    bool isBool = false;
    GlobalTypeConvert->StringToBool(text, &isBool);
    if (!isBool) {
        return false;
    }
    // Only kind and data type change; the token keeps the word as it was written.
    token->SetKind(TokenConstant);
    node->SetDataType(DataTypeBool);
    return true;
}

bool ConstSemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    if (node == nullptr || node->GetToken() == nullptr) {
        return false;
    }
    IToken* token = node->GetToken();
    bool taken = token->GetKind() == TokenUnknown && ClassifyWord(node);
    if (token->GetKind() == TokenConstant) {
        if (GlobalCommonMethod->IsPrefixedHex(token->GetText())) {
            int32_t type = DataTypeUnknow;
            const BasicData value = ParseConstant(token->GetText(), type);
            // A number too large for every integer type keeps its text for the
            // later checks to report.
            if (type != DataTypeUnknow && value.IsValid()) {
                // The token now holds the value's own text instead of the "0x" form, so later
                // readers need no hexadecimal case.
                token->SetText(value.ToString());
                node->SetDataType(type);
                taken = true;
            }
        }
        if (node->GetParent() == nullptr) {
            taken = false;
        }
    }
    return taken;
}

}  // namespace Language
