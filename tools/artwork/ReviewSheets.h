#pragma once

#include "resources/PictureCatalog.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Pictures for people to review the artwork with; the program does not use them.
namespace ReviewSheets
{
    using PictureSet = std::array<juce::Image, pictureCount>;

    // Every picture with its frames spread out side by side, on a checkerboard that shows
    // transparency; the pictures are the set drawn at the given scale.
    juce::Image contactSheet (const PictureSet& pictures, const juce::Font& captionFont, int scale);

    // The 1x background with each control's first frame at its place in the editor, and the outlines
    // of the areas that react to clicks without drawing anything.
    juce::Image layoutPreview (const PictureSet& pictures);
} // namespace ReviewSheets
