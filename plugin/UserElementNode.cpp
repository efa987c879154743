#include "UserElementNode.h"

#include "ConfigNames.h"
#include "MessageTable.h"
#include "model/IToken.h"

UserElementNode::UserElementNode(IData* data, ISHData* shData) : BusinessNode(data, shData) {}

bool UserElementNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "UserElementNode::Generate", [this](ISyntaxTreeNode&, IToken& token) { return Rewrite(token); });
}

bool UserElementNode::Rewrite(IToken& token) const
{
    const std::string word = token.GetText();
    const auto element = m_shData->UserElements.find(word);
    if (element == m_shData->UserElements.end())
        return false;
    std::string description = element->second;
    m_commonMethod->Trim(description);
    // An empty text would only add a syntax error of its own: the word is
    // reported once and stays as it is.
    if (description.empty()) {
        Report(token, MessageCodes::UserElementDescriptionEmpty,
               std::string("表<") + ConfigTables::UserElementConfig + ">错误：名称<" + word + ">的描述值未填写或不合法",
               {{MessageKeywords::UserElementName, word}});
        return false;
    }
    token.SetText(element->second);
    return true;
}
