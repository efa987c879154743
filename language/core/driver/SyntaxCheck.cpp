/*
 * Passes one statement to SyntaxCheckStatement and copies the message it leaves on an error into a
 * new char array for the host.
 */
#include "driver/SyntaxCheck.h"

#include <cstring>
#include <new>
#include <string>

#include "driver/FrontEnd.h"

char* SyntaxCheck(const char* text)
{
    try {
        std::string message;
        if (SyntaxCheckStatement(text ? text : "", message)) {
            return nullptr;
        }
        // Released with delete[] by ReleaseMemory.
        char* buffer = new (std::nothrow) char[message.size() + 1];
        if (buffer) {
            // The one byte beyond size() is the NUL that ends c_str().
            std::memcpy(buffer, message.c_str(), message.size() + 1);
        }
        return buffer;
    } catch (...) {
        return nullptr;
    }
}
