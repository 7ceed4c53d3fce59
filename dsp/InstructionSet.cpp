/*
 * Detects the processor's instruction set once, and keeps the set in use in an atomic that
 * restriction moves up or down, never above the detected one.
 */
#include "dsp/InstructionSet.h"

#include <algorithm>
#include <atomic>

namespace
{
    InstructionSet detect() noexcept
    {
#if defined(__x86_64__)
        // libgcc reports AVX only when the operating system also saves the AVX registers.
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx") ? InstructionSet::avx : InstructionSet::baseline;
#else
        return InstructionSet::baseline;
#endif
    }

    const InstructionSet available = detect();
    std::atomic<InstructionSet> active { available };
}

InstructionSet availableInstructionSet() noexcept { return available; }

InstructionSet activeInstructionSet() noexcept { return active.load (std::memory_order_relaxed); }

void restrictInstructionSet (InstructionSet highest) noexcept
{
    // The enumerators compare in declaration order, baseline below avx, so min (avx, baseline)
    // gives baseline.
    active.store (std::min (highest, available), std::memory_order_relaxed);
}
