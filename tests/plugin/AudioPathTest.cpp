#include "tests/plugin/ProcessorTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
    // Mono in, stereo out: the right output is the model's right channel computed from a copy
    // of the left input.
    TEST (AudioPath, MonoInStereoOut)
    {
        WendrelQT2090AudioProcessor p;
        ASSERT_TRUE (setLayout (p, 1, 2));
        p.setParameter (ParameterIndex::stereo, 1.0f);
        p.prepareToPlay (44100.0, 512);

        auto buffer = noiseBuffer (2, 8192);
        buffer.clear (1, 0, 8192); // whatever the host left in the second channel
        auto expected = buffer;
        expected.copyFrom (1, 0, expected, 0, 0, 8192);

        DeluxeElectricMistressFlanger reference;
        prepareLikeProcessor (reference, 0, p, 44100.0f);
        reference.processStereo (expected.getWritePointer (0), expected.getWritePointer (1), 8192);

        processInBlocks (p, buffer, 512);
        EXPECT_EQ (maxAbsDifference (buffer, expected, 0, 0, 8192), 0.0f);
        EXPECT_EQ (maxAbsDifference (buffer, expected, 1, 0, 8192), 0.0f);
        EXPECT_GT (maxAbsDifference (buffer, noiseBuffer (2, 8192), 1, 0, 8192), 0.01f); // the sides differ
    }

    // Stereo in, mono out: only channel 0 is processed, with processMono.
    TEST (AudioPath, StereoInMonoOut)
    {
        juce::AudioBuffer<float> outputs[2];

        for (unsigned rightSeed : { 1u, 2u })
        {
            WendrelQT2090AudioProcessor p;
            ASSERT_TRUE (setLayout (p, 2, 1));
            p.setParameter (ParameterIndex::flangerType, 0.5f);
            p.prepareToPlay (48000.0, 256);

            auto buffer = noiseBuffer (2, 4096);
            auto otherRight = noiseBuffer (1, 4096, rightSeed);
            buffer.copyFrom (1, 0, otherRight, 0, 0, 4096);

            auto expected = buffer;
            Flanger117 reference;
            prepareLikeProcessor (reference, 1, p, 48000.0f);
            reference.processMono (expected.getWritePointer (0), 4096);

            processInBlocks (p, buffer, 256);
            EXPECT_EQ (maxAbsDifference (buffer, expected, 0, 0, 4096), 0.0f);
            outputs[rightSeed - 1] = buffer;
        }

        EXPECT_EQ (maxAbsDifference (outputs[0], outputs[1], 0, 0, 4096), 0.0f); // the right input is ignored
    }

    struct RateCase
    {
        double rate;
        int fadeLength;
    };

    class BypassFade : public testing::TestWithParam<RateCase>
    {};

    // onBypass 1 -> 0 fades linearly to dry over fadeLength samples, after which the models
    // stop; 0 -> 1 fades back in, the models resuming from where they stopped.
    TEST_P (BypassFade, FadesOutStopsAndResumes)
    {
        const auto [rate, fadeLength] = GetParam();
        constexpr int block = 512;
        const int total = 4 * block + fadeLength + 3 * block + fadeLength + 2 * block;

        WendrelQT2090AudioProcessor p;
        p.setParameter (ParameterIndex::flangerType, 1.0f);
        p.prepareToPlay (rate, block);
        EXPECT_EQ (p.getFadeLength(), fadeLength);

        const auto input = noiseBuffer (2, total);
        auto buffer = input;

        // The model alone, fed only the blocks in which the processor runs it.
        ElectricMistressFlanger model;
        prepareLikeProcessor (model, 2, p, (float) rate);
        auto wet = input;

        const int fadeOutStart = 4 * block, frozenStart = fadeOutStart + fadeLength, fadeInStart = frozenStart + 3 * block;
        processInBlocks (p, buffer, block, 0, fadeOutStart);
        p.setParameter (ParameterIndex::onBypass, 0.0f);
        processInBlocks (p, buffer, block, fadeOutStart, fadeInStart);
        p.setParameter (ParameterIndex::onBypass, 1.0f);
        processInBlocks (p, buffer, block, fadeInStart, total);

        model.processStereo (wet.getWritePointer (0), wet.getWritePointer (1), frozenStart);
        model.processStereo (wet.getWritePointer (0, fadeInStart), wet.getWritePointer (1, fadeInStart), total - fadeInStart);

        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < total; ++i)
            {
                float w = 1.0f;
                if (i >= fadeOutStart && i < frozenStart)
                    w = 1.0f - (float) (i - fadeOutStart + 1) / (float) fadeLength;
                else if (i >= frozenStart && i < fadeInStart)
                    w = 0.0f;
                else if (i >= fadeInStart && i < fadeInStart + fadeLength)
                    w = (float) (i - fadeInStart + 1) / (float) fadeLength;

                const float expected = (1.0f - w) * input.getSample (ch, i) + w * wet.getSample (ch, i);
                ASSERT_NEAR (buffer.getSample (ch, i), expected, 1e-5f) << "rate " << rate << " ch " << ch << " sample " << i;
            }
        }
    }

    INSTANTIATE_TEST_SUITE_P (Rates, BypassFade,
                              testing::Values (RateCase { 32000.0, 1024 }, RateCase { 44100.0, 2048 }, RateCase { 96000.0, 4096 },
                                               RateCase { 192000.0, 8192 }));

    // The incoming model is reset and started 50 ms of audio after the last type change; the
    // output then moves linearly to it over fadeLength samples.
    TEST (AudioPath, TypeCrossfadeStarts50MsAfterTheLastChange)
    {
        struct Case
        {
            int blockSize;
            std::vector<std::pair<int, float>> changes;
            int switchAt;
        };
        // changes: (sample at whose block start the value is set, flangerType value)
        const std::vector<Case> cases {
            { 512, { { 1024, 1.0f } }, 1024 + 2205 },
            { 512, { { 1024, 0.3f }, { 1536, 1.0f } }, 1536 + 2205 }, // a burst: the wait restarts
            { 20000, { { 0, 1.0f } }, 2205 },                         // inside one long block
            { 7, { { 700, 1.0f } }, 700 + 2205 },
        };

        for (const auto& c : cases)
        {
            constexpr int total = 9000;
            WendrelQT2090AudioProcessor p;
            p.prepareToPlay (44100.0, c.blockSize);

            const auto input = noiseBuffer (2, total);
            auto buffer = input;
            int done = 0;

            for (const auto& [at, value] : c.changes)
            {
                processInBlocks (p, buffer, c.blockSize, done, at);
                p.setParameter (ParameterIndex::flangerType, value);
                done = at;
            }

            processInBlocks (p, buffer, c.blockSize, done, total);
            EXPECT_EQ (p.getRunningType(), 2);

            // Expected: the old model throughout, the new one reset and started at the switch.
            DeluxeElectricMistressFlanger oldModel;
            ElectricMistressFlanger newModel;
            prepareLikeProcessor (oldModel, 0, p, 44100.0f);
            prepareLikeProcessor (newModel, 2, p, 44100.0f);
            newModel.reset();
            newModel.start();

            auto oldOut = input, newOut = input;
            oldModel.processStereo (oldOut.getWritePointer (0), oldOut.getWritePointer (1), total);
            newModel.processStereo (newOut.getWritePointer (0, c.switchAt), newOut.getWritePointer (1, c.switchAt),
                                    total - c.switchAt);

            for (int ch = 0; ch < 2; ++ch)
            {
                for (int i = 0; i < total; ++i)
                {
                    const float g = i < c.switchAt ? 1.0f : std::max (0.0f, 1.0f - (float) (i - c.switchAt + 1) / 2048.0f);
                    const float expected = i < c.switchAt ? oldOut.getSample (ch, i)
                                                          : (1.0f - g) * newOut.getSample (ch, i) + g * oldOut.getSample (ch, i);
                    ASSERT_NEAR (buffer.getSample (ch, i), expected, 2e-5f)
                        << "block " << c.blockSize << " ch " << ch << " sample " << i;
                }
            }
        }
    }

    // 0 -> 2 and back to 0 while the cross-fade still runs (possible where the fade outlasts
    // the 50 ms wait, as at 35 kHz: 2048 samples against 1750): the fade turns round without
    // resetting the model that is still sounding, and ends on it.
    TEST (AudioPath, QuickReturnToTheSoundingTypeFadesBack)
    {
        WendrelQT2090AudioProcessor p;
        p.prepareToPlay (35000.0, 250);
        auto buffer = noiseBuffer (2, 20000);
        const auto input = buffer;

        p.setParameter (ParameterIndex::flangerType, 1.0f);
        processInBlocks (p, buffer, 250, 0, 2000); // switch at 1750
        EXPECT_EQ (p.getSelectedType(), 2);
        p.setParameter (ParameterIndex::flangerType, 0.0f); // back at 2000 + 1750, still fading
        processInBlocks (p, buffer, 250, 2000, 20000);
        EXPECT_EQ (p.getRunningType(), 0);
        EXPECT_EQ (p.getSelectedType(), 0);

        // Model 0 was never reset: the end of the output is model 0 run continuously.
        DeluxeElectricMistressFlanger reference;
        prepareLikeProcessor (reference, 0, p, 35000.0f);
        auto expected = input;
        reference.processStereo (expected.getWritePointer (0), expected.getWritePointer (1), 20000);
        EXPECT_LT (maxAbsDifference (buffer, expected, 0, 8000, 20000), 1e-6f);
        EXPECT_GT (maxAbsDifference (buffer, expected, 0, 1750, 5000), 1e-3f); // model 2 was heard in between

        // And nothing jumps where the fade turned round.
        for (int i = 1; i < 20000; ++i)
            ASSERT_LT (std::fabs (buffer.getSample (0, i) - buffer.getSample (0, i - 1)), 1.5f) << i;
    }

    TEST (AudioPath, ParametersReachEveryModelUnderItsOwnIndex)
    {
        for (float type : { 0.0f, 0.5f })
        {
            WendrelQT2090AudioProcessor p;
            p.setParameter (ParameterIndex::flangerType, type);
            p.prepareToPlay (48000.0, 128);
            auto buffer = noiseBuffer (2, 128);
            juce::MidiBuffer midi;

            p.setParameter (ParameterIndex::feedback, 0.8f);
            p.setParameter (ParameterIndex::delay, 0.3f);
            p.setParameter (ParameterIndex::rate, 1.0f);
            p.processBlock (buffer, midi);

            EXPECT_EQ (p.getModel (0).getParameter (5), 0.8f);
            EXPECT_EQ (p.getModel (1).getParameter (4), 0.8f);
            EXPECT_EQ (p.getModel (2).getParameter (5), 0.8f);
            EXPECT_EQ (p.getModel (0).getParameter (4), 0.3f);
            EXPECT_EQ (p.getModel (1).getParameter (5), 0.3f);
            EXPECT_EQ (p.getModel (2).getParameter (4), 0.3f);

            // Only the selected model recomputed its LFO rate (parameterChanged).
            const float rates[] = { dynamic_cast<DeluxeElectricMistressFlanger&> (p.getModel (0)).getLfoFrequency(),
                                    dynamic_cast<Flanger117&> (p.getModel (1)).getLfoFrequency(),
                                    dynamic_cast<ElectricMistressFlanger&> (p.getModel (2)).getLfoFrequency() };
            const int selected = type == 0.0f ? 0 : 1;

            for (int m = 0; m < 3; ++m)
                EXPECT_NEAR (rates[m], m == selected ? 20.0f : 0.352f, 0.01f) << "type " << type << " model " << m;
        }
    }

    TEST (AudioPath, TempoFromThePlayHeadReachesEveryModel)
    {
        WendrelQT2090AudioProcessor p;
        TestPlayHead head;
        head.bpm = 90.0;
        p.setPlayHead (&head);
        p.prepareToPlay (48000.0, 64);

        for (int m = 0; m < 3; ++m)
            EXPECT_EQ (p.getModel (m).getTempo(), 90.0f);

        head.bpm = 140.0;
        auto buffer = noiseBuffer (2, 0);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi); // even a block of no samples
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ (p.getModel (m).getTempo(), 140.0f);

        head.bpm.reset(); // a play head without a tempo leaves it where it was
        auto more = noiseBuffer (2, 64);
        p.processBlock (more, midi);
        EXPECT_EQ (p.getModel (1).getTempo(), 140.0f);
        p.setPlayHead (nullptr);
    }

    // A block of no samples forwards parameters and changes nothing else.
    TEST (AudioPath, EmptyBlockOnlyForwardsParameters)
    {
        WendrelQT2090AudioProcessor a, b;
        a.prepareToPlay (44100.0, 256);
        b.prepareToPlay (44100.0, 256);
        auto bufferA = noiseBuffer (2, 4096), bufferB = bufferA;

        processInBlocks (a, bufferA, 256, 0, 1024);
        processInBlocks (b, bufferB, 256, 0, 1024);
        a.setParameter (ParameterIndex::depth, 0.9f);
        b.setParameter (ParameterIndex::depth, 0.9f);

        juce::AudioBuffer<float> empty (2, 0);
        juce::MidiBuffer midi;
        a.processBlock (empty, midi);
        EXPECT_EQ (a.getModel (0).getParameter (3), 0.9f);

        processInBlocks (a, bufferA, 256, 1024, 4096);
        processInBlocks (b, bufferB, 256, 1024, 4096);
        EXPECT_EQ (maxAbsDifference (bufferA, bufferB, 0, 0, 4096), 0.0f);
        EXPECT_EQ (maxAbsDifference (bufferA, bufferB, 1, 0, 4096), 0.0f);
    }

    // Blocks longer than the scratch arrays are processed whole, the same as in small blocks.
    TEST (AudioPath, LongBlocksMatchShortOnes)
    {
        for (int longBlock : { 16385, 50000, 65536 })
        {
            WendrelQT2090AudioProcessor a, b;
            a.prepareToPlay (44100.0, 512); // announces 512, then gets more
            b.prepareToPlay (44100.0, 512);
            a.setParameter (ParameterIndex::flangerType, 0.5f); // a type switch inside the long block
            b.setParameter (ParameterIndex::flangerType, 0.5f);

            auto bufferA = noiseBuffer (2, 70000), bufferB = bufferA;
            processInBlocks (a, bufferA, longBlock);
            processInBlocks (b, bufferB, 500);
            EXPECT_EQ (maxAbsDifference (bufferA, bufferB, 0, 0, 70000), 0.0f) << longBlock;
            EXPECT_EQ (maxAbsDifference (bufferA, bufferB, 1, 0, 70000), 0.0f) << longBlock;
        }
    }

    // A NaN or infinity from the host is silence to the models: the output equals that of the
    // same input with zeros in its place, and flanging goes on.
    TEST (AudioPath, NonFiniteInputIsTreatedAsSilence)
    {
        const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();

        for (float type : { 0.0f, 0.5f, 1.0f })
        {
            WendrelQT2090AudioProcessor a, b;
            for (auto* p : { &a, &b })
            {
                p->setParameter (ParameterIndex::flangerType, type);
                p->setParameter (ParameterIndex::feedback, 1.0f);
                p->prepareToPlay (48000.0, 480);
            }

            auto bufferA = noiseBuffer (2, 96000), bufferB = bufferA;
            for (int i = 20000; i < 20500; ++i)
            {
                bufferA.setSample (0, i, i % 3 == 0 ? nan : (i % 3 == 1 ? inf : -inf));
                bufferA.setSample (1, i, nan);
                bufferB.setSample (0, i, 0.0f);
                bufferB.setSample (1, i, 0.0f);
            }

            processInBlocks (a, bufferA, 480);
            processInBlocks (b, bufferB, 480);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 96000; ++i)
                    ASSERT_TRUE (std::isfinite (bufferA.getSample (ch, i))) << type << " " << i;

            EXPECT_EQ (maxAbsDifference (bufferA, bufferB, 0, 0, 96000), 0.0f);
            EXPECT_GT (bufferA.getRMSLevel (0, 48000, 48000), 0.05f); // still flanging a second later
        }
    }

    TEST (AudioPath, FullyBypassedBlocksPassUnchanged)
    {
        WendrelQT2090AudioProcessor p;
        p.setParameter (ParameterIndex::onBypass, 0.0f);
        p.prepareToPlay (44100.0, 256);
        auto buffer = noiseBuffer (2, 1024);
        const auto original = buffer;
        processInBlocks (p, buffer, 256);
        EXPECT_EQ (maxAbsDifference (buffer, original, 0, 0, 1024), 0.0f);
        EXPECT_EQ (maxAbsDifference (buffer, original, 1, 0, 1024), 0.0f);
    }

    // Sample rates from 8 to 384 kHz and block sizes changing from call to call, with every
    // parameter moving: the output stays finite and bounded.
    TEST (AudioPath, RobustOverRatesBlockSizesAndParameterSweeps)
    {
        std::mt19937 random (17);

        for (double rate :
             { 8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 })
        {
            WendrelQT2090AudioProcessor p;
            p.prepareToPlay (rate, 1024);
            auto buffer = noiseBuffer (2, 65536, 3, 1.0f);
            juce::MidiBuffer midi;
            float loudest = 0.0f;

            for (int call = 0; call < 24; ++call)
            {
                const int n = call % 6 == 5 ? 65536 : 1 + (int) (random() % 4000);
                juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, 0, n);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                        block.setSample (ch, i, std::sin (0.01f * (float) (i + call)) * ((i / 50) % 2 == 0 ? 1.0f : -1.0f));

                p.setParameter (call % numHostParameters, std::uniform_real_distribution<float> (0.0f, 1.0f) (random));
                p.processBlock (block, midi);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                    {
                        ASSERT_TRUE (std::isfinite (block.getSample (ch, i))) << rate << " call " << call;
                        loudest = std::max (loudest, std::fabs (block.getSample (ch, i)));
                    }
            }

            EXPECT_LT (loudest, 30.0f) << rate;
        }
    }

    // Rates the circuits cannot run at and absurd block sizes: a defined outcome, no crash.
    TEST (AudioPath, AbsurdRatesPassThroughAndAbsurdBlockSizesAreCapped)
    {
        for (double rate : { 0.0, -44100.0, 100.0, 1.0e9, std::numeric_limits<double>::quiet_NaN() })
        {
            WendrelQT2090AudioProcessor p;
            p.prepareToPlay (rate, 512);
            auto buffer = noiseBuffer (2, 512);
            const auto original = buffer;
            juce::MidiBuffer midi;
            p.processBlock (buffer, midi);
            EXPECT_EQ (maxAbsDifference (buffer, original, 0, 0, 512), 0.0f) << rate;
        }

        for (int blockSize : { 0, -5, 1 << 30 })
        {
            WendrelQT2090AudioProcessor p;
            p.prepareToPlay (48000.0, blockSize);
            auto buffer = noiseBuffer (2, 20000);
            juce::MidiBuffer midi;
            p.processBlock (buffer, midi);
            EXPECT_TRUE (std::isfinite (buffer.getSample (1, 19999)));
            EXPECT_GT (buffer.getRMSLevel (0, 0, 20000), 0.01f);
        }
    }

    // Nothing on the audio thread allocates: blocks of any length, parameter and tempo
    // changes, a type switch, a bypass fade.
    TEST (AudioPath, ProcessBlockDoesNotAllocate)
    {
        WendrelQT2090AudioProcessor p;
        TestPlayHead head;
        head.bpm = 120.0;
        p.setPlayHead (&head);
        p.prepareToPlay (48000.0, 512);
        auto buffer = noiseBuffer (2, 40000);
        juce::MidiBuffer midi;

        ScopedAllocationCount allocations;

        for (int call = 0; call < 60; ++call)
        {
            const int n = call == 30 ? 40000 : (call % 7) * 100;
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, 0, n);
            p.setParameter (2 + call % 9, (float) (call % 10) / 10.0f);
            if (call == 5)
                p.setParameter (ParameterIndex::flangerType, 1.0f);
            if (call == 40)
                p.setParameter (ParameterIndex::onBypass, 0.0f);
            if (call == 50)
                p.setParameter (ParameterIndex::onBypass, 1.0f);
            head.bpm = 100.0 + call;
            p.processBlock (block, midi);
        }

        EXPECT_EQ (allocations.count(), 0);
        p.setPlayHead (nullptr);
    }
}
