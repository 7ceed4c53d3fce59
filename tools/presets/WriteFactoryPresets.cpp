// wendrel-factory-presets FOLDER: writes the factory presets as preset files below FOLDER,
// through the plug-in's own patch writer, exactly as the plug-in would save them.
#include "plugin/PatchDocuments.h"
#include "plugin/PresetLibrary.h"
#include "plugin/ProgramBank.h"
#include "plugin/presets/FactoryPresets.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "Usage: wendrel-factory-presets FOLDER" << std::endl;
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    for (const auto& preset : factoryPresets())
    {
        ProgramBank bank;
        for (int i = 0; i < numHostParameters; ++i)
            bank.setValue (i, preset.values[(size_t) i]);

        const auto file = PresetLibrary::resolve (folder, factoryPresetPath (preset));
        if (! PresetLibrary::saveFile (PatchDocuments { bank }, file))
        {
            std::cerr << "wendrel-factory-presets: cannot write " << file.getFullPathName() << std::endl;
            return 1;
        }
    }

    std::cout << "Wrote " << factoryPresets().size() << " presets below " << folder.getFullPathName() << std::endl;
    return 0;
}
