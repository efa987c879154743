// Edge coverage for libFuzzer from code built by g++.
//
// g++ offers only -fsanitize-coverage=trace-pc (one call per basic block) and
// trace-cmp; libFuzzer takes the comparison hooks as they are but reads its
// coverage from inline 8-bit counters. This hook turns every block entry into
// a counter: the block is hashed from its offset in its module (load
// addresses differ from one process to the next, and libFuzzer compares
// coverage across processes in its fork and merge modes) and combined with
// the previous block of the thread, so the counters stand for edges. The
// library archive carries a stub of the same hook; the build weakens that one.

#include <link.h>

#include <cstddef>
#include <cstdint>

extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* begin, uint8_t* end);

namespace {

constexpr std::size_t SlotCount = std::size_t{1} << 18;

uint8_t counters[SlotCount];
thread_local uintptr_t previousBlock;

// Executable segments of the loaded modules, each with its base address and
// a number for its module that does not depend on the order of loading.
struct Segment {
    uintptr_t begin;
    uintptr_t end;
    uintptr_t base;
    uintptr_t module;
};
constexpr std::size_t MaxSegments = 256;
Segment segments[MaxSegments];
std::size_t segmentCount;
thread_local std::size_t lastSegment;

uintptr_t NameHash(const char* name)
{
    uint64_t hash = 0xcbf29ce484222325;
    for (; *name != '\0'; ++name)
        hash = (hash ^ static_cast<unsigned char>(*name)) * 0x100000001b3;
    return static_cast<uintptr_t>(hash);
}

int AddSegments(dl_phdr_info* info, std::size_t, void*)
{
    const uintptr_t module = NameHash(info->dlpi_name);
    for (int i = 0; i < info->dlpi_phnum && segmentCount < MaxSegments; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD && (header.p_flags & PF_X)) {
            const uintptr_t begin = info->dlpi_addr + header.p_vaddr;
            segments[segmentCount++] = {begin, begin + header.p_memsz, info->dlpi_addr, module};
        }
    }
    return 0;
}

// Reads the segments of every module loaded now. The programs run their
// inputs on one thread, so the table changes under no reader.
void FindSegments()
{
    segmentCount = 0;
    lastSegment = 0;
    dl_iterate_phdr(AddSegments, nullptr);
}

struct CounterRegistration {
    CounterRegistration()
    {
        FindSegments();
        __sanitizer_cov_8bit_counters_init(counters, counters + SlotCount);
    }
} registration;

const Segment* SegmentOf(uintptr_t address)
{
    if (lastSegment < segmentCount && address >= segments[lastSegment].begin && address < segments[lastSegment].end)
        return &segments[lastSegment];
    for (std::size_t i = 0; i < segmentCount; ++i) {
        if (address >= segments[i].begin && address < segments[i].end) {
            lastSegment = i;
            return &segments[i];
        }
    }
    return nullptr;
}

// The block's address as the same number in every process: its module's
// number and its offset there. A block of a module loaded since the last
// look (the plug-in) has the segments read again.
uintptr_t StableAddress(uintptr_t address)
{
    const Segment* segment = SegmentOf(address);
    if (segment == nullptr) {
        FindSegments();
        segment = SegmentOf(address);
        if (segment == nullptr)
            return address;
    }
    return (address - segment->base) ^ (segment->module << 40);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_pc()
{
    const uintptr_t address = StableAddress(reinterpret_cast<uintptr_t>(__builtin_return_address(0)));
    const uintptr_t block = ((address ^ (address >> 17)) * uintptr_t{0x9E3779B97F4A7C15}) >> 46;
    ++counters[(block ^ previousBlock) & (SlotCount - 1)];
    previousBlock = block >> 1;
}

// g++ also reports comparisons of floating-point values, which libFuzzer has
// no hooks for; they add nothing to its coverage.
extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_cmpd(double, double) {}
