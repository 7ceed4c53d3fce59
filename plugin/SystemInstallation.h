#pragma once

#include <juce_core/juce_core.h>

// What a system-wide installation gives every user: the factory presets and the user manual,
// read-only. On Linux (the Debian package, or the tarball unpacked with sudo) they lie in the
// system's data folders (XDG_DATA_DIRS, else /usr/local/share and /usr/share); on Windows in the
// folder the installer put the programs in, which it names in the registry.
//
// The factory presets reach the user as their own files: the user's preset folder is seeded
// from the system's once per release, every preset the user does not have copied in, none
// replaced. Stored state and the preset menu know one preset folder, the user's, so the presets
// load, step, save over and travel in projects like any other.
namespace SystemInstallation
{
    // The name the installation's folders carry: <data folder>/wendrel-qt2090/presets,
    // <data folder>/doc/wendrel-qt2090/.
    inline constexpr const char* packageName = "wendrel-qt2090";

#if JUCE_WINDOWS
    // The installer's folder: <folder>\Presets, <folder>\<manual>. The value it writes (64-bit
    // view) names it; an invalid File when there is none.
    inline constexpr const char* installFolderValue = "HKEY_LOCAL_MACHINE\\Software\\Sorvan\\Wendrel QT2090\\InstallDir";
    juce::File installationFolder();
#else
    juce::Array<juce::File> dataFolders();
#endif

    // The first system factory preset folder that exists, or an invalid File.
    juce::File factoryPresetFolder();

    // The first system copy of the user manual that exists, or an invalid File.
    juce::File userManual (const juce::String& fileName);

    // Where the user's installation remembers the release it last seeded from.
    juce::File seedMarker();

    // Copies into userFolder every ".wqtp" file of factoryFolder (sub-folders too) that is not
    // there yet, unless the marker already names this version; a file or link at a preset's
    // place is never replaced. The marker is written once every preset is in place, so that a
    // folder that could not be written is tried again next time. Answers the files copied.
    int seedFactoryPresets (const juce::File& factoryFolder, const juce::File& userFolder, const juce::File& marker,
                            const juce::String& version);
} // namespace SystemInstallation
