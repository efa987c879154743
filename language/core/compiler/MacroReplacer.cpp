/*
 * Replaces macro calls in a statement's tokens by the lexed values of the macro table. The
 * constructor reads the table and finds the highest statement and table numbers in use; Replace
 * then matches calls by name, argument count and related objects and fills in their arguments. One
 * value usually takes the place of the call. Otherwise the values become a sub-table in a state
 * machine file, or, where the call is the whole statement, that statement and further ones. New
 * tokens for the current list wait until the walk is over, while generated statements go to the
 * store and to `extraLists` at once.
 */
#include "compiler/MacroReplacer.h"

#include <algorithm>
#include <limits>

#include "compiler/Lexer.h"
#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"
#include "model/IBasicObject.h"
#include "model/ICustomObject.h"
#include "model/Logic.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "model/Token.h"
#include "rapidjsonhelper/GbkEncoding.h"
#include "store/Data.h"

namespace {

// The text of the macro table: the value of the first custom object of the
// owner whose first member is the named value "macroData".
std::string MacroTableText(Data& store)
{
    IData::CustomObjectMap& owners = store.GetCustomObjects();
    const auto owner = owners.find(ParameterKeys::SystemParameterDataLc);
    if (owner == owners.end()) {
        return {};
    }
    for (ICustomObject* object : owner->second) {
        ICustomObject::Members& members = object->GetMembers();
        if (members.empty() || members.begin()->first != ParameterKeys::MacroData) {
            continue;
        }
        const auto* value = dynamic_cast<IBasicObject*>(members.begin()->second);
        // An object whose value is missing or of another type does not end the search; a later one
        // may still hold the table.
        if (value && value->GetValue()) {
            return value->GetValue()->ToString();
        }
    }
    return {};
}

// The arguments of a call, between its brackets: cut at each ',' outside the
// quoted texts and the inner brackets, each trimmed; a last one left empty is
// dropped, and no text at all is no argument.
std::vector<std::string> CallArguments(const std::string& inside)
{
    // The text a,(b,c),"d,e" gives three arguments: the second comma is at depth 1 and the last
    // one is inside a quoted text, so neither cuts.
    std::vector<std::string> arguments;
    std::size_t start = 0;
    int depth = 0;
    bool inText = false;
    bool afterBackslash = false;
    const auto cut = [&](std::size_t end) {
        std::string argument = inside.substr(start, end - start);
        GlobalCommonMethod->Trim(argument);
        arguments.push_back(std::move(argument));
        start = end + 1;
    };
    for (std::size_t at = 0; at < inside.size(); ++at) {
        const char c = inside[at];
        // The flag still speaks of the byte before, so it must be read here, ahead of its update.
        // A lead byte clears it and its trail byte is skipped, so a trail byte equal to a
        // backslash does not escape a quote that follows.
        const bool quote = c == OperatorSymbols::Quote[0] && !afterBackslash;
        afterBackslash = c == '\\';
        if (ORLIX::RapidJsonHelper::GbkEncoding::IsLeadByte(static_cast<unsigned char>(c))) {
            // A trail byte may be a backslash, never a quote, bracket or ','.
            ++at;
        } else if (quote) {
            inText = !inText;
        } else if (!inText && c == OperatorSymbols::LeftParenthesis[0]) {
            ++depth;
        } else if (!inText && c == OperatorSymbols::RightParenthesis[0]) {
            --depth;
        } else if (!inText && depth == 0 && c == OperatorSymbols::And[0]) {
            cut(at);
        }
    }
    // No comma follows the last argument, so it is cut here. This also means that the list has at
    // least one entry when back() is called.
    cut(inside.size());
    // Only an empty end is dropped: "a," gives one argument, but ",a" gives an empty one and then
    // a, so the count still shows the gap.
    if (arguments.back().empty()) {
        arguments.pop_back();
    }
    return arguments;
}

MacroReplacer::Placeholders MakePlaceholders(const std::vector<std::string>& arguments)
{
    MacroReplacer::Placeholders placeholders;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        placeholders[GlobalCommonMethod->Format("#%zu", i)] = arguments[i];
    }
    return placeholders;
}

std::string ValueText(const std::string& value, const MacroReplacer::Placeholders& placeholders)
{
    // The value is converted before the arguments go in, so this conversion never touches the
    // arguments themselves.
    return ReplacePlaceholders(HalfWidthOutsideTexts(value, *GlobalCommonMethod), placeholders);
}

bool HasLexedText(const TokenList& tokens, const std::string& text)
{
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const IToken* token) { return token->GetLexedText() == text; });
}

}  // namespace

std::string ReplacePlaceholders(const std::string& text, const MacroReplacer::Placeholders& placeholders)
{
    // One pass over the value: an argument put in place is never searched.
    std::string replaced;
    replaced.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Both bytes of a GBK character are copied together. A lead byte at the very end has no
        // partner and is copied alone below.
        if (ORLIX::RapidJsonHelper::GbkEncoding::IsLeadByte(static_cast<unsigned char>(text[at])) &&
            at + 1 < text.size()) {
            replaced.append(text, at, 2);
            at += 2;
            continue;
        }
        if (text[at] == '#') {
            // All the digits are read before the lookup, so "#10" is never taken for "#1" followed
            // by a 0. A name without an argument stays in the text as written.
            std::size_t end = at + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
                ++end;
            }
            const auto placeholder = placeholders.find(text.substr(at, end - at));
            if (placeholder != placeholders.end()) {
                replaced += placeholder->second;
                at = end;
                continue;
            }
        }
        replaced += text[at++];
    }
    return replaced;
}

MacroReplacer::MacroReplacer(IData* store, Lexer& lexer) : lexer(lexer), store(dynamic_cast<Data*>(store)), log(store)
{
    // Without a Data store the macro table stays empty and Replace returns at once, which is why
    // the other methods use `store` without a check.
    if (!this->store) {
        return;
    }
    // Generated statements and sub-tables are numbered upwards from the highest numbers found
    // here. A null statement still counts with its number.
    for (const auto& [no, logic] : this->store->GetLogics()) {
        lastLogicNo = std::max(lastLogicNo, no);
        if (logic) {
            lastTableNo = std::max(lastTableNo, logic->GetTableNo());
        }
    }

    ORLIX::RapidJsonHelper::JsonArray<MacroItem> items;
    items.FromJsonString(MacroTableText(*this->store));
    for (MacroItem& item : items.items) {
        if (item.key.empty()) {
            log.Report(MessageRow::EmptyKey, std::string(TableNames::Macro) + "中，key字段不能为空！");
            // The items read before the one with the empty key stay in the table; those after it
            // are not taken in.
            break;
        }
        // Items may share a key. They are kept in the order of the table, and MatchMacroData
        // chooses among them.
        macroTable[item.key].push_back(std::move(item));
    }
}

MacroReplacer::~MacroReplacer() = default;

bool MacroReplacer::HasError() const { return log.HasError(); }

bool MacroReplacer::NextNumber(int32_t& counter, int32_t& number, int32_t rowNo, bool logicNumber)
{
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    // The limit is tested before the increment, since a signed overflow would be undefined. On
    // failure neither `counter` nor `number` changes.
    if (counter == largest) {
        // A project may number a statement with the largest number; its
        // tables are numbered from 0 without gaps.
        if (logicNumber)
            log.ReportAt(MessageRow::BadLogicNumber, rowNo, NoPlace,
                         "宏替换：逻辑编号已用到上限{" + std::to_string(largest) + "}，宏生成的语句无编号可用！",
                         {{"logicNo", std::to_string(rowNo)}});
        else
            log.ReportAt(MessageRow::InternalError, rowNo, NoPlace, "宏替换：表号已用尽！");
        return false;
    }
    // With 41 as the highest number in use, both become 42.
    number = ++counter;
    return true;
}

void MacroReplacer::AddGeneratedLogic(std::unique_ptr<ILogic> logic)
{
    IData::LogicMap& logics = store->GetLogics();
    const int32_t no = logic->GetNo();
    // When the number is already taken, the statement in the store stays and the new one is
    // deleted with its unique_ptr. Otherwise release() hands the pointer over to the map.
    if (logics.count(no) == 0) {
        logics.emplace(no, logic.release());
    }
}

std::optional<OwnedTokenList> MacroReplacer::LexValue(const std::string& text, const IToken& call, int32_t logicNo)
{
    // The budget is charged first, so a text that it refuses is never cut into tokens.
    if (!store->GetRewriteBudget().Charge(log, call, call.GetLexedText(), text)) {
        return std::nullopt;
    }
    OwnedTokenList tokens;
    // Every token gets the place of the call, where the user wrote the word. The null last
    // argument keeps macro replacement off for this text, so lexing a value cannot lead back into
    // Replace.
    lexer.LexText(text, call.GetRowNo(), logicNo, call.GetPos(), tokens.Get(), nullptr);
    // On an error the tokens cut so far are deleted with their owning list.
    if (HasError()) {
        return std::nullopt;
    }
    return tokens;
}

bool MacroReplacer::ValuesFit(const IToken& call, const std::string& name, const std::vector<std::string>& values) const
{
    // All values are measured before the first one is expanded, so one that is too long stops the
    // call before it leaves a half-built result. The length is that of the value as the table has
    // it, without arguments.
    for (const std::string& value : values) {
        const std::size_t written = RewriteBudget::Characters(value);
        if (written > RewriteBudget::MaxWrittenCharacters) {
            log.ReportAt(MessageRow::SyntaxError, call, WrittenTooLongText("宏{" + name + "}的值", written),
                         {{"tokenValue", name}});
            return false;
        }
    }
    return true;
}

void MacroReplacer::Replace(TokenList& tokens, TokenLists& extraLists)
{
    if (macroTable.empty()) {
        return;
    }
    PendingReplacements pending;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        IToken& call = *tokens[i];
        // MergeCallGroups has joined a name and its brackets into one token, so a call is found by
        // looking inside single tokens.
        if (call.GetKind() != TokenUnknown) {
            continue;
        }
        // '(' and ')' are never trail bytes of GBK characters.
        const std::string text = call.GetText();
        // The first '(' and the last ')' enclose the arguments, inner brackets included: M(a,(b))
        // gives the name M and the inside a,(b). A text that starts with '(' has no name and is
        // passed over.
        const std::size_t open = text.find('(');
        const std::size_t close = text.rfind(')');
        if (open == std::string::npos || open == 0 || close == std::string::npos || close < open) {
            continue;
        }
        const std::string name = text.substr(0, open);
        const std::vector<std::string> arguments = CallArguments(text.substr(open + 1, close - open - 1));

        std::vector<std::string> matchedNames;
        const int32_t index = MatchMacroData(call, name, arguments.size(), matchedNames);
        if (index < 0) {
            continue;
        }
        const std::vector<std::string>& values = macroTable[name][static_cast<std::size_t>(index)].valueList.items;
        if (values.empty() || !ValuesFit(call, name, values)) {
            continue;
        }
        const Placeholders placeholders = MakePlaceholders(arguments);

        if (values.size() == 1) {
            std::optional<OwnedTokenList> replacement = LexValue(ValueText(values.front(), placeholders), call,
                                                                 call.GetLogicNo());
            if (!replacement) {
                continue;
            }
            // A value without the condition symbol fits into the statement around it, and a call
            // that stands alone may become a whole statement. In the remaining case this token
            // list is dropped, and a sub-table lexes the value again under a number of its own.
            if (!HasLexedText(replacement->Get(), OperatorSymbols::Condition) || tokens.size() == 1) {
                pending.emplace_back(i, std::move(*replacement));
                continue;
            }
            // A whole statement inside a longer one goes the way of several values.
        }

        if (store->IsStateMachineFile()) {
            int32_t tableNo = 0;
            if (!NextNumber(lastTableNo, tableNo, call.GetRowNo(), false)) {
                continue;
            }
            // The table number is part of the name, so two calls of one macro get different
            // sub-tables: M with number 7 gives 子表_M_7.
            const std::string tableName = GlobalCommonMethod->Format("子表_%s_%d", name.c_str(), tableNo);
            // The number of the sub-table's first statement.
            call.SetText(GlobalCommonMethod->Format("%s(%s,-1,%lld)", BuiltinFunctions::GoChinese, tableName.c_str(),
                                                    static_cast<long long>(lastLogicNo) + 1));
            ExpandToSubTable(tableName, tableNo, call, values, arguments, extraLists);
        } else if (tokens.size() == 1) {
            ExpandInPlace(call, values, placeholders, i, pending, extraLists);
        } else {
            log.ReportAt(MessageRow::BadMacro, call.GetRowNo(), NoPlace,
                         GlobalCommonMethod->Format("节点{%s}与术语内容无法处理！", text.c_str()));
        }
    }

    // Working from the back keeps the earlier indices valid: a replacement at index 3 that brings
    // several tokens does not move the call at index 1.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        const auto at = tokens.begin() + static_cast<std::ptrdiff_t>(it->first);
        delete *at;
        const auto next = tokens.erase(at);
        tokens.insert(next, it->second.begin(), it->second.end());
        // The tokens now belong to the statement's list. Without this the pending list would
        // delete them a second time.
        it->second.Get().clear();
    }
}

int32_t MacroReplacer::MatchMacroData(const IToken& token, const std::string& name, std::size_t argumentCount,
                                      std::vector<std::string>& matchedNames)
{
    // The result is an index into the items of this name, or -1 when the call is to stay as it is.
    const auto entry = macroTable.find(name);
    if (entry == macroTable.end()) {
        return -1;
    }
    const std::vector<MacroItem>& items = entry->second;
    const std::string& text = token.GetText();
    const int32_t rowNo = token.GetRowNo();
    // Tested ahead of the related objects, so that a wrong number of arguments is reported as such
    // and not lost as a call that no item fits.
    if (!TakesArgumentCount(token, name, argumentCount)) {
        return -1;
    }
    const std::vector<std::string>* related = store->GetLogicRelatedObjects(rowNo);

    int32_t found = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MacroItem& item = items[i];
        if (item.paramCount < 0 || static_cast<std::size_t>(item.paramCount) != argumentCount) {
            continue;
        }
        const std::vector<std::string>& classNames = item.classNameList.items;
        std::vector<std::string> matched;
        // Without related objects only an item that names no classes can fit.
        if (!related || related->empty()) {
            if (!classNames.empty()) {
                continue;
            }
        } else {
            for (const std::string& objectName : *related) {
                const ObjectData* object = store->GetObjectByName(objectName);
                // One unknown object ends the whole match, whichever item is being tried.
                if (!object) {
                    log.ReportAt(MessageRow::UnknownRelatedObject, rowNo, NoPlace,
                                 std::string("语句对象关联表中逻辑号{") + std::to_string(rowNo) + "}对应的关联对象{" +
                                     objectName + "}不存在！",
                                 {{"logicNo", GlobalCommonMethod->Format("%d", rowNo)}});
                    return -1;
                }
                const bool ofClass = std::find(classNames.begin(), classNames.end(), object->className) !=
                                     classNames.end();
                if (ofClass && std::find(matched.begin(), matched.end(), objectName) == matched.end()) {
                    matched.push_back(objectName);
                }
            }
            // For the classes A and B and the related objects x of A, y of B and z of C, x and y
            // are matched, and 2 equals 2. An item without classes matches nothing and so fits
            // too, whatever the related objects are.
            if (matched.size() != classNames.size()) {
                continue;
            }
        }
        // The loop goes on after a fit to find a second one. Two fitting items are an error, and
        // the order of the table does not decide between them.
        if (found >= 0) {
            log.ReportAt(MessageRow::AmbiguousMacro, token, "数据{" + text + "}存在多个宏数据与之匹配！",
                         {{"tokenValue", text}});
            return -1;
        }
        found = static_cast<int32_t>(i);
        matchedNames = std::move(matched);
    }
    return found;
}

bool MacroReplacer::TakesArgumentCount(const IToken& call, const std::string& name, std::size_t argumentCount) const
{
    std::vector<int32_t> counts;
    // The name must be in the table, since at() throws otherwise; MatchMacroData has looked it up
    // before the call.
    for (const MacroItem& item : macroTable.at(name)) {
        if (item.paramCount >= 0 && static_cast<std::size_t>(item.paramCount) == argumentCount) {
            return true;
        }
        if (item.paramCount >= 0 && std::find(counts.begin(), counts.end(), item.paramCount) == counts.end()) {
            counts.push_back(item.paramCount);
        }
    }
    // Sorted and without repeats for the message: items that take 3, 1 and 3 arguments give "1或3".
    // Negative counts are left out, and if there are no others the message says that the
    // paramCount is not valid.
    std::sort(counts.begin(), counts.end());
    std::string taken;
    for (const int32_t count : counts) {
        taken += (taken.empty() ? "" : "或") + std::to_string(count);
    }
    log.ReportAt(MessageRow::BadMacro, call,
                 "宏调用{" + call.GetText() + "}有" + std::to_string(argumentCount) + "个参数，宏{" + name +
                     (taken.empty() ? "}的paramCount不是有效的参数个数" : "}要" + taken + "个"),
                 {{"tokenValue", call.GetText()}});
    return false;
}

void MacroReplacer::ExpandToSubTable(const std::string& tableName, int32_t tableNo, const IToken& call,
                                     const std::vector<std::string>& values, const std::vector<std::string>& arguments,
                                     TokenLists& extraLists)
{
    const int32_t rowNo = call.GetRowNo();
    // The table is entered first; when its name is taken, no statement is generated.
    if (!store->AddStateMachineTable(tableName, tableNo)) {
        log.ReportAt(MessageRow::DuplicateStateMachineTable, rowNo, NoPlace,
                     GlobalCommonMethod->Format("宏替换语义分析器：状态机表{%s}已存在！", tableName.c_str()));
        return;
    }
    const Placeholders placeholders = MakePlaceholders(arguments);
    for (std::size_t i = 0; i < values.size(); ++i) {
        int32_t no = 0;
        if (!NextNumber(lastLogicNo, no, rowNo, true)) {
            return;
        }
        const std::string text = ValueText(values[i], placeholders);
        // A value that does not lex gets no record.
        std::optional<OwnedTokenList> tokens = LexValue(text, call, no);
        // The first value that fails ends the expansion; the statements made from the values
        // before it stay in the store and in `extraLists`.
        if (!tokens) {
            return;
        }
        for (IToken* token : *tokens) {
            if (token->GetText() == "返回") {
                token->SetText("1");
            }
        }
        bool hasFalseActions = false;
        // The search starts at the second token, so the symbol does not count when it opens the
        // statement.
        for (std::size_t k = 1; k < tokens->size(); ++k) {
            hasFalseActions = hasFalseActions || (*tokens)[k]->GetText() == OperatorSymbols::Otherwise;
        }
        // The statuses form a chain in the order of the values: three values give 1 to 2, 2 to 3
        // and 3 to 0.
        const int32_t status = static_cast<int32_t>(i) + 1;
        auto logic = std::make_unique<Logic>(no, tableNo, status, i + 1 == values.size() ? 0 : status + 1,
                                             hasFalseActions ? 0 : NoStatus, "", "");
        logic->SetTableName(tableName);
        logic->SetLogicDes(text);
        AddGeneratedLogic(std::move(logic));
        tokens->AppendTo(extraLists);
    }
}

void MacroReplacer::ExpandInPlace(const IToken& call, const std::vector<std::string>& values,
                                  const Placeholders& placeholders, std::size_t callIndex, PendingReplacements& pending,
                                  TokenLists& extraLists)
{
    // Replace has made sure that there is a first value. It keeps the logic number of the call,
    // because it takes the place of the statement that the user wrote.
    std::optional<OwnedTokenList> inPlace = LexValue(ValueText(values.front(), placeholders), call, call.GetLogicNo());
    if (!inPlace) {
        return;
    }
    // The replacement is only queued here: `call` is still read for the values below, and Replace
    // deletes it after the walk.
    pending.emplace_back(callIndex, std::move(*inPlace));
    // The first value is the statement itself: another statement of it would
    // run its actions twice.
    for (std::size_t e = 1; e < values.size(); ++e) {
        const std::string text = ValueText(values[e], placeholders);
        int32_t no = 0;
        if (!NextNumber(lastLogicNo, no, call.GetRowNo(), true)) {
            return;
        }
        std::optional<OwnedTokenList> tokens = LexValue(text, call, no);
        if (!tokens) {
            return;
        }
        // The later stages look every statement up by its number.
        auto logic = std::make_unique<Logic>(no, 0, ORLIX::RapidJsonHelper::lc_int_missing,
                                             ORLIX::RapidJsonHelper::lc_int_missing,
                                             ORLIX::RapidJsonHelper::lc_int_missing,
                                             ORLIX::RapidJsonHelper::lc_str_null, ORLIX::RapidJsonHelper::lc_str_null);
        logic->SetTableName(TableNames::Logic);
        logic->SetLogicDes(text);
        AddGeneratedLogic(std::move(logic));
        tokens->AppendTo(extraLists);
    }
}
