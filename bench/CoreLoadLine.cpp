#include "CoreLoadLine.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Made before every object of the default priority, the core's among them.
struct StandardOutputToError {
    StandardOutputToError()
    {
        saved = ::dup(STDOUT_FILENO);
        if (saved >= 0)
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    int saved = -1;
};

__attribute__((init_priority(101))) StandardOutputToError redirection;

}  // namespace

void RestoreStandardOutput()
{
    std::fflush(stdout);
    if (redirection.saved >= 0) {
        ::dup2(redirection.saved, STDOUT_FILENO);
        ::close(redirection.saved);
        redirection.saved = -1;
    }
}
