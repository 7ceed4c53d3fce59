// Runs a fuzz target over every file of a corpus folder once: the saved tricky cases, as a
// plain test in every build.
#include <juce_core/juce_core.h>

#include <iostream>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " CORPUS-FOLDER" << std::endl;
        return 2;
    }

    int count = 0;

    for (const auto& file : juce::File (argv[1]).findChildFiles (juce::File::findFiles, false))
    {
        juce::MemoryBlock content;
        file.loadFileAsData (content);
        LLVMFuzzerTestOneInput (static_cast<const uint8_t*> (content.getData()), content.getSize());
        ++count;
    }

    std::cout << count << " passed, 0 failed" << std::endl;
    return count > 0 ? 0 : 1;
}
