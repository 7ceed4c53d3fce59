#pragma once

#include <juce_core/juce_core.h>

class PatchDocuments;
class WendrelQT2090AudioProcessor;

// The preset library: ".wqtp" patch files anywhere below the preset folder (see PresetPaths),
// named by their file names and referred to by their backslash-separated paths relative to
// the folder. The preset menu, the save browser and the renderer all go through here.
namespace PresetLibrary
{
    // Every preset below the folder, in menu order: each sub-folder completely (depth first)
    // before the folder's own files, all in the order the file system lists them.
    juce::Array<juce::File> enumerate (const juce::File& folder);

    // A typed or stored path with forward slashes turned into backslashes.
    juce::String normalisePath (const juce::String& presetPath);

    // The file a preset path names: relative to the folder, or an absolute path that contains
    // the folder's path. Anything that would lead outside the folder gives an invalid File.
    juce::File resolve (const juce::File& folder, const juce::String& presetPath);

    // The preset path of a file inside the folder, or an empty string for one outside it.
    juce::String pathFor (const juce::File& folder, const juce::File& file);

    // Stepping through the numbered items 1..count, wrapping around; current 0 means none
    // selected (next then goes to 1, previous to the last). Answers 0 when there are none.
    int nextItem (int current, int count);
    int previousItem (int current, int count);

    // Loads a preset file into the processor as host-notified parameter changes; answers the
    // patch load result (0 when the file is missing or not a patch).
    int loadFile (WendrelQT2090AudioProcessor& processor, const juce::File& file);

    // Writes the current slot's values as a preset file, creating missing folders.
    bool saveFile (const PatchDocuments& documents, const juce::File& file);

    // Writes a preset document as a preset file, creating missing folders.
    bool writeDocument (const juce::XmlElement& document, const juce::File& file);

    // The same by preset path below the folder; a path leading outside it loads nothing
    // (result 0) and saves nothing (false).
    int load (WendrelQT2090AudioProcessor& processor, const juce::File& folder, const juce::String& presetPath);
    bool save (const PatchDocuments& documents, const juce::File& folder, const juce::String& presetPath);
}
