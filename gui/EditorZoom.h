#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The editor's zoom: the size the user picks for the pedal, remembered for that user in a small
// settings file, "Sorvan/WendrelQT2090/Editor.settings" in the user's application-data folder.
// It belongs to the user's screen, not to a sound: it is in no project and no preset.
namespace EditorZoom
{
    // The sizes on offer, in percent of the 1x editor.
    inline constexpr std::array<int, 4> choices { 100, 125, 150, 200 };
    inline constexpr int standard = 100;

    // A percentage that is on offer, or 100.
    int validated (int percent) noexcept;

    juce::File settingsFile();

    // The zoom stored in a settings file; 100 when the file is missing, unreadable, not a
    // settings file or holds a zoom that is not on offer.
    int load (const juce::File& file = settingsFile());

    // Stores a zoom (validated) in a settings file, creating its folder; false when it cannot
    // be written, which leaves an existing file as it was.
    bool save (int percent, const juce::File& file = settingsFile());

    // The zoom menu: one item per choice (its id the percentage), the current one ticked.
    juce::PopupMenu menu (int currentPercent);
} // namespace EditorZoom
