#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

// A spectrogram of the mix of all channels: time across, frequency up on a logarithmic axis
// from 20 Hz to half the sample rate, level as colour from -100 to 0 dB, with labelled axes
// and a colour scale. Short-time FFT of 2048 samples with a Hann window.
juce::Image drawSpectrogram (const juce::AudioBuffer<float>& audio, double sampleRate, const juce::String& title);

// Writes the picture as PNG; answers an error text or an empty string.
juce::String writePng (const juce::Image& image, const juce::File& file);

// Writes audio as STEM.wav (at the given bit depth) and its spectrogram, titled, as STEM.png in
// folder: what the demo and the gallery give to listen to and look at. Answers an error text
// or an empty string.
juce::String writeWavAndSpectrogram (const juce::File& folder, const juce::String& stem, const juce::AudioBuffer<float>& audio,
                                     double sampleRate, int bitDepth, const juce::String& title);
