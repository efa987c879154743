#pragma once

#include <cstdint>
#include <string>

#include "model/ILanguageDebug.h"

class IData;
class IToken;

// The message log as a compiler stage reaches it through its store: the one
// entry for the stage's reports, which names the message row and the place,
// a token's or one given. A stage may run without a store or log; its reports
// are dropped then and it sees no error.
class StageLog {
public:
    explicit StageLog(IData* store);

    // The log, or null when there is none.
    ILanguageDebug* Get() const;
    bool HasError() const;
    // At the token's statement row and character position.
    void ReportAt(int messageRow, const IToken& token, const std::string& text,
                  const ILanguageDebug::KeywordMap& keywords = {}, int level = ErrorLevel) const;
    // At the row and position given; -1 for none.
    void ReportAt(int messageRow, int32_t rowNo, int32_t pos, const std::string& text,
                  const ILanguageDebug::KeywordMap& keywords = {}, int level = ErrorLevel) const;

private:
    IData* store;
};
