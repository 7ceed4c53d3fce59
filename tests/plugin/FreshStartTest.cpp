// An instance that played something before, then is prepared again or reset, sounds exactly as
// a new instance with the same settings; a value that does not change is no change.
#include "tests/plugin/ProcessorTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;

    // The settings the comparison is played with: every knob away from its default.
    void applySession (WendrelQT2090AudioProcessor& p, float type, bool sync)
    {
        const std::pair<int, float> values[] = {
            { ParameterIndex::onBypass, 1.0f },
            { ParameterIndex::flangerType, type },
            { ParameterIndex::rate, 0.35f },
            { ParameterIndex::rateSync, 0.5f },
            { ParameterIndex::depth, 0.8f },
            { ParameterIndex::delay, 0.3f },
            { ParameterIndex::feedback, 0.9f },
            { ParameterIndex::mix, 0.6f },
            { ParameterIndex::level, 0.45f },
            { ParameterIndex::stereo, 1.0f },
            { ParameterIndex::sync, sync ? 1.0f : 0.0f },
        };
        for (const auto& [index, value] : values)
            p.setParameter (index, value);
    }

    // What an instance may have lived through before: other settings played, a type switch
    // still waiting, a fade under way, the effect bypassed until the models froze, a tempo and
    // a song position from the host, then processing stopped.
    void playAnotherSession (WendrelQT2090AudioProcessor& p, TestPlayHead& head, bool endBypassed)
    {
        head.bpm = 150.0;
        head.quarterNotes = 37.25;
        head.playing = true;
        p.setParameter (ParameterIndex::flangerType, 1.0f);
        p.setParameter (ParameterIndex::sync, 1.0f);
        p.setParameter (ParameterIndex::feedback, 0.2f);
        p.setParameter (ParameterIndex::depth, 0.1f);
        p.prepareToPlay (96000.0, 2048);

        auto buffer = noiseBuffer (2, 30000, 9);
        processInBlocks (p, buffer, 1000, 0, 20000);
        p.setParameter (ParameterIndex::flangerType, 0.5f); // a switch left waiting
        p.setParameter (ParameterIndex::depth, 0.9f);       // a glide under way
        p.setParameter (ParameterIndex::onBypass, endBypassed ? 0.0f : 1.0f);
        processInBlocks (p, buffer, 1000, 20000, endBypassed ? 30000 : 21000);
        p.releaseResources();
    }

    juce::AudioBuffer<float> playSession (WendrelQT2090AudioProcessor& p, TestPlayHead& head, bool songPlays)
    {
        head.bpm = 120.0;
        head.playing = songPlays;
        head.quarterNotes = songPlays ? std::optional<double> (4.0) : std::nullopt;
        auto buffer = noiseBuffer (2, 100 * blockSize, 21);
        juce::MidiBuffer midi;

        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, blockSize);
            p.processBlock (block, midi);
            if (songPlays)
                head.quarterNotes = *head.quarterNotes + blockSize * 2.0 / rate;
        }

        return buffer;
    }

    void expectSameBits (const juce::AudioBuffer<float>& heard, const juce::AudioBuffer<float>& fresh, const std::string& what)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < fresh.getNumSamples(); ++i)
                ASSERT_EQ (heard.getSample (ch, i), fresh.getSample (ch, i)) << what << ", channel " << ch << ", frame " << i;
    }

    struct Restart
    {
        const char* name;
        bool endBypassed;
        // How the instance comes back: prepared again, or reset after being prepared.
        std::function<void (WendrelQT2090AudioProcessor&, float type)> comeBack;
    };

    TEST (FreshStart, ReplayedAfterOtherSettingsSoundsLikeANewInstance)
    {
        const std::vector<Restart> restarts {
            { "prepared again", false, [] (WendrelQT2090AudioProcessor& p, float) { p.prepareToPlay (rate, blockSize); } },
            { "prepared again after a full bypass", true,
              [] (WendrelQT2090AudioProcessor& p, float) { p.prepareToPlay (rate, blockSize); } },
            { "reset", false,
              [] (WendrelQT2090AudioProcessor& p, float type) {
                  p.prepareToPlay (rate, blockSize);
                  auto buffer = noiseBuffer (2, 9000, 4);
                  p.setParameter (ParameterIndex::flangerType, type < 1.0f ? 1.0f : 0.0f);
                  p.setParameter (ParameterIndex::mix, 0.2f);
                  processInBlocks (p, buffer, 700, 0, 7000); // another type heard, glides under way
                  p.setParameter (ParameterIndex::flangerType, type);
                  p.setParameter (ParameterIndex::mix, 0.6f);
                  processInBlocks (p, buffer, 700, 7000, 9000); // and a switch back waiting
                  p.reset();
              } },
        };

        for (const auto& restart : restarts)
            for (const float type : { 0.0f, 0.5f, 1.0f })
                for (const bool sync : { false, true })
                {
                    const auto what = std::string (restart.name) + ", type " + std::to_string (type) + (sync ? ", synced" : "");

                    WendrelQT2090AudioProcessor fresh;
                    TestPlayHead freshHead;
                    fresh.setPlayHead (&freshHead);
                    applySession (fresh, type, sync);
                    fresh.prepareToPlay (rate, blockSize);
                    const auto expected = playSession (fresh, freshHead, sync);

                    WendrelQT2090AudioProcessor used;
                    TestPlayHead usedHead;
                    used.setPlayHead (&usedHead);
                    playAnotherSession (used, usedHead, restart.endBypassed);
                    usedHead.bpm.reset(); // hosts tell the tempo with the first block, not before
                    freshHead.bpm.reset();
                    applySession (used, type, sync);
                    restart.comeBack (used, type);
                    EXPECT_EQ (used.getRunningType(), fresh.getRunningType()) << what;
                    expectSameBits (playSession (used, usedHead, sync), expected, what);
                }
    }

    // reset() brings back the state of prepareToPlay without allocating (CLAP hosts call it on
    // their audio thread).
    TEST (FreshStart, ResetDoesNotAllocateAndNeedsPreparing)
    {
        WendrelQT2090AudioProcessor unprepared;
        unprepared.reset(); // nothing to reset: audio still passes through
        auto buffer = noiseBuffer (2, 512);
        const auto dry = buffer;
        juce::MidiBuffer midi;
        unprepared.processBlock (buffer, midi);
        EXPECT_EQ (maxAbsDifference (buffer, dry, 0, 0, 512), 0.0f);

        WendrelQT2090AudioProcessor p;
        p.prepareToPlay (rate, blockSize);
        processInBlocks (p, buffer, 256);
        ScopedAllocationCount allocations;
        p.reset();
        EXPECT_EQ (allocations.count(), 0);
        EXPECT_EQ (allocations.releases(), 0);
    }

    // A host that sends the lever's unchanged value again with every block (an automation lane
    // holding its value): the switch still lands 50 ms after the one real change.
    TEST (FreshStart, ARepeatedValueIsNoChange)
    {
        struct Case
        {
            int parameter;
            float value;
        };

        WendrelQT2090AudioProcessor repeated, once;
        for (auto* p : { &repeated, &once })
            p->prepareToPlay (rate, blockSize);

        auto fromRepeated = noiseBuffer (2, 200 * blockSize, 2), fromOnce = fromRepeated;
        const int changeAt = 30208; // a block's start
        juce::MidiBuffer midi;

        for (int start = 0; start < fromRepeated.getNumSamples(); start += blockSize)
        {
            if (start >= changeAt && start < 80000)
                for (const auto& c : { Case { ParameterIndex::flangerType, 0.5f }, Case { ParameterIndex::depth, 0.7f },
                                       Case { ParameterIndex::stereo, 1.0f } })
                {
                    repeated.setParameter (c.parameter, c.value);
                    if (start == changeAt)
                        once.setParameter (c.parameter, c.value);
                }

            juce::AudioBuffer<float> a (fromRepeated.getArrayOfWritePointers(), 2, start, blockSize);
            juce::AudioBuffer<float> b (fromOnce.getArrayOfWritePointers(), 2, start, blockSize);
            repeated.processBlock (a, midi);
            once.processBlock (b, midi);

            if (start == changeAt + 2560) // 50 ms = 2400 samples after the change: switched
            {
                EXPECT_EQ (repeated.getSelectedType(), 1);
            }
        }

        expectSameBits (fromRepeated, fromOnce, "repeated values");
    }
} // namespace
