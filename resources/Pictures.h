#pragma once

#include "resources/PictureCatalog.h"

#include <juce_graphics/juce_graphics.h>

// Decodes one of the compiled-in pictures at one of pictureScales. Each call decodes anew; a
// picture that does not decode, or a scale without pictures, gives a null image, which the
// widgets draw as nothing.
juce::Image loadPicture (Picture picture, int scale = 1);

// The same picture from JUCE's image cache: decoded once and shared by every caller while any
// holds it (and for a few seconds after), so it must only ever be read. Message thread only.
juce::Image sharedPicture (Picture picture, int scale = 1);
