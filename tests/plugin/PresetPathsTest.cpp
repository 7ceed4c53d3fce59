/*
 * Pins down how stored preset paths turn into files and display names. The tests compare paths and
 * strings only and create no file or folder. A refused path comes back as a default juce::File, so
 * callers can tell it from a file inside the preset folder.
 */
#include "plugin/PresetPaths.h"

#include <gtest/gtest.h>

namespace
{
    TEST (PresetPaths, FolderIsBelowTheDocumentsFolder)
    {
        const juce::File documents ("/tmp/docs");
        EXPECT_EQ (PresetPaths::presetFolder (documents).getFullPathName(), "/tmp/docs/Sorvan/Presets/WendrelQT2090");
    }

    TEST (PresetPaths, StoredBackslashPathsMapToNativeFiles)
    {
        const juce::File folder ("/tmp/presets");
        EXPECT_EQ (PresetPaths::resolve (folder, "Init.wqtp").getFullPathName(), "/tmp/presets/Init.wqtp");
        EXPECT_EQ (PresetPaths::resolve (folder, "Modulation\\Slow.wqtp").getFullPathName(), "/tmp/presets/Modulation/Slow.wqtp");
        EXPECT_EQ (PresetPaths::resolve (folder, "A\\B\\C.wqtp").getFullPathName(), "/tmp/presets/A/B/C.wqtp");
        EXPECT_EQ (PresetPaths::resolve (folder, "Sub/Name.wqtp").getFullPathName(), "/tmp/presets/Sub/Name.wqtp");
        // Two dots inside a name are not a step to the parent, so only a whole ".." component may
        // be refused.
        EXPECT_EQ (PresetPaths::resolve (folder, "Odd..name.wqtp").getFullPathName(), "/tmp/presets/Odd..name.wqtp");
    }

    TEST (PresetPaths, PathsLeavingTheFolderAreRefused)
    {
        const juce::File folder ("/tmp/presets");

        // The second path enters Sub and climbs two levels, which ends one above the folder.
        for (const char* path : { "..\\x.wqtp", "Sub\\..\\..\\x.wqtp", "../x.wqtp", "\\etc\\passwd", "/etc/passwd",
                                  "C:\\Windows\\x.wqtp", "~/x.wqtp", "" })
            EXPECT_EQ (PresetPaths::resolve (folder, path), juce::File()) << path;
    }

    TEST (PresetPaths, NameIsTheLastComponentWithoutExtension)
    {
        EXPECT_EQ (PresetPaths::presetName ("Init.wqtp"), "Init");
        EXPECT_EQ (PresetPaths::presetName ("Modulation\\Slow.wqtp"), "Slow");
        // Only the last extension is dropped, so an earlier dot stays part of the name.
        EXPECT_EQ (PresetPaths::presetName ("A/B/Deep.Space.wqtp"), "Deep.Space");
        EXPECT_EQ (PresetPaths::presetName ("NoExtension"), "NoExtension");
    }
}
