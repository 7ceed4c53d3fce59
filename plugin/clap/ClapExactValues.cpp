/*
 * Writes every stored value as a raw float behind a state chunk and reads them back after that
 * chunk has been loaded. Both directions walk programs, slots and parameters in the same order, as
 * the data carries no indices. A marker and a value count guard the block, so a different layout
 * is refused whole.
 */
#include "plugin/clap/ClapExactValues.h"

#include "plugin/PatchValues.h"

#include <cmath>
#include <cstring>

namespace ClapExactValues
{
    namespace
    {
        constexpr juce::uint32 magic = 0x56545157; // "WQTV", little-endian
        constexpr int valuesPerProgram = ProgramRecord::numSlots * numHostParameters;
        constexpr juce::uint32 valueCount = (juce::uint32) (ProgramBank::numPrograms * valuesPerProgram);
        // Two four-byte integers, marker and count, then four bytes per value.
        constexpr std::size_t appendixSize = 8 + 4 * (std::size_t) valueCount;

        // Where the chunk ends (header, text, terminating zero), or 0 when it is no chunk.
        std::size_t chunkSize (const void* state, std::size_t size)
        {
            if (state == nullptr || size < 8)
                return 0;

            const auto length = (std::size_t) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (state, 4));
            // Comparing with size - 8 avoids a sum that could overflow. The terminating zero may
            // still lie past the end: size 108 and length 100 give 109, which restore's own size
            // test rejects.
            return length <= size - 8 ? 8 + length + 1 : 0;
        }
    }

    void append (const ProgramBank& bank, juce::MemoryBlock& state)
    {
        juce::MemoryOutputStream out (state, true);
        out.writeInt ((int) magic);
        out.writeInt ((int) valueCount);

        for (int program = 0; program < ProgramBank::numPrograms; ++program)
            for (const auto& slot : bank.program (program).values)
                for (const auto& value : slot)
                    out.writeFloat (value.load());
    }

    bool restore (ProgramBank& bank, const void* state, std::size_t size)
    {
        const auto start = chunkSize (state, size);

        if (start == 0 || size < start + appendixSize)
            return false;

        const auto* bytes = static_cast<const char*> (state) + start;

        if (juce::ByteOrder::littleEndianInt (bytes) != magic || juce::ByteOrder::littleEndianInt (bytes + 4) != valueCount)
            return false;

        bytes += 8;

        // The pointer advances even when a value is turned down, so later values stay aligned.
        for (int program = 0; program < ProgramBank::numPrograms; ++program)
            for (auto& slot : bank.program (program).values)
                for (int index = 0; index < numHostParameters; ++index, bytes += 4)
                {
                    float exact;
                    const auto bits = juce::ByteOrder::littleEndianInt (bytes);
                    std::memcpy (&exact, &bits, sizeof (exact));
                    auto& stored = slot[(size_t) index];

                    // With five decimals, a stored 0.33333 gives way to an exact 0.333333, as both
                    // write the same text; a stored 0.5 would stay.
                    if (std::isfinite (exact) && exact >= 0.0f && exact <= 1.0f
                        && PatchValues::toText (index, exact) == PatchValues::toText (index, stored.load()))
                        stored = exact;
                }

        return true;
    }
}
