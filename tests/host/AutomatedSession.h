#pragma once

#include "tests/host/Vst2Plugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

// One session with automation, played through a format as a host plays it: a type change
// inside it, so that the cross-fade plays too. Its input is made with IEEE arithmetic alone, so
// that it is the same on every system; the Linux and the Windows host checks require the output
// bits stored in tests/host/session-digest.txt of every format they load.
namespace automatedSession
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512, blocks = 120;

    // At a block, a parameter (by name) to a normalised value.
    struct Move
    {
        int block;
        const char* parameter;
        float value;
    };
    extern const std::vector<Move> automation;

    // Every sample of a session, left then right per block.
    using Output = std::vector<float>;

    int parameterIndex (juce::AudioPluginInstance& instance, const juce::String& name);
    int parameterIndex (Vst2Plugin& plugin, const std::string& name);

    Output play (juce::AudioPluginInstance& instance, const std::vector<Move>& moves);
    Output play (Vst2Plugin& plugin, const std::vector<Move>& moves);

    // Finite, and louder than -26 dBFS somewhere.
    bool isHeard (const Output& output);

    // 64-bit FNV-1a over the samples' bits, in hexadecimal; and the one stored.
    std::string digest (const Output& output);
    std::string storedDigest();
}
