#pragma once

#include <juce_core/juce_core.h>

#include <array>

#include "resources/PictureCatalog.h"

// One scale's PNG files, in catalogue order.
using PngSet = std::array<juce::MemoryBlock, pictureCount>;

// Writes the C++ source that compiles the PNG files into the program, as the table
// `embeddedPictures`: a set per scale, each in catalogue order. Returns false when the file
// cannot be written.
bool writeEmbeddedSource (const juce::File& target, const std::array<PngSet, pictureScales.size()>& sets);
