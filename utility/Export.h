#pragma once

// Marks the plain C entry points that the three libraries offer to hosts and
// to each other; everything else is built with hidden visibility.
#define RULE_EXPORT extern "C" __attribute__((visibility("default")))
