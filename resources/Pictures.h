#pragma once

#include "resources/PictureCatalog.h"

#include <juce_graphics/juce_graphics.h>

// Decodes one of the compiled-in pictures. Each call decodes anew; a picture that does not
// decode gives a null image, which the widgets draw as nothing.
juce::Image loadPicture (Picture picture);
