/*
 * Builds a compile message either by table index or from a code the caller supplies. The index
 * factories differ only in the defaults they fill in: they all end in FromIndexAt, which lets Set
 * fill a new message. FromCode assigns the same fields itself and so bypasses the table lookup.
 */
#include "model/CompileMessage.h"

#include "model/MessageCodeTable.h"

CompileMessage CompileMessage::FromIndex(int index, const std::string& text, int level)
{
    return FromIndexAt(index, NoPlace, NoPlace, text, KeywordMap(), level);
}

CompileMessage CompileMessage::ErrorFromIndex(int index, const std::string& text, const KeywordMap& keywords)
{
    return FromIndexAt(index, NoPlace, NoPlace, text, keywords, 3);
}

CompileMessage CompileMessage::FromIndexAt(int index, int row, int pos, const std::string& text,
                                           const KeywordMap& keywords, int level)
{
    CompileMessage message;
    message.Set(index, row, pos, text, keywords, level);
    return message;
}

CompileMessage CompileMessage::FromCode(int code, int row, int pos, const std::string& text,
                                        const std::string& codeDesc, const KeywordMap& keywords, int level)
{
    CompileMessage message;
    message.level = level;
    message.info.msgCode = code;
    message.info.rowNo = row;
    message.info.pos = pos;
    message.info.text = text;
    message.info.codeDesc = codeDesc;
    message.info.keywords.items = keywords;
    return message;
}

void CompileMessage::Set(int index, int row, int pos, const std::string& text, const KeywordMap& keywords, int level)
{
    this->level = level;
    info.text = text;
    info.rowNo = row;
    info.pos = pos;
    info.keywords.items = keywords;
    // The bounds guard the table read: -1 and MessageCodeCount itself both take the other branch.
    if (index >= 0 && index < MessageCodeCount) {
        info.msgCode = MessageCodeTable[index].msgCode;
        info.codeDesc = MessageCodeTable[index].codeDesc;
    } else {
        // A message made by FromIndexAt is new, so its description stays empty here.
        info.msgCode = index;
    }
}
