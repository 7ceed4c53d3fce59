#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// Runs audio through the plug-in's own audio engine the way a host bouncing offline does:
// parameters set, the tempo, prepared, block after block, with silence appended so that the
// regeneration can ring out. With a start position, the host's transport plays from there, its
// song position advancing with the samples at the tempo.
struct RenderSettings
{
    std::shared_ptr<const juce::XmlElement> preset;  // a preset document to start from, or none
    std::array<std::optional<float>, 11> parameters; // normalised values by parameter index; override the preset
    double tempo = 120.0;
    std::optional<double> startBeats; // the song position (quarter notes) at the first sample; none: no transport playing
    int blockSize = 512;
    double tailSeconds = 2.0;
};

struct RenderResult
{
    juce::AudioBuffer<float> audio;                   // always stereo: a mono input feeds both sides
    juce::StringArray settings;                       // "name: value text" for every parameter, as the plug-in shows them
    std::unique_ptr<juce::XmlElement> presetDocument; // the settings used, as a preset file
};

// progress receives the fraction done, 0..1.
RenderResult renderThroughProcessor (const juce::AudioBuffer<float>& input, double sampleRate, const RenderSettings& settings,
                                     const std::function<void (double)>& progress = {});
