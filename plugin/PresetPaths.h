#pragma once

#include <juce_core/juce_core.h>

// Presets are ".wqtp" files below "Sorvan\Presets\WendrelQT2090" in the user's documents
// folder. Stored state names a preset by its path relative to that folder, with backslash
// separators on every system; only the file system sees native separators.
namespace PresetPaths
{
    inline constexpr const char* folderBelowDocuments = "Sorvan\\Presets\\WendrelQT2090";
    inline constexpr const char* defaultPresetPath = "Init.wqtp";
    inline constexpr const char* extension = ".wqtp";

    // The preset folder below the given documents folder.
    juce::File presetFolder (const juce::File& documentsFolder);

    // The preset folder below the user's documents folder.
    juce::File presetFolder();

    // The file a stored preset path names, or an invalid File when the path would leave the
    // preset folder (a ".." component, an absolute or rooted path, a drive prefix).
    juce::File resolve (const juce::File& folder, const juce::String& presetPath);

    // Whether a path has a ".." component, with either separator.
    bool hasParentReference (const juce::String& path);

    // The preset's name: the last path component without its extension.
    juce::String presetName (const juce::String& presetPath);
}
