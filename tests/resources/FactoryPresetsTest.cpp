// The preset files shipped in resources/presets: what the installer copies into the user's
// preset folder and what the editor's display and arrows then step through.
#include "plugin/presets/FactoryPresets.h"
#include "plugin/PatchDocuments.h"
#include "plugin/PatchXmlIO.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
    const juce::File shippedFolder { WENDREL_FACTORY_PRESET_DIR };

    // Reads a preset file into a fresh bank the way the plug-in loads one.
    struct LoadedPreset
    {
        PatchLoad result = PatchLoad::notRecognised;
        std::map<int, float> values; // every value the file handed over, by parameter index
    };

    LoadedPreset load (const juce::File& file)
    {
        LoadedPreset loaded;
        const auto document = PatchXmlIO::parseFile (file);
        if (document == nullptr)
            return loaded;

        ProgramBank bank;
        PatchDocuments documents { bank };
        loaded.result =
            documents.readPresetFile (document.get(), [&loaded] (int index, float value) { loaded.values[index] = value; });
        return loaded;
    }

    TEST (FactoryPresets, EveryShippedFileLoadsAsThisProductsPresetWithEveryValueInRange)
    {
        const auto files = PresetLibrary::enumerate (shippedFolder);
        ASSERT_GE (files.size(), 20);

        for (const auto& file : files)
        {
            SCOPED_TRACE (file.getFullPathName().toStdString());
            const auto loaded = load (file);
            EXPECT_EQ (loaded.result, PatchLoad::loaded); // not another product's, not newer
            EXPECT_EQ (loaded.values.size(), (size_t) numHostParameters);
            for (const auto& [index, value] : loaded.values)
            {
                EXPECT_GE (value, 0.0f) << parameterTable[(size_t) index].identifier;
                EXPECT_LE (value, 1.0f) << parameterTable[(size_t) index].identifier;
            }
        }
    }

    // The files are the table's output: one file per entry, holding the entry's values as the
    // patch format stores them, and nothing else in the folder.
    TEST (FactoryPresets, TheShippedFilesAreTheTablesAndNothingElse)
    {
        std::set<juce::String> tablePaths;
        for (const auto& preset : factoryPresets())
        {
            const auto path = factoryPresetPath (preset);
            SCOPED_TRACE (path.toStdString());
            tablePaths.insert (path);

            const auto loaded = load (PresetLibrary::resolve (shippedFolder, path));
            ASSERT_EQ (loaded.result, PatchLoad::loaded);
            for (const auto& [index, value] : loaded.values)
                EXPECT_NEAR (value, preset.values[(size_t) index], 1.0e-5f) << parameterTable[(size_t) index].identifier;
        }

        std::set<juce::String> shippedPaths;
        for (const auto& file : PresetLibrary::enumerate (shippedFolder))
            shippedPaths.insert (PresetLibrary::pathFor (shippedFolder, file));
        EXPECT_EQ (shippedPaths, tablePaths);
    }

    TEST (FactoryPresets, NamesAreUniqueWithinTheirFolderEvenWhereCaseIsIgnored)
    {
        std::map<juce::String, int> seen;
        for (const auto& file : PresetLibrary::enumerate (shippedFolder))
            ++seen[file.getFullPathName().toLowerCase()];

        for (const auto& [path, count] : seen)
            EXPECT_EQ (count, 1) << path;
    }

    TEST (FactoryPresets, InitAtTheTopHoldsTheDefaults)
    {
        const auto init = PresetLibrary::resolve (shippedFolder, PresetPaths::defaultPresetPath);
        ASSERT_TRUE (init.existsAsFile());

        const auto loaded = load (init);
        ASSERT_EQ (loaded.values.size(), (size_t) numHostParameters);
        for (const auto& [index, value] : loaded.values)
            EXPECT_FLOAT_EQ (value, parameterTable[(size_t) index].defaultValue) << parameterTable[(size_t) index].identifier;

        ProgramBank fresh; // and a fresh instance sees no difference from it
        EXPECT_FALSE (PatchDocuments { fresh }.presetDiffersFromCurrent (PatchXmlIO::parseFile (init).get()));
    }
}
