#pragma once

// Which instructions the sample loops use: the baseline every processor of the architecture has
// (SSE2 on x86-64, NEON on AArch64), or, on x86-64, AVX where the processor and the operating
// system offer it. Both run the same IEEE operations in the same order (no fused multiply-add:
// AVX alone has none), so they give the same bits; AVX's three-operand forms and loads that
// broadcast only need fewer instructions for them.
enum class InstructionSet
{
    baseline,
    avx
};

// What this processor offers, detected once when the library loads.
InstructionSet availableInstructionSet() noexcept;

// What the loops use now: the available set unless restricted. Read once per block.
InstructionSet activeInstructionSet() noexcept;

// Holds the loops to at most the given set, process-wide (for comparisons and tests); asking
// for more than is available gives what is available.
void restrictInstructionSet (InstructionSet highest) noexcept;
