/*
 * Recognises named constants by their language field and turns a node that names one into a
 * literal.
 */
#include "compiler/NamedConstant.h"

#include "compiler/ISyntaxTreeNode.h"
#include "model/BasicObject.h"
#include "model/DataTypeFunctions.h"
#include "model/SharedConstants.h"

bool IsNamedConstant(const BasicObject* object)
{
    // A null object or one without a field counts as no constant.
    const ILanguageField* field = object == nullptr ? nullptr : object->GetField();
    return field != nullptr && field->GetSecondFlag() != 0;
}

void PutConstantInPlace(ISyntaxTreeNode* node, const BasicObject& constant)
{
    IToken* token = node->GetToken();
    token->SetText(constant.GetLiteral());
    token->SetKind(TokenConstant);
    node->SetDataType(GetConstantDataType(constant.GetLiteral()));
}
