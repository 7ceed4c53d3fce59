#pragma once

#include "resources/PictureCatalog.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

// A picture drawn in 1x coordinates that stays sharp when the screen scales it. Wherever the
// graphics context maps one 1x pixel onto more than one physical pixel (a host's content
// scale, the desktop's scale, the editor's zoom, a snapshot at a scale), the picture's 2x
// version is drawn into the same 1x area; at 1x the 1x picture is drawn, pixel for pixel.
//
// The compiled-in pictures come from JUCE's image cache, so widgets showing the same picture
// share its pixels (a 2x knob strip is several megabytes); they are only ever read. The 2x
// version is decoded the first time it is drawn, so an editor that never needs it never pays
// for it. Message thread only.
class SharpPicture
{
public:
    SharpPicture() = default;

    // An image without a 2x version, drawn from its 1x pixels at every scale.
    SharpPicture (const juce::Image& image); // NOLINT: an image is a picture without a 2x version

    // A compiled-in picture with its 2x version.
    explicit SharpPicture (Picture picture);

    bool isValid() const noexcept { return standard.isValid(); }
    int getWidth() const noexcept { return standard.getWidth(); }
    int getHeight() const noexcept { return standard.getHeight(); }

    // The image drawn through a context of this physical scale: the 2x one above 1x when there
    // is one, the 1x one otherwise.
    const juce::Image& imageForScale (float physicalScale) const;

    // Draws the 1x area source of the picture into the area destination.
    void draw (juce::Graphics& g, juce::Rectangle<int> destination, juce::Rectangle<int> source) const;

    // Draws the whole picture at its 1x size with its top left corner at x, y.
    void drawAt (juce::Graphics& g, int x, int y) const;

    // The scale above which the 2x version is drawn; a hair above 1 so that rounding in a
    // chain of transforms never swaps the 1x picture out at 1x.
    static constexpr float doubledAbove = 1.001f;

private:
    juce::Image standard;
    mutable std::optional<Picture> compiledIn; // cleared when the 2x version turns out unusable
    mutable juce::Image doubled;
};
