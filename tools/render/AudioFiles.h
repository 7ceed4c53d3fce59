#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Reading the renderer's input and writing its output. Each answers an error text, or an
// empty string on success.
struct LoadedAudio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// WAV, AIFF or FLAC, one or two channels.
juce::String readAudioFile (const juce::File& file, LoadedAudio& loaded);

// WAV at the given bit depth: 16 or 24-bit integer, or 32-bit float.
juce::String writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitDepth);
