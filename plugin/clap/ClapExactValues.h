#pragma once

#include "plugin/ProgramBank.h"

#include <juce_core/juce_core.h>

#include <cstddef>

// The CLAP edition's state is the processor's own chunk followed by the exact value of every
// program's slots. The chunk keeps switches as on/off, the type and the note value as their
// bands and the knobs with five decimals, as every format writes it; a CLAP host expects a value
// it set to come back from a saved state as it was set, so the exact values travel beside it.
// Other formats read the chunk and ignore what follows it; a chunk without them (the VST3
// edition's) loads as before.
namespace ClapExactValues
{
    // Appends the stored values of every program and slot to a state chunk.
    void append (const ProgramBank& bank, juce::MemoryBlock& state);

    // After the chunk at the start of state has been loaded into the bank: each stored value that
    // the document wrote as an exact value would be written is replaced by that exact value.
    // A value the document says otherwise (a chunk edited since) stays as the document has it.
    // Answers whether state carried exact values.
    bool restore (ProgramBank& bank, const void* state, std::size_t size);
}
