#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A strip whose frame k is filled with a colour that names k, so a rendered widget shows which
// frame it drew.
inline juce::Image numberedStrip (int frameWidth, int frameHeight, int frames)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * frames, true);
    juce::Graphics g (strip);
    for (int k = 0; k < frames; ++k)
    {
        g.setColour (juce::Colour ((juce::uint8) k, (juce::uint8) 200, (juce::uint8) (255 - k)));
        g.fillRect (0, k * frameHeight, frameWidth, frameHeight);
    }
    return strip;
}

// Paints a component (without its own visibility or a window) into a transparent image.
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// The frame number of a numbered strip at a pixel of a rendered widget, or -1 where nothing
// was drawn.
inline int frameShownAt (const juce::Image& rendered, int x, int y)
{
    const auto pixel = rendered.getPixelAt (x, y);
    return pixel.getAlpha() == 0 ? -1 : (int) pixel.getRed();
}

inline int frameShown (const juce::Image& rendered)
{
    return frameShownAt (rendered, rendered.getWidth() / 2, rendered.getHeight() / 2);
}
