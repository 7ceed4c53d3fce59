#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Short stereo test material of the project's own making, each peaking at about -6 dBFS, for
// judging settings on something closer to music than the demo's chord and noise.

// A strummed E major chord of plucked strings (Karplus-Strong), struck twice.
juce::AudioBuffer<float> makePluckSignal (double sampleRate);

// Two bars of a drum-machine pattern at 120 beats per minute: a pitched-down sine kick, a
// noise snare and closed hi-hats on the eighths.
juce::AudioBuffer<float> makeDrumSignal (double sampleRate);

// A slow-attack pad: detuned sawtooth voices of an A minor ninth chord through a gentle low-pass.
juce::AudioBuffer<float> makePadSignal (double sampleRate);

// The three above one after the other with a short gap: the gallery's input.
juce::AudioBuffer<float> makeGallerySignal (double sampleRate);

// A click on every beat of a 4/4 bar at the tempo, the first of each bar louder and higher,
// over a quiet bed of noise that shows a flanger's notches.
juce::AudioBuffer<float> makeClickTrack (double sampleRate, int beats, double bpm);
