// Fuzz target: host state chunks. A host hands setStateInformation whatever its project file
// holds; anything that is not our document must leave the processor exactly as it was, and
// nothing may crash, and whatever it read, the values stay in range and the output finite
// (ProcessorSoundness.h). The first byte picks the input's form: odd, the rest is the chunk as the
// host would pass it; even, the rest is XML text wrapped as a chunk (to reach the reader).
#include "plugin/PatchXmlIO.h"
#include "tests/fuzz/ProcessorSoundness.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto* processor = &fuzzedProcessor(); // kept, as a host keeps its instance

    if (size == 0 || size > (1 << 20))
        return 0;

    juce::MemoryBlock chunk;

    if ((data[0] & 1) != 0)
    {
        chunk.append (data + 1, size - 1);
    }
    else
    {
        const juce::uint32 header[] = { 0x21324356, (juce::uint32) (size - 1) };
        chunk.append (header, sizeof (header));
        chunk.append (data + 1, size - 1);
        chunk.append ("", 1);
    }

    const bool isDocument = PatchXmlIO::parseStateChunk (chunk.getData(), (int) chunk.getSize()) != nullptr;

    juce::MemoryBlock before, after;
    processor->getStateInformation (before);
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
    processor->setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
    processor->getStateInformation (after);

    if (! isDocument && before != after)
        std::abort(); // a chunk that is not a document changed the processor

    // Whatever was read, the processor still answers its host.
    for (int i = 0; i < processor->getNumPrograms(); ++i)
        processor->getProgramName (i);
    for (int i = 0; i < processor->getNumParameters(); ++i)
        processor->getParameterText (i);

    abortUnlessSound (*processor);
    return 0;
}
