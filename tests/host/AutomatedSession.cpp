/*
 * Plays one fixed stereo sine through a plug-in, block by block, while timed parameter moves are
 * applied, and reduces what comes out to a short text. One play overload drives an instance hosted
 * by JUCE, the other a VST 2 plug-in directly; both feed the same input and lay out their Output
 * alike. isHeard turns down output that is too quiet or not finite, and digest condenses the exact
 * sample bits to 16 hex digits, the form to hold against the line storedDigest reads.
 */
#include "tests/host/AutomatedSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace automatedSession
{
    // Blocks count from 0 and a move is made before its block is processed, so depth goes to 0.9
    // ahead of sample 10 * blockSize. The names must match the plug-in's own exactly.
    const std::vector<Move> automation { { 10, "depth", 0.9f }, { 25, "feedback", 0.8f }, { 40, "flangerType", 1.0f },
                                         { 60, "rate", 0.7f },  { 80, "stereo", 1.0f },   { 95, "mix", 0.3f } };

    namespace
    {
        // A sine in each channel (0.013 and 0.0117 radians per sample, the right one from 0.5
        // radians) from the recurrence y[n] = 2 cos w y[n-1] - y[n-2]: no call of the C library's
        // sin, whose bits differ between systems.
        const std::vector<float>& inputChannel (int channel)
        {
            static const auto channels = [] {
                std::vector<std::vector<float>> made (2, std::vector<float> ((size_t) (blocks * blockSize)));
                constexpr double twoCos[2] = { 1.9998310023800698, 1.9998631115615655 };
                constexpr double start[2][2] = { { 0.0, 0.012999633836427429 }, { 0.479425538604203, 0.48966020641532126 } };
                for (size_t c = 0; c < 2; ++c)
                {
                    double previous = start[c][0], current = start[c][1];
                    for (auto& sample : made[c])
                    {
                        // The recurrence runs on in double at full amplitude; only the stored copy
                        // is scaled to a peak of 0.25 and rounded to float, so that rounding never
                        // feeds back.
                        sample = (float) (0.25 * previous);
                        const double next = twoCos[c] * current - previous;
                        previous = current;
                        current = next;
                    }
                }
                return made;
            }();
            return channels[(size_t) channel];
        }

        float input (int channel, int sample) { return inputChannel (channel)[(size_t) sample]; }
    }

    int parameterIndex (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        const auto& parameters = instance.getParameters();

        for (int i = 0; i < parameters.size(); ++i)
            if (parameters[i]->getName (100) == name)
                return i;

        // The failure is not fatal: the test is marked failed, but the session plays on with
        // parameter 0 moved instead.
        ADD_FAILURE() << "the plug-in has no parameter " << name;
        return 0;
    }

    int parameterIndex (Vst2Plugin& plugin, const std::string& name)
    {
        for (int i = 0; i < plugin.numParameters(); ++i)
            if (plugin.parameterName (i) == name)
                return i;

        ADD_FAILURE() << "the VST 2 has no parameter " << name;
        return 0;
    }

    // The output holds, for each block, the whole left channel and then the right: channel 1 of
    // block 3 starts at 7 * blockSize.
    Output play (juce::AudioPluginInstance& instance, const std::vector<Move>& moves)
    {
        instance.enableAllBuses();
        instance.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        Output output;

        for (int block = 0; block < blocks; ++block)
        {
            for (const auto& move : moves)
                if (move.block == block)
                    instance.getParameters()[parameterIndex (instance, move.parameter)]->setValueNotifyingHost (move.value);

            // processBlock works in place, so the buffer holds the last block's output until it is
            // refilled here.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, input (channel, block * blockSize + i));

            instance.processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                output.insert (output.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);
        }

        instance.releaseResources();
        return output;
    }

    Output play (Vst2Plugin& plugin, const std::vector<Move>& moves)
    {
        plugin.resume ((float) sampleRate, blockSize);
        std::vector<std::vector<float>> in (2, std::vector<float> (blockSize)), out (2, std::vector<float> (blockSize));
        Output output;

        for (int block = 0; block < blocks; ++block)
        {
            for (const auto& move : moves)
                if (move.block == block)
                    plugin.setParameter (parameterIndex (plugin, move.parameter), move.value);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    in[(size_t) channel][(size_t) i] = input (channel, block * blockSize + i);

            plugin.processReplacing (in, out);

            for (const auto& channel : out)
                output.insert (output.end(), channel.begin(), channel.end());
        }

        plugin.suspend();
        return output;
    }

    bool isHeard (const Output& output)
    {
        float peak = 0.0f;

        for (auto sample : output)
        {
            // Tested before the maximum, because std::max would keep the old peak when compared
            // with a NaN and hide it.
            if (! std::isfinite (sample))
                return false;

            peak = std::max (peak, std::abs (sample));
        }

        return peak > 0.05f;
    }

    // A 64-bit FNV-1a hash over the samples' bits, so even 0.0 and -0.0 give different digests.
    std::string digest (const Output& output)
    {
        std::uint64_t hash = 14695981039346656037ull;
        for (const float sample : output)
        {
            std::uint32_t bits;
            std::memcpy (&bits, &sample, sizeof bits);
            // Shifting takes the low byte first whatever the machine's byte order: 1.0f,
            // 0x3f800000, feeds 00, 00, 80, 3f.
            for (int byte = 0; byte < 4; ++byte)
                hash = (hash ^ ((bits >> (8 * byte)) & 0xffu)) * 1099511628211ull;
        }
        char text[17];
        std::snprintf (text, sizeof text, "%016llx", (unsigned long long) hash);
        return text;
    }

    // The first line that is neither empty nor a # comment, returned whole. Without one, or
    // without the file, the text returned can't equal any digest, so a comparison fails and names
    // the file.
    std::string storedDigest()
    {
        std::ifstream file (WENDREL_SESSION_DIGEST_FILE);
        std::string line;
        while (std::getline (file, line))
            if (! line.empty() && line[0] != '#')
                return line;
        return "(none stored in " WENDREL_SESSION_DIGEST_FILE ")";
    }
}
