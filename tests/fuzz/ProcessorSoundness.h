#pragma once

#include "plugin/WendrelQT2090AudioProcessor.h"

#include <cmath>
#include <cstdlib>
#include <random>

// What every reader must leave behind, whatever it read: each stored value in 0..1, and a
// processor whose output over full-scale noise is finite and within what the level range
// explains (level's gain of two, Type 3's output factor 1.57, four for the regeneration's
// resonance). Anything else is a finding.
inline void abortUnlessSound (WendrelQT2090AudioProcessor& processor)
{
    for (int i = 0; i < processor.getNumParameters(); ++i)
    {
        const float v = processor.getParameter (i);

        if (! (v >= 0.0f && v <= 1.0f))
            std::abort();
    }

    static const auto noise = [] {
        juce::AudioBuffer<float> buffer (2, 256);
        std::mt19937 random (1);
        std::uniform_real_distribution<float> d (-1.0f, 1.0f);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (ch, i, d (random));
        return buffer;
    }();

    juce::AudioBuffer<float> block (noise);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            if (! (std::fabs (block.getSample (ch, i)) < 2.0f * 1.57f * 4.0f))
                std::abort();
}

// A processor as a host keeps it, prepared to play.
inline WendrelQT2090AudioProcessor& fuzzedProcessor()
{
    static auto* processor = [] {
        auto* p = new WendrelQT2090AudioProcessor();
        p->prepareToPlay (44100.0, 256);
        return p;
    }();

    return *processor;
}
