#pragma once

#include "tools/artwork/ArtStyle.h"

// The overlay panels: the about screen, the save browser, the message panels, their icons and
// their buttons, each drawn at a whole-number scale of the 1x size it is given.
namespace PanelArt
{
    enum class Icon
    {
        warning,
        success,
        error
    };

    juce::Image about (const ArtStyle::Fonts& fonts, int width, int height, int scale);
    juce::Image browserPanel (int width, int height, int scale);
    juce::Image saveAsTitle (const ArtStyle::Fonts& fonts, int width, int height, int scale);
    juce::Image messagePanel (int width, int height, int scale);
    juce::Image icon (Icon kind, int width, int height, int scale);
    juce::Image panelButton (const ArtStyle::Fonts& fonts, const juce::String& word, int frameWidth, int frameHeight, int scale);
} // namespace PanelArt
