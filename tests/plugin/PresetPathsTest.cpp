/*
 * Checks how stored preset paths become files and names, by comparing results as text, with no
 * preset files written. Expected paths are built with the system's own separator, so the same
 * cases hold on every platform.
 */
#include "plugin/PresetPaths.h"

#include <gtest/gtest.h>

namespace
{
    // A folder of this system, and the native form of a path below it ('/' between components).
    const juce::File someFolder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("presets");

    // Builds the expected path by joining text and not with getChildFile, so that JUCE's own
    // handling of ".." and separators has no part in the expectation.
    juce::String nativeBelow (const juce::File& folder, const char* path)
    {
        return folder.getFullPathName() + juce::File::getSeparatorString()
            + juce::String (path).replaceCharacter ('/', juce::File::getSeparatorChar());
    }

    TEST (PresetPaths, FolderIsBelowTheDocumentsFolder)
    {
        EXPECT_EQ (PresetPaths::presetFolder (someFolder).getFullPathName(),
                   nativeBelow (someFolder, "Sorvan/Presets/WendrelQT2090"));
    }

    TEST (PresetPaths, StoredBackslashPathsMapToNativeFiles)
    {
        const auto& folder = someFolder;
        EXPECT_EQ (PresetPaths::resolve (folder, "Init.wqtp").getFullPathName(), nativeBelow (folder, "Init.wqtp"));
        EXPECT_EQ (PresetPaths::resolve (folder, "Modulation\\Slow.wqtp").getFullPathName(),
                   nativeBelow (folder, "Modulation/Slow.wqtp"));
        EXPECT_EQ (PresetPaths::resolve (folder, "A\\B\\C.wqtp").getFullPathName(), nativeBelow (folder, "A/B/C.wqtp"));
        EXPECT_EQ (PresetPaths::resolve (folder, "Sub/Name.wqtp").getFullPathName(), nativeBelow (folder, "Sub/Name.wqtp"));
        // Two dots inside a name are no step upwards, so a plain search for ".." would refuse this
        // valid file.
        EXPECT_EQ (PresetPaths::resolve (folder, "Odd..name.wqtp").getFullPathName(), nativeBelow (folder, "Odd..name.wqtp"));
    }

    TEST (PresetPaths, PathsLeavingTheFolderAreRefused)
    {
        const auto& folder = someFolder;

        // A refused path gives the empty juce::File, never a file clipped to the folder. The empty
        // path is refused too, as it would name the folder itself.
        for (const char* path : { "..\\x.wqtp", "Sub\\..\\..\\x.wqtp", "../x.wqtp", "\\etc\\passwd", "/etc/passwd",
                                  "C:\\Windows\\x.wqtp", "~/x.wqtp", "" })
            EXPECT_EQ (PresetPaths::resolve (folder, path), juce::File()) << path;
    }

    TEST (PresetPaths, NameIsTheLastComponentWithoutExtension)
    {
        EXPECT_EQ (PresetPaths::presetName ("Init.wqtp"), "Init");
        EXPECT_EQ (PresetPaths::presetName ("Modulation\\Slow.wqtp"), "Slow");
        // Only the last extension is dropped, so a dot within the name stays.
        EXPECT_EQ (PresetPaths::presetName ("A/B/Deep.Space.wqtp"), "Deep.Space");
        EXPECT_EQ (PresetPaths::presetName ("NoExtension"), "NoExtension");
    }
}
