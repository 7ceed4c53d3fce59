#pragma once

#include <juce_core/juce_core.h>

class PatchDocuments;
class WendrelQT2090AudioProcessor;

// The preset library: ".wqtp" patch files anywhere below the preset folder (see PresetPaths),
// named by their file names and referred to by their backslash-separated paths relative to
// the folder. The preset menu, the save browser and the renderer all go through here.
namespace PresetLibrary
{
    // What a walk over a preset folder reports, in menu order: a folder is entered, each of its
    // sub-folders walked completely (depth first), then its own matching files, then it is left.
    struct FolderVisitor
    {
        virtual ~FolderVisitor() = default;
        virtual void enterFolder (const juce::File& folder) = 0;
        virtual void presetFile (const juce::File& file) = 0;
        virtual void leaveFolder (const juce::File& folder) = 0;
    };

    // Walks the tree below folder (nothing when it is not a folder), listing the files that
    // match wildcard (hidden ones included) and, with includeSubfolders, every sub-folder at
    // any depth. Each folder's sub-folders and files are taken in name order, whatever order
    // the file system lists them in: letter case aside, and numbers compared as numbers
    // ("Type 2" before "Type 10"); names that differ only in case, by their characters. A
    // folder linked into itself ends the descent at a fixed depth.
    void walk (const juce::File& folder, const juce::String& wildcard, bool includeSubfolders, FolderVisitor& visitor);

    // Every preset below the folder, in menu order (the walk above over "*.wqtp").
    juce::Array<juce::File> enumerate (const juce::File& folder);

    // A typed or stored path with forward slashes turned into backslashes.
    juce::String normalisePath (const juce::String& presetPath);

    // The file a preset path names: relative to the folder, or an absolute path that contains
    // the folder's path. Anything that would lead outside the folder gives an invalid File.
    juce::File resolve (const juce::File& folder, const juce::String& presetPath);

    // Whether file (which need not exist) really lies in folder or below it: both are resolved
    // through every symbolic link and ".." first, so neither a link nor a typed path can lead a
    // save out of the folder. The folder itself counts as inside.
    bool isInsideFolder (const juce::File& folder, const juce::File& file);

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
