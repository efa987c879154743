#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "model/ILanguageDebug.h"

class IData;
class IToken;

// What a run of steps does when a step leaves an error in the log: stop
// there, or go on with the next step all the same.
enum class AfterError { Stop, GoOn };

// One step of a run (StageLog::RunSteps).
struct Step {
    std::function<void()> run;
    AfterError afterError = AfterError::Stop;
};

// The one road of the core's reports into the message log of a compile:
// the store's checks, the compiler's stages, the file makers and the driver
// report through it, naming the message row and the place (a token's, one
// given, or NoPlace). It may be made without a log; its reports are dropped
// then, and it sees no error.
class StageLog {
public:
    using KeywordMap = ILanguageDebug::KeywordMap;

    // The store's log; none without a store.
    explicit StageLog(IData* store);
    explicit StageLog(ILanguageDebug* log);

    // The log, or null when there is none.
    ILanguageDebug* Get() const { return log; }
    bool HasError() const;

    // At no place.
    void Report(int messageRow, const std::string& text, const KeywordMap& keywords = {}, int level = ErrorLevel) const;
    // At the token's statement row and character position.
    void ReportAt(int messageRow, const IToken& token, const std::string& text, const KeywordMap& keywords = {},
                  int level = ErrorLevel) const;
    // At the row and position given.
    void ReportAt(int messageRow, int32_t rowNo, int32_t pos, const std::string& text, const KeywordMap& keywords = {},
                  int level = ErrorLevel) const;
    // A message of no message row (code -1), at no place.
    void ReportText(const std::string& text, int level) const;

    // Message 10000 for a state that our own earlier stages exclude, found
    // inside `where` (InternalErrorMessage): at no place, at the token's
    // place, or at the row and position given.
    void Internal(const std::string& where = "", const std::string& detail = "") const;
    void InternalAt(const IToken& token, const std::string& where, const std::string& detail = "") const;
    void InternalAt(int32_t rowNo, int32_t pos, const std::string& where = "", const std::string& detail = "") const;
    // Runs `body`; whatever it throws becomes the internal error of `where`.
    // False after a throw. Nothing is made before the body runs, so that
    // even exhausted memory is caught here.
    template <typename Body>
    bool Guard(const char* where, Body&& body) const
    {
        try {
            body();
            return true;
        } catch (...) {
            Internal(where);
            return false;
        }
    }

    // Runs the steps in order up to the first after which the log holds an
    // error, unless that step goes on after an error. True when the log
    // holds no error at the end.
    bool RunSteps(std::initializer_list<Step> steps) const;

private:
    ILanguageDebug* log;
};
