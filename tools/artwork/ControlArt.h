#pragma once

#include "tools/artwork/ArtStyle.h"

// The controls' film strips: every function returns the whole strip, frames stacked top to bottom.
namespace ControlArt
{
    // The angle of a knob's pointer at a position 0..1 of its travel, clockwise from twelve o'clock.
    float knobAngle (float position) noexcept;

    // The radius of the knob's skirt in a frame of the given width; the face prints its scale
    // just outside it.
    float knobRadius (int frameWidth) noexcept;

    juce::Image knobStrip (int frameWidth, int frameHeight, int frames);
    juce::Image typeLever (int frameWidth, int frameHeight);
    juce::Image footSwitch (int frameWidth, int frameHeight);
    juce::Image ledButton (const ArtStyle::Fonts& fonts, const juce::String& word, int frameWidth, int frameHeight);
    juce::Image abLever (const ArtStyle::Fonts& fonts, int frameWidth, int frameHeight);
    juce::Image copyButton (const ArtStyle::Fonts& fonts, bool aToB, int frameWidth, int frameHeight);
    juce::Image fileButton (const ArtStyle::Fonts& fonts, int frameWidth, int frameHeight);
    juce::Image arrowButton (bool pointsRight, int frameWidth, int frameHeight);
} // namespace ControlArt
