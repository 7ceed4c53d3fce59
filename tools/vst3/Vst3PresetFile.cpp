#include "tools/vst3/Vst3PresetFile.h"

juce::MemoryBlock vst3PresetFile (const std::array<unsigned char, 16>& classId, const juce::MemoryBlock& componentState)
{
    // Little-endian throughout. The header: "VST3", format version 1, the class id as 32
    // hexadecimal digits (its bytes in order, as hosts print it on Linux), and where the
    // chunk list begins.
    constexpr juce::int64 headerSize = 4 + 4 + 32 + 8;
    juce::MemoryOutputStream out;
    out.write ("VST3", 4);
    out.writeInt (1);

    for (auto byte : classId)
        out << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();

    out.writeInt64 (headerSize + (juce::int64) componentState.getSize());
    out << componentState;

    // The chunk list: one entry, the component state ("Comp"), at its offset and size.
    out.write ("List", 4);
    out.writeInt (1);
    out.write ("Comp", 4);
    out.writeInt64 (headerSize);
    out.writeInt64 ((juce::int64) componentState.getSize());
    return out.getMemoryBlock();
}

juce::String vst3PresetFileName (const FactoryPreset& preset)
{
    const juce::String folder (preset.folder);
    return (folder.isEmpty() ? juce::String() : folder + " - ") + preset.name + ".vstpreset";
}
