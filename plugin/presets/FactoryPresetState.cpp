/*
 * Copies the preset's values into a temporary ProgramBank, builds the patch document from it, and
 * sets the path before writing the chunk, which would otherwise lack it.
 */
#include "plugin/presets/FactoryPresetState.h"

#include "plugin/PatchDocuments.h"
#include "plugin/PatchXmlIO.h"
#include "plugin/ProgramBank.h"

juce::MemoryBlock factoryPresetState (const FactoryPreset& preset)
{
    ProgramBank bank;
    for (int i = 0; i < numHostParameters; ++i)
        bank.setValue (i, preset.values[(size_t) i]);

    auto document = PatchDocuments { bank }.createPatchXml (true);
    PatchDocuments::setPresetPath (*document, factoryPresetPath (preset));
    juce::MemoryBlock chunk;
    PatchXmlIO::writeStateChunk (*document, chunk);
    return chunk;
}
