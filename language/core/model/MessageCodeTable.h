#pragma once

#include <cstdint>

// One row of the message-code table: the code a message carries and its
// description (GBK).
struct MessageCode {
    int32_t msgCode;
    const char* codeDesc;
};

constexpr int MessageCodeCount = 180;

// The row of code 10000, a fault of the compiler itself.
constexpr int InternalErrorIndex = 179;

// Indexed by the message index of the report operations. Indexes 131 and 132
// share code 5452.
extern const MessageCode MessageCodeTable[MessageCodeCount];

