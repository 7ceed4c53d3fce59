#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A few seconds of stereo audio that shows a flanger off: a bright, sustained A major chord
// rich in harmonics, then a swell of white noise, whose flat spectrum makes the moving comb
// filter plain to see and hear.
juce::AudioBuffer<float> makeDemoSignal (double sampleRate);
