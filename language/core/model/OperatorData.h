#pragma once

#include <array>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Export.h"
#include "model/COperator.h"
#include "model/GlobalServices.h"
#include "model/IOperatorData.h"

// The operator table, built from the sixteen operator rows. Vantor holds one,
// GlobalOperatorData, built while the library loads and read-only afterwards.
class OperatorData final : public IOperatorData {
public:
    // Writes the line "OperatorData", then builds the table, the pattern and
    // its regular expression.
    OperatorData();
    ~OperatorData();

    OperatorData(const OperatorData&) = delete;
    OperatorData& operator=(const OperatorData&) = delete;

    const std::string& GetPattern() override;
    // The operators in row order.
    const std::vector<COperator*>& GetOperators() const;
    // The first operator whose symbol is exactly the text, or null.
    const COperator* Find(const std::string& symbol) const;
    // The pattern compiled as a wide regular expression. Wide, because a
    // symbol such as "@" is also the trail byte of GBK characters (園 is
    // 88 40): match it against text converted with StringToWString.
    const std::wregex& GetRegex();
    // Whether a character of the GBK text is the first character of a
    // symbol. When none is, the regular expression cannot match the text.
    bool HasSymbolStart(const std::string& text) const;

private:
    void BuildTable();
    void BuildPattern();

    std::vector<COperator*> operators;
    // The operators in row order by the first character of their symbol,
    // which is ASCII: Find compares a text with one or two symbols at most.
    std::array<std::vector<const COperator*>, 0x80> bySymbolStart;
    std::size_t longestSymbol = 0;
    std::unique_ptr<std::wregex> operatorRegex;
    std::string pattern;
};

// The operator of one row split at blanks; null unless there are exactly six
// fields. The caller owns the result.
COperator* ParseOperatorRow(const std::vector<std::string>& fields);

// Built once on first use and never freed, so it is safe from any initialiser
// of any file; the library touches it while loading.
OperatorData* GlobalOperatorDataObject();
inline constexpr GlobalService<OperatorData, &GlobalOperatorDataObject> GlobalOperatorData{};

const std::wregex& GetOperatorRegex();

// The first operator whose symbol is exactly the text (aliases do not count),
// or null.
const COperator* FindOperator(const std::string& symbol);

// The text is one of "==", "!=", ">", "<", ">=", "<=".
bool IsRelationalOperator(const std::string& text);

// Whether `operatorRegex`, the operator regular expression unless another is
// given, matches anywhere in the text, searched character by character. A
// text too long to search counts as containing a symbol.
bool ContainsOperatorSymbol(const std::string& text, const std::wregex& operatorRegex = GetOperatorRegex());

// GlobalOperatorData; the caller does not own it.
RULE_EXPORT IOperatorData* getGlobalOperatorData();
