#pragma once

#include "tools/artwork/ArtStyle.h"

// The controls' film strips: every function returns the whole strip, frames stacked top to bottom,
// drawn at a whole-number scale of the 1x frame size it is given.
namespace ControlArt
{
    // The angle of a knob's pointer at a position 0..1 of its travel, clockwise from twelve o'clock.
    float knobAngle (float position) noexcept;

    // The radius of the knob's skirt in a frame of the given width; the face prints its scale
    // just outside it.
    float knobRadius (int frameWidth) noexcept;

    juce::Image knobStrip (int frameWidth, int frameHeight, int frames, int scale);
    juce::Image typeLever (int frameWidth, int frameHeight, int scale);
    juce::Image footSwitch (int frameWidth, int frameHeight, int scale);
    juce::Image ledButton (const ArtStyle::Fonts& fonts, const juce::String& word, int frameWidth, int frameHeight, int scale);
    juce::Image abLever (const ArtStyle::Fonts& fonts, int frameWidth, int frameHeight, int scale);
    juce::Image copyButton (const ArtStyle::Fonts& fonts, bool aToB, int frameWidth, int frameHeight, int scale);
    juce::Image fileButton (const ArtStyle::Fonts& fonts, int frameWidth, int frameHeight, int scale);
    juce::Image arrowButton (bool pointsRight, int frameWidth, int frameHeight, int scale);
} // namespace ControlArt
