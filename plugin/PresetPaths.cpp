/*
 * Converts stored preset paths to files and display names by text alone, without asking whether
 * the file exists or following links. A path is checked before its separators are converted, so
 * that either kind of slash is treated alike on every system.
 */
#include "plugin/PresetPaths.h"

namespace PresetPaths
{
    namespace
    {
        juce::String toNative (const juce::String& storedPath)
        {
            return storedPath.replaceCharacter ('\\', juce::File::getSeparatorChar())
                .replaceCharacter ('/', juce::File::getSeparatorChar());
        }

        bool staysInsideFolder (const juce::String& storedPath)
        {
            // getChildFile takes an absolute path as it stands instead of appending it, so a
            // leading slash or "~" could replace the preset folder altogether.
            if (storedPath.isEmpty() || storedPath.startsWithChar ('\\') || storedPath.startsWithChar ('/')
                || storedPath.containsChar (':') || storedPath.startsWithChar ('~'))
                return false;

            return ! hasParentReference (storedPath);
        }
    }

    bool hasParentReference (const juce::String& path)
    {
        juce::StringArray components;
        // Whole components are compared, so "Bass\..\A.wqtp" is caught but a name like "A..B.wqtp"
        // is not.
        components.addTokens (path, "\\/", {});
        return components.contains ("..");
    }

    juce::File presetFolder (const juce::File& documentsFolder)
    {
        return documentsFolder.getChildFile (toNative (folderBelowDocuments));
    }

    juce::File presetFolder() { return presetFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)); }

    juce::File resolve (const juce::File& folder, const juce::String& presetPath)
    {
        if (! staysInsideFolder (presetPath))
            return {};

        return folder.getChildFile (toNative (presetPath));
    }

    juce::String presetName (const juce::String& presetPath)
    {
        // Only the last dot ends the name: "Bass\Lead 1.5.wqtp" gives "Lead 1.5".
        const auto lastComponent = presetPath.fromLastOccurrenceOf ("\\", false, false).fromLastOccurrenceOf ("/", false, false);
        return lastComponent.upToLastOccurrenceOf (".", false, false);
    }
}
