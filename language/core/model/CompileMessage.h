#pragma once

#include <cstdint>
#include <string>

#include "model/CompileMessageInfo.h"
#include "model/ILanguageDebug.h"

// A level and one message, as handed to LanguageDebug::AddMessage. Built by
// message index (code and description from the message-code table) or by an
// explicit code.
struct CompileMessage {
    using KeywordMap = ILanguageDebug::KeywordMap;

    int32_t level = 0;
    CompileMessageInfo info;

    static CompileMessage FromIndex(int index, const std::string& text, int level);
    static CompileMessage ErrorFromIndex(int index, const std::string& text, const KeywordMap& keywords);
    static CompileMessage FromIndexAt(int index, int row, int pos, const std::string& text, const KeywordMap& keywords,
                                      int level);
    // Code and description as given; the table is not consulted.
    static CompileMessage FromCode(int code, int row, int pos, const std::string& text, const std::string& codeDesc,
                                   const KeywordMap& keywords, int level);

    // Fills this message; an index outside 0 to 180 becomes the code, with the
    // description left as it was.
    void Set(int index, int row, int pos, const std::string& text, const KeywordMap& keywords, int level);
};
