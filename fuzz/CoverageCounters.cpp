// Edge coverage for libFuzzer from code built by g++.
//
// g++ offers only -fsanitize-coverage=trace-pc (one call per basic block) and
// trace-cmp; libFuzzer takes the comparison hooks as they are but reads its
// coverage from inline 8-bit counters. This hook turns every block entry into
// a counter: the block is hashed from its address and combined with the
// previous block of the thread, so the counters stand for edges. The library
// archive carries a stub of the same hook; the build weakens that one.

#include <cstddef>
#include <cstdint>

extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* begin, uint8_t* end);

namespace {

constexpr std::size_t SlotCount = std::size_t{1} << 18;

uint8_t counters[SlotCount];
thread_local uintptr_t previousBlock;

struct CounterRegistration {
    CounterRegistration() { __sanitizer_cov_8bit_counters_init(counters, counters + SlotCount); }
} registration;

}  // namespace

extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_pc()
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    const uintptr_t block = ((address ^ (address >> 17)) * uintptr_t{0x9E3779B97F4A7C15}) >> 46;
    ++counters[(block ^ previousBlock) & (SlotCount - 1)];
    previousBlock = block >> 1;
}

// g++ also reports comparisons of floating-point values, which libFuzzer has
// no hooks for; they add nothing to its coverage.
extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_cmpd(double, double) {}
