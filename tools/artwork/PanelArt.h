#pragma once

#include "tools/artwork/ArtStyle.h"

// The overlay panels: the about screen, the save browser, the message panels, their icons and
// their buttons.
namespace PanelArt
{
    enum class Icon
    {
        warning,
        success,
        error
    };

    juce::Image about (const ArtStyle::Fonts& fonts, int width, int height);
    juce::Image browserPanel (int width, int height);
    juce::Image saveAsTitle (const ArtStyle::Fonts& fonts, int width, int height);
    juce::Image messagePanel (int width, int height);
    juce::Image icon (Icon kind, int width, int height);
    juce::Image panelButton (const ArtStyle::Fonts& fonts, const juce::String& word, int frameWidth, int frameHeight);
} // namespace PanelArt
