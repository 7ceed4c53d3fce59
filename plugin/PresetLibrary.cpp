/*
 * Turns preset folders into ordered lists and preset paths into files, then passes documents
 * between those files and the processor. The tree walk reports to a visitor, which enumerate uses
 * to collect a flat list. Loading and saving by path both go through resolve first, where an
 * invalid juce::File means the path was refused, so the disk is touched only for an accepted path.
 * No state is kept between calls.
 */
#include "plugin/PresetLibrary.h"

#include "plugin/PatchXmlIO.h"
#include "plugin/PresetPaths.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

#include <algorithm>
#include <filesystem>

namespace PresetLibrary
{
    namespace
    {
        constexpr int maxFolderDepth = 64; // a folder linked into itself must not recurse forever

        // A folder's entries of one kind in name order (see walk).
        juce::Array<juce::File> sortedChildren (const juce::File& folder, int kind, const juce::String& wildcard)
        {
            auto children = folder.findChildFiles (kind, false, wildcard);
            // Names differing only in case compare as equal in the natural order, so the plain
            // comparison settles them; without it their order would depend on how the sort
            // received them. "Lead" comes before "lead" because its first character has the lower
            // code.
            std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b) {
                const auto nameA = a.getFileName(), nameB = b.getFileName();
                const int natural = nameA.compareNatural (nameB, false);
                return natural != 0 ? natural < 0 : nameA.compare (nameB) < 0;
            });
            return children;
        }

        // The starting folder has depth 0. A folder at depth 64 is still entered, has its files
        // reported and is left, but its sub-folders are not visited, so enter and leave calls stay
        // paired.
        void walkInto (const juce::File& folder, const juce::String& wildcard, bool includeSubfolders, FolderVisitor& visitor,
                       int depth)
        {
            visitor.enterFolder (folder);

            if (includeSubfolders && depth < maxFolderDepth)
                for (const auto& sub : sortedChildren (folder, juce::File::findDirectories, "*"))
                    walkInto (sub, wildcard, includeSubfolders, visitor, depth + 1);

            for (const auto& file : sortedChildren (folder, juce::File::findFiles, wildcard))
                visitor.presetFile (file);

            visitor.leaveFolder (folder);
        }
    }

    void walk (const juce::File& folder, const juce::String& wildcard, bool includeSubfolders, FolderVisitor& visitor)
    {
        if (folder.isDirectory())
            walkInto (folder, wildcard, includeSubfolders, visitor, 0);
    }

    // Sub-folders come before a folder's own files, so "Bass/Z.wqtp" is listed ahead of "A.wqtp"
    // at the top level. An index into the result therefore matches the walk only while the same
    // folder and wildcard are used.
    juce::Array<juce::File> enumerate (const juce::File& folder)
    {
        struct Collector final : FolderVisitor
        {
            juce::Array<juce::File> presets;
            void enterFolder (const juce::File&) override {}
            void presetFile (const juce::File& file) override { presets.add (file); }
            void leaveFolder (const juce::File&) override {}
        } collector;

        walk (folder, juce::String ("*") + PresetPaths::extension, true, collector);
        return collector.presets;
    }

    juce::String normalisePath (const juce::String& presetPath) { return presetPath.replaceCharacter ('/', '\\'); }

    juce::File resolve (const juce::File& folder, const juce::String& presetPath)
    {
        const auto folderPath = folder.getFullPathName();
        const auto nativePath = presetPath.replaceCharacter ('\\', juce::File::getSeparatorChar());

        // This is a plain text search, so it also matches relative paths and neighbouring folders,
        // which the checks inside refuse. With the folder "/u/P", "/u/P/Bass/A.wqtp" is accepted,
        // while "/u/P2/A.wqtp" contains the text but is no child and gives an invalid File. The
        // emptiness test matters because every string contains an empty one.
        if (folderPath.isNotEmpty() && nativePath.contains (folderPath))
        {
            // An absolute path: only where it really lies inside the folder.
            if (! juce::File::isAbsolutePath (nativePath) || PresetPaths::hasParentReference (nativePath))
                return {};

            const juce::File file (nativePath);
            return file.isAChildOf (folder) ? file : juce::File();
        }

        return PresetPaths::resolve (folder, presetPath);
    }

    bool isInsideFolder (const juce::File& folder, const juce::File& file)
    {
        namespace fs = std::filesystem;
        std::error_code error;
        // weakly_canonical accepts a path whose last parts do not exist yet, so a new save target
        // can be tested. The second call is skipped after a failure because its success would
        // clear the error, and every failure answers false.
        const auto realFolder = fs::weakly_canonical (fs::path (folder.getFullPathName().toStdString()), error);
        const auto realFile = error ? fs::path() : fs::weakly_canonical (fs::path (file.getFullPathName().toStdString()), error);

        if (error || realFolder.empty() || realFile.empty())
            return false;

        // Component by component, so that a neighbour whose name extends the folder's is outside.
        return std::mismatch (realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end()).first == realFolder.end();
    }

    juce::String pathFor (const juce::File& folder, const juce::File& file)
    {
        if (! file.isAChildOf (folder))
            return {};

        // The relative path has native separators; converting them gives the stored form that
        // resolve turns back, such as "Bass\Lead.wqtp" on every system.
        return normalisePath (file.getRelativePathFrom (folder));
    }

    int nextItem (int current, int count)
    {
        if (count <= 0)
            return 0;

        // With 5 items, 2 gives 3 and 5 wraps to 1; an out-of-range 9 also restarts at 1.
        return current <= 0 || current >= count ? 1 : current + 1;
    }

    int previousItem (int current, int count)
    {
        if (count <= 0)
            return 0;

        // With 5 items, 3 gives 2, while 1, 0 and an out-of-range 9 all give 5.
        return current <= 1 || current > count ? count : current - 1;
    }

    int loadFile (WendrelQT2090AudioProcessor& processor, const juce::File& file)
    {
        return processor.loadPatchXml (PatchXmlIO::parseFile (file), true);
    }

    bool saveFile (const PatchDocuments& documents, const juce::File& file)
    {
        return writeDocument (*documents.createPatchXml (true), file);
    }

    bool writeDocument (const juce::XmlElement& document, const juce::File& file)
    {
        // Creating a file that already exists succeeds and leaves its contents alone, so this step
        // serves both new presets and overwriting.
        if (! file.getParentDirectory().createDirectory() || ! file.create())
            return false;

        return document.writeTo (file);
    }

    int load (WendrelQT2090AudioProcessor& processor, const juce::File& folder, const juce::String& presetPath)
    {
        const auto file = resolve (folder, presetPath);
        // A refused path never reaches the processor, so its settings stay as they were.
        return file == juce::File() ? (int) WendrelQT2090AudioProcessor::patchNotRecognised : loadFile (processor, file);
    }

    bool save (const PatchDocuments& documents, const juce::File& folder, const juce::String& presetPath)
    {
        const auto file = resolve (folder, presetPath);
        return file != juce::File() && saveFile (documents, file);
    }
}
