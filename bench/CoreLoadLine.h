#pragma once

// The core prints a line on standard output while its objects are
// initialised, before main. The benchmarks keep standard output for their
// own results: that line goes to standard error, and main calls this first to
// have standard output back.
void RestoreStandardOutput();
