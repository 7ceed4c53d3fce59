/*
 * Locates the read-only presets and manual of a system installation, through the registry on
 * Windows and the data folders elsewhere, and copies the presets into the user's folder. Both
 * platforms' lookups answer an invalid File when nothing is found, and seeding takes that as
 * nothing to do. The marker file carries the seeded version from one run to the next.
 */
#include "plugin/SystemInstallation.h"

#include "plugin/PresetPaths.h"

namespace SystemInstallation
{
#if JUCE_WINDOWS
    juce::File installationFolder()
    {
        // A missing value reads as empty text, which is no absolute path, so it ends as an invalid
        // File too.
        const auto folder = juce::WindowsRegistry::getValue (installFolderValue).trim();
        return juce::File::isAbsolutePath (folder) ? juce::File (folder) : juce::File();
    }

    juce::File factoryPresetFolder()
    {
        const auto installed = installationFolder();

        if (installed == juce::File())
            return {};

        const auto folder = installed.getChildFile ("Presets");
        return folder.isDirectory() ? folder : juce::File();
    }

    juce::File userManual (const juce::String& fileName)
    {
        const auto installed = installationFolder();

        if (installed == juce::File())
            return {};

        const auto file = installed.getChildFile (fileName);
        return file.existsAsFile() ? file : juce::File();
    }
#else
    juce::Array<juce::File> dataFolders()
    {
        auto folders = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_DIRS", {}).trim();

        if (folders.isEmpty())
            folders = "/usr/local/share:/usr/share";

        juce::Array<juce::File> result;

        // Order is kept because the lookups below stop at the first match; empty and relative
        // entries are dropped.
        for (const auto& folder : juce::StringArray::fromTokens (folders, ":", {}))
            if (juce::File::isAbsolutePath (folder))
                result.add (juce::File (folder));

        return result;
    }

    juce::File factoryPresetFolder()
    {
        for (const auto& data : dataFolders())
            if (const auto folder = data.getChildFile (packageName).getChildFile ("presets"); folder.isDirectory())
                return folder;

        return {};
    }

    juce::File userManual (const juce::String& fileName)
    {
        for (const auto& data : dataFolders())
            if (const auto file = data.getChildFile ("doc").getChildFile (packageName).getChildFile (fileName);
                file.existsAsFile())
                return file;

        return {};
    }
#endif

    juce::File seedMarker()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("Sorvan")
            .getChildFile ("WendrelQT2090")
            .getChildFile ("FactoryPresets.seeded");
    }

    int seedFactoryPresets (const juce::File& factoryFolder, const juce::File& userFolder, const juce::File& marker,
                            const juce::String& version)
    {
        if (! factoryFolder.isDirectory() || userFolder == juce::File())
            return 0;

        // The size limit keeps an unexpectedly large file from being read whole; trimming lets a
        // trailing newline pass.
        if (marker.existsAsFile() && marker.getSize() < 256 && marker.loadFileAsString().trim() == version)
            return 0;

        int copied = 0;
        bool complete = true;

        for (const auto& preset : factoryFolder.findChildFiles (
                 juce::File::findFiles, true, juce::String ("*") + PresetPaths::extension, juce::File::FollowSymlinks::no))
        {
            // Sub-folders are kept: Bass/One.wqtp under the factory folder lands in Bass/One.wqtp
            // under the user's.
            const auto target = userFolder.getChildFile (preset.getRelativePathFrom (factoryFolder));

            // exists() follows links, so a link whose target is gone needs the second test to
            // count as taken.
            if (target.exists() || target.isSymbolicLink())
                continue;

            if (target.getParentDirectory().createDirectory() && preset.copyFileTo (target))
                ++copied;
            else
                complete = false;
        }

        // One failed copy withholds the marker, and the next call then copies just what is still
        // absent. A new version also brings back presets the user has deleted.
        if (complete && marker.getParentDirectory().createDirectory())
            marker.replaceWithText (version);

        return copied;
    }
} // namespace SystemInstallation
