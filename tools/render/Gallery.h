#pragma once

#include <juce_core/juce_core.h>

// The listening gallery: every factory preset, read from its file in presetFolder, rendered
// over the gallery input (plucked strings, drums, a pad) into a WAV file and a spectrogram in
// output, and index.html there listing each with what it is for and its settings as the
// plug-in shows them. Answers an error text, or an empty string on success.
juce::String renderGallery (const juce::File& presetFolder, const juce::File& output);
