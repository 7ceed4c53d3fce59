#pragma once

#include "gui/SharpPicture.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// Film strips hold a control's frames stacked top to bottom, frame k in rows
// k * frameHeight .. (k + 1) * frameHeight - 1.
namespace FilmStrip
{
    // The frame shown at a proportion 0..1 of the travel. Rounds upwards, so a value just past a
    // frame's exact position shows the next frame; never outside the strip.
    inline int frameAt (double proportion, int numFrames) noexcept
    {
        if (numFrames <= 1 || ! (proportion > 0.0))
            return 0;
        const auto frame = std::ceil (proportion * (numFrames - 1));
        return frame >= numFrames - 1 ? numFrames - 1 : (int) frame;
    }

    // A picture cut into frames, as every film-strip widget keeps it. Empty until it gets a valid
    // picture of at least one frame; an empty strip draws nothing. Frames are drawn from the
    // picture's 2x version where the screen scales them up.
    class Strip
    {
    public:
        void set (const SharpPicture& image, int frames)
        {
            if (image.isValid() && frames > 0)
            {
                picture = image;
                numFrames = frames;
                frameWidth = image.getWidth();
                frameHeight = image.getHeight() / frames;
            }
            else
            {
                *this = {};
            }
        }

        bool isEmpty() const noexcept { return numFrames == 0; }
        int getNumFrames() const noexcept { return numFrames; }
        int getFrameWidth() const noexcept { return frameWidth; }
        int getFrameHeight() const noexcept { return frameHeight; }

        // Draws a frame into an area, scaled to fit.
        void draw (juce::Graphics& g, int frame, juce::Rectangle<int> area) const
        {
            if (! isEmpty())
                picture.draw (g, area, { 0, frame * frameHeight, frameWidth, frameHeight });
        }

    private:
        SharpPicture picture;
        int numFrames = 0;
        int frameWidth = 0;
        int frameHeight = 0;
    };
} // namespace FilmStrip
