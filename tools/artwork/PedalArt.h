#pragma once

#include "tools/artwork/ArtStyle.h"

// The pedal's face: the editor's background, with every printed label and control seat, drawn at
// a whole-number scale of its 1x size.
namespace PedalArt
{
    juce::Image background (const ArtStyle::Fonts& fonts, int width, int height, int scale);
}
