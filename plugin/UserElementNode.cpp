/*
 * Replaces a token that names a user element with the element's description, unless that is empty,
 * too long or leads back to the element. The constructor records which elements each description
 * uses, so the table must be filled before a node is made. Rewrite searches these links for a
 * cycle before it changes the token.
 */
#include "UserElementNode.h"

#include <algorithm>

#include "ConfigNames.h"
#include "MessageTable.h"
#include "StatementWords.h"
#include "model/HalfWidthOutsideTexts.h"
#include "model/IToken.h"
#include "store/IData.h"
#include "store/RewriteBudget.h"

UserElementNode::UserElementNode(IData* data, ISHData* shData) : BusinessNode(data, shData)
{
    for (const auto& [name, description] : m_shData->UserElements) {
        std::vector<Named>& named = m_named[name];
        // Keeps a link only if the word is itself an element, and one link for each target, with
        // the first word that led to it.
        const auto note = [&](const std::string& element, const std::string& word) {
            const auto same = [&element](const Named& known) { return known.element == element; };
            if (m_shData->UserElements.count(element) != 0 && std::none_of(named.begin(), named.end(), same))
                named.push_back({element, word});
        };
        for (const std::string& word : StatementWords(description, *m_commonMethod)) {
            note(word, word);
            // A word may also stand for a device action whose text contains an element. The link
            // then keeps the word as written in the description, so that a reported cycle shows
            // how the element was reached.
            for (const std::string& action : m_shData->DeviceActionTexts(word)) {
                for (const std::string& actionWord : StatementWords(action, *m_commonMethod))
                    note(actionWord, word);
            }
        }
    }
}

bool UserElementNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "UserElementNode::Generate", [this](ISyntaxTreeNode&, IToken& token) { return Rewrite(token); });
}

bool UserElementNode::IsOwnName(const std::string& word) const { return m_shData->UserElements.count(word) != 0; }

bool UserElementNode::Rewrite(IToken& token) const
{
    const std::string word = token.GetText();
    const auto element = m_shData->UserElements.find(word);
    if (element == m_shData->UserElements.end())
        return false;
    // The trimmed copy serves only the test for emptiness; the length check and the rewriting use
    // the description as stored.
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
    // Measured in wide characters, so a two-byte character counts once.
    const std::size_t written = Wide(element->second).size();
    if (written > RewriteBudget::MaxWrittenCharacters) {
        if (m_data != nullptr && m_data->GetLanguageDebug() != nullptr)
            ReportDescriptionTooLong(*m_data->GetLanguageDebug(), token.GetRowNo(), token.GetPos(), word, written);
        return false;
    }
    // Each rewriting would bring the word back, at once or in a statement
    // delayed again and again: the compile would never end.
    const std::vector<std::string> cycle = CycleThrough(word);
    if (!cycle.empty()) {
        std::string path;
        for (const std::string& name : cycle)
            path += (path.empty() ? "" : "->") + name;
        Report(
            token, MessageCodes::TableDataError,
            std::string("表<") + ConfigTables::UserElementConfig + ">数据错误：用户元素<" + word +
                ">的描述又用到了它自己：" + path,
            {{MessageKeywords::TableName, ConfigTables::UserElementConfig}, {MessageKeywords::UserElementName, word}});
        return false;
    }
    // The description is a statement's text: its marks fold as a statement's.
    token.SetText(HalfWidthOutsideTexts(element->second, *m_commonMethod));
    return true;
}

// Searches depth first from the name until a link leads back to it, and returns the path, or
// nothing. Only cycles through the name itself count: if A uses B, and B and C use each other, A
// gives an empty result and B gives B, C, B.
std::vector<std::string> UserElementNode::CycleThrough(const std::string& name) const
{
    // Each element reached, once, with the element whose description named
    // it and the word that did.
    std::map<std::string, Named> reachedFrom;
    std::vector<std::string> pending{name};
    while (!pending.empty()) {
        const std::string current = pending.back();
        pending.pop_back();
        const auto named = m_named.find(current);
        if (named == m_named.end())
            continue;
        for (const Named& next : named->second) {
            if (next.element == name) {
                // Built from the end back to the start.
                std::vector<std::string> cycle{name};
                // Walks back through reachedFrom. If A's description has the word w, whose action
                // names B, and B names A, the list grows as A, B, w, A and is reversed to A, w, B,
                // A. A word equal to its element is not listed twice.
                Named step{current, next.word};
                while (true) {
                    if (step.word != cycle.back())
                        cycle.push_back(step.word);
                    cycle.push_back(step.element);
                    if (step.element == name)
                        break;
                    // The lookup cannot fail: apart from the starting name, an element enters
                    // pending only after it is entered in reachedFrom.
                    step = reachedFrom.at(step.element);
                }
                std::reverse(cycle.begin(), cycle.end());
                return cycle;
            }
            // Each element is queued once, so a loop that does not pass through the name cannot
            // keep the search running.
            if (reachedFrom.emplace(next.element, Named{current, next.word}).second)
                pending.push_back(next.element);
        }
    }
    return {};
}
