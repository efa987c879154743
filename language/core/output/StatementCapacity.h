#pragma once

#include <cstddef>
#include <cstdint>

class Data;
class ILanguageDebug;

// How much of a project a file can take. The binary state-machine and
// event-execution files number their logic records in 16-bit indexes: a
// statement takes one action record (in a state-machine file a statement
// with a state), one with a false action two, so the actions of a file are
// bounded. The micro-kernel file counts its statements in one byte. The
// JSON flavours set no bound.
struct StatementCapacity {
    const char* file;  // the file's name in the message
    std::size_t limit;  // 0: no bound
    const char* counted;  // what the limit counts, after the number
    const char* measure;  // the measure word after a count
};

StatementCapacity StatementCapacityOf(int32_t vmFileType);

// Message 5685 naming the file, its limit and the count when the count
// passes the limit of the file type; false then. A count that later stages
// may still raise is written as the least the project has.
bool CheckStatementCapacity(ILanguageDebug& log, int32_t vmFileType, std::size_t count, bool atLeast = false);

// The check before the front end, and again once the macros have added their
// statements, on what the project holds then:
// every statement whose text is more than blanks and terminators becomes at
// least one statement of the file (macros and the plug-in only add), in a
// state-machine file every such statement with a state. No check for a
// project that makes no file (compiler file version "2.0").
bool CheckLoadedStatementCapacity(Data& data);
