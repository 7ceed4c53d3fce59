// Fuzz target: preset files. Users share preset folders and files arrive from anywhere; the
// reader must answer one of its load results for any content and never crash, and whatever
// it read, the values stay in range and the output finite (ProcessorSoundness.h).
#include "plugin/PatchXmlIO.h"
#include "tests/fuzz/ProcessorSoundness.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto* processor = &fuzzedProcessor();

    if (size > (1 << 20))
        return 0;

    // The same decoding as reading the file from disk.
    const auto text = juce::String::createStringFromData (data, (int) size);
    const auto document = PatchXmlIO::parse (text);

    if (document != nullptr)
        processor->presetDiffersFromCurrent (std::make_unique<juce::XmlElement> (*document));

    const int result =
        processor->loadPatchXml (document != nullptr ? std::make_unique<juce::XmlElement> (*document) : nullptr, true);

    if (result != 0 && result != 1 && result != 2 && result != 4)
        std::abort();

    if (document == nullptr && result != 0)
        std::abort();

    abortUnlessSound (*processor);
    return 0;
}
