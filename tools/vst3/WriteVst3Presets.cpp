// wendrel-vst3-presets VST3_MODULE FOLDER: writes the factory presets, from their table, as VST3
// preset files into FOLDER (emptied first), for the plug-in class the built module declares.
// Each file's component state is the preset's document, naming its path, so that a VST3 host
// loading it puts the preset into the current program's active slot, as the plug-in's own
// preset menu does.
#include "plugin/presets/FactoryPresetState.h"
#include "tools/vst3/Vst3Factory.h"
#include "tools/vst3/Vst3PresetFile.h"

#include <algorithm>
#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " VST3_MODULE FOLDER" << std::endl;
        return 2;
    }

    std::string error;
    const auto classes = readVst3Classes (argv[1], error);
    const auto audioModule = std::find_if (classes.begin(), classes.end(),
                                           [] (const Vst3ClassInfo& info) { return info.category == "Audio Module Class"; });

    if (audioModule == classes.end())
    {
        std::cerr << argv[1] << ": no audio module class " << error << std::endl;
        return 1;
    }

    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
    folder.deleteRecursively();

    if (! folder.createDirectory())
    {
        std::cerr << "cannot make " << folder.getFullPathName() << std::endl;
        return 1;
    }

    for (const auto& preset : factoryPresets())
    {
        const auto file = folder.getChildFile (vst3PresetFileName (preset));
        const auto data = vst3PresetFile (audioModule->classId, factoryPresetState (preset));

        if (! file.replaceWithData (data.getData(), data.getSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << std::endl;
            return 1;
        }
    }

    return 0;
}
