/*
 * Parses the rows of OperatorTable into operators owned by OperatorData, and derives from them a
 * lookup by first character and one regular expression that alternates the symbols. Find answers
 * exact matches through the lookup, while ContainsOperatorSymbol searches with the expression,
 * after a quick byte scan where that is enough. GetOperatorRegex and FindOperator go through one
 * shared object, built at load or earlier on first use.
 */
#include "model/OperatorData.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "RegexLimit.h"
#include "model/OperatorTable.h"
#include "model/SharedConstants.h"
#include "rapidjsonhelper/GbkEncoding.h"

OperatorData::OperatorData()
{
    std::puts("OperatorData");
    // The pattern is joined from `operators`, so the table must be filled first.
    BuildTable();
    BuildPattern();
}

OperatorData::~OperatorData()
{
    // `bySymbolStart` holds the same pointers without owning them, so they are deleted through
    // this list alone.
    for (COperator* op : operators) {
        delete op;
    }
}

const std::string& OperatorData::GetPattern()
{
    if (pattern.empty()) {
        BuildPattern();
    }
    return pattern;
}

const std::vector<COperator*>& OperatorData::GetOperators() const { return operators; }

bool OperatorData::HasSymbolStart(const std::string& text) const
{
    using Gbk = ORLIX::RapidJsonHelper::GbkEncoding;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // A trail byte can have the value of an ASCII symbol, so a valid pair is skipped whole. A
        // lead byte without its trail byte is above 0x7F, matches nothing and advances by one.
        if (Gbk::IsLeadByte(byte) && at + 1 < text.size() &&
            Gbk::IsTrailByte(static_cast<unsigned char>(text[at + 1]))) {
            ++at;  // a two-byte character: no symbol
        } else if (byte < bySymbolStart.size() && !bySymbolStart[byte].empty()) {
            return true;
        }
    }
    return false;
}

const COperator* OperatorData::Find(const std::string& symbol) const
{
    // The empty text must leave here, before symbol[0] is used as an index.
    if (symbol.empty() || symbol.size() > longestSymbol) {
        return nullptr;
    }
    // Without the cast, a GBK byte could be negative where char is signed and pass the range test
    // below.
    const auto first = static_cast<unsigned char>(symbol[0]);
    if (first >= bySymbolStart.size()) {
        return nullptr;
    }
    for (const COperator* op : bySymbolStart[first]) {
        if (op->GetName() == symbol) {
            return op;
        }
    }
    return nullptr;
}

const std::wregex& OperatorData::GetRegex()
{
    if (!operatorRegex) {
        operatorRegex = std::make_unique<std::wregex>(GlobalCommonMethod->StringToWString(GetPattern()));
    }
    return *operatorRegex;
}

void OperatorData::BuildTable()
{
    for (const char* row : OperatorTable) {
        COperator* op = ParseOperatorRow(GlobalCommonMethod->Split(row, " ", -1));
        // Find already works on the rows added so far, so the first row of a symbol wins and a
        // later duplicate is freed. A row that does not parse is skipped.
        if (op && Find(op->GetName())) {
            delete op;
        } else if (op) {
            const auto first = static_cast<unsigned char>(op->GetName()[0]);
            assert(first < bySymbolStart.size());
            operators.push_back(op);
            bySymbolStart[first].push_back(op);
            longestSymbol = std::max(longestSymbol, op->GetName().size());
        }
    }
}

void OperatorData::BuildPattern()
{
    static const char* const metacharacters[] = {"+", "$", "(", ")", "[", "|"};
    pattern.clear();
    for (std::size_t i = 0; i < operators.size(); ++i) {
        std::string symbol = operators[i]->GetName();
        for (const char* metacharacter : metacharacters) {
            // Each occurrence is escaped, so a symbol "||" becomes "\|\|" and matches literally
            // instead of splitting the alternation into empty branches.
            if (symbol.find(metacharacter) != std::string::npos) {
                symbol = GlobalCommonMethod->ReplaceAll(symbol, metacharacter, std::string("\\") + metacharacter);
                break;
            }
        }
        // Alternatives are tried from left to right, so row order counts when one symbol begins
        // another: with ">" ahead of ">=", the text ">=" would match just its first character.
        pattern += symbol;
        if (i + 1 < operators.size()) {
            pattern += "|";
        }
    }
    // GetRegex calls GetPattern, which calls this method again while the pattern is empty; the
    // first test stops that from recursing without end.
    if (!pattern.empty() && !operatorRegex) {
        GetRegex();
    }
}

COperator* ParseOperatorRow(const std::vector<std::string>& fields)
{
    if (fields.size() != 6) {
        return nullptr;
    }
    std::vector<std::string> trimmed = fields;
    for (std::string& field : trimmed) {
        GlobalCommonMethod->Trim(field);
    }
    auto number = [&trimmed](std::size_t index) { return std::atoi(trimmed[index].c_str()); };
    // The constructor takes the columns in the order 0, 5, 1, 3, 2, 4, and column 5 is itself a
    // list split at "|". A numeric column without a leading number counts as 0.
    return new COperator(trimmed[0], GlobalCommonMethod->Split(trimmed[5], "|", -1), static_cast<uint8_t>(number(1)),
                         static_cast<uint8_t>(number(3)), static_cast<int8_t>(number(2)), number(4) != 0);
}

OperatorData* GlobalOperatorDataObject()
{
    // The constructor must not call this function: re-entering the initialisation of a local
    // static is undefined.
    static OperatorData* const object = new OperatorData();
    return object;
}

namespace {

// The table is complete once the library is loaded; code that runs earlier
// (another file's initialiser) builds it on the spot instead.
[[maybe_unused]] const bool operatorDataBuiltAtLoad = (GlobalOperatorDataObject(), true);

}  // namespace

const std::wregex& GetOperatorRegex() { return GlobalOperatorData->GetRegex(); }

const COperator* FindOperator(const std::string& symbol) { return GlobalOperatorData->Find(symbol); }

bool IsRelationalOperator(const std::string& text)
{
    using namespace OperatorSymbols;
    for (const char* symbol : {Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual}) {
        if (text == symbol) {
            return true;
        }
    }
    return false;
}

// The quick scan applies just to the table's own expression, recognised by its address; an equal
// copy takes the full search and gets the same answer.
bool ContainsOperatorSymbol(const std::string& text, const std::wregex& operatorRegex)
{
    // The table's own expression is an alternation of the symbols: without
    // a character that begins one it cannot match, and the wide text, no
    // longer than the narrow one, would not be too long to search.
    if (&operatorRegex == &GetOperatorRegex() && !IsRegexInputTooLong(text.size()) &&
        !GlobalOperatorData->HasSymbolStart(text)) {
        return false;
    }
    const std::wstring wide = GlobalCommonMethod->StringToWString(text);
    // Tested again on the wide length, since a two-byte character shrinks to one unit: a text too
    // long in bytes may still be short enough to search.
    if (IsRegexInputTooLong(wide.size())) {
        return true;
    }
    return std::regex_search(wide, operatorRegex);
}

IOperatorData* getGlobalOperatorData() { return GlobalOperatorData.get(); }
