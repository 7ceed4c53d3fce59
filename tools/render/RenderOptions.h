#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// What the command line asks for. Parameter values are the plug-in's normalised 0..1 values
// by parameter index; unset ones keep the plug-in's defaults.
struct RenderOptions
{
    juce::File input;  // none: render the built-in demo
    juce::File output; // the WAV file, or the demo folder
    std::array<std::optional<float>, 11> parameters;
    double tempo = 120.0;
    std::optional<double> startBeats; // the song position at the input's first sample; none: no transport
    int blockSize = 512;
    double tailSeconds = 2.0;
    int bitDepth = 32;       // 32 = float, 16 or 24 = integer
    juce::File spectrogram;  // none: no picture
    juce::File preset;       // a .wqtp file to start from; options given override it
    juce::File savePreset;   // where to write the settings used, as a .wqtp file
    juce::File gallery;      // where to render the factory presets' gallery; none: no gallery
    juce::File presetFolder; // where the gallery reads the presets (default: the user's preset folder)
    bool showHelp = false;
};

// Parses the arguments (without the program name). On failure returns an error text and
// leaves options as far as they were read.
juce::String parseRenderOptions (const juce::StringArray& arguments, RenderOptions& options);

juce::String renderUsage();
