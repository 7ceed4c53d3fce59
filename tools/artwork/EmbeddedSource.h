#pragma once

#include <juce_core/juce_core.h>

#include <array>

#include "resources/PictureCatalog.h"

// Writes the C++ source that compiles the PNG files into the program, as the table
// `embeddedPictures` in catalogue order. Returns false when the file cannot be written.
bool writeEmbeddedSource (const juce::File& target, const std::array<juce::MemoryBlock, pictureCount>& pngs);
