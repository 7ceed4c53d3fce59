/*
 * Runs one set of checks on three flanger models, plus one check for Flanger117 alone. Most build
 * two models with prepareModel, feed them the same signal by different routes and demand bit-equal
 * output, so any hidden difference in state shows. Settings reach a model in two steps that the
 * checks keep apart: setParameter stores and converts a value, while parameterChanged makes a
 * running model move to it. Reset followed by start applies the stored values without that second
 * call. The last check counts allocations while all of this goes on.
 */
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
    // Empty, because each check makes its own models and nothing may carry over from one to the
    // next.
    template <typename Model>
    class FlangerModelTest : public testing::Test
    {};

    using Models = testing::Types<DeluxeElectricMistressFlanger, Flanger117, ElectricMistressFlanger>;
    TYPED_TEST_SUITE (FlangerModelTest, Models);

    // Only the indices that all three models share. Delay and Feedback swap places between them (4
    // and 5), so those come from TypeParam.
    constexpr int depthIndex = 3, mixIndex = 6, levelIndex = 7, stereoIndex = 8, syncIndex = 9;

    TYPED_TEST (FlangerModelTest, ParameterTable)
    {
        TypeParam model;
        const bool is117 = std::string (model.getName()) == "Flanger117";
        const std::vector<std::string> names = is117
            ? std::vector<std::string> { "Bypass", "Rate", "RateSync", "Depth",    "Feedback",
                                         "Delay",  "Mix",  "Level",    "StereoOn", "SyncOn" }
            : std::vector<std::string> { "Bypass",   "Rate", "RateSync", "Depth",    "Delay",
                                         "Feedback", "Mix",  "Level",    "StereoOn", "SyncOn" };
        // Each control has the same default in both tables except StereoOn: Delay is 0 and
        // Feedback 0.5 wherever they stand. Values 4 and 5 therefore swap along with the names.
        const std::vector<float> defaults = is117 ? std::vector<float> { 1, 0.2f, 0.16666667f, 0.2f, 0.5f, 0, 0.5f, 0.5f, 0, 0 }
                                                  : std::vector<float> { 1, 0.2f, 0.16666667f, 0.2f, 0, 0.5f, 0.5f, 0.5f, 1, 0 };

        EXPECT_EQ (model.getNumParameters(), 10);
        for (int i = 0; i < 10; ++i)
        {
            EXPECT_EQ (model.getParameterName (i), names[(size_t) i]);
            EXPECT_EQ (model.getParameterDefault (i), defaults[(size_t) i]);
            EXPECT_EQ (model.getParameter (i), defaults[(size_t) i]); // applied by the constructor
        }

        // One past the end and one before the start: both must answer with an empty value instead
        // of reading outside the table.
        EXPECT_STREQ (model.getParameterName (10), "");
        EXPECT_EQ (model.getParameterDefault (-1), 0.0f);
        EXPECT_EQ (model.getTempo(), 120.0f);
        EXPECT_EQ (model.getMaxBlockSize(), 0);
        EXPECT_EQ (model.isStereoOn(), ! is117);
    }

    // No parameterChanged and no prepareModel here: the converted values must follow from
    // setParameter alone.
    TYPED_TEST (FlangerModelTest, ParameterConversions)
    {
        TypeParam model;
        // The bottom of the Depth travel is 0.01 ms, not zero.
        model.setParameter (depthIndex, 0.0f);
        EXPECT_FLOAT_EQ (model.getDepthMs(), 0.01f);
        model.setParameter (depthIndex, 1.0f);
        EXPECT_FLOAT_EQ (model.getDepthMs(), 10.0f);
        model.setParameter (TypeParam::delayIndex, 1.0f);
        EXPECT_FLOAT_EQ (model.getDelayMs(), 10.0f);
        model.setParameter (levelIndex, 0.5f);
        EXPECT_FLOAT_EQ (model.getLevelGain(), 1.0f);
        // The switch is on well below half travel: 0.01 is enough.
        model.setParameter (stereoIndex, 0.01f);
        EXPECT_TRUE (model.isStereoOn());
        model.setParameter (syncIndex, 0.0f);
        EXPECT_FALSE (model.isSyncOn());

        model.setParameter (10, 0.3f); // outside the table: nothing stored, nothing converted
        EXPECT_FLOAT_EQ (model.getLevelGain(), 1.0f);
    }

    // With sync off, Rate alone counts, and its law is strongly curved: 0.2 gives 0.352 Hz, where
    // a straight line from 0.01 to 20 Hz would give about 4. With sync on, RateSync and the tempo
    // decide. At 120 bpm there are 2 beats per second, so 0.5 Hz is a cycle of 4 beats and 1/16 Hz
    // one of 32; at 90 bpm, 1.5 Hz is one beat.
    TYPED_TEST (FlangerModelTest, LfoRatesFollowTheirLaws)
    {
        struct Case
        {
            float rate, rateSync, sync, tempo, hz;
        };

        for (const auto c : { Case { 0.0f, 0.5f, 0.0f, 120.0f, 0.01f }, Case { 1.0f, 0.5f, 0.0f, 120.0f, 20.0f },
                              Case { 0.2f, 0.5f, 0.0f, 120.0f, 0.352f }, Case { 0.2f, 1.0f / 6.0f, 1.0f, 120.0f, 0.5f },
                              Case { 0.2f, 0.0f, 1.0f, 120.0f, 1.0f / 16.0f }, Case { 0.2f, 0.44444445f, 1.0f, 90.0f, 1.5f } })
        {
            TypeParam model;
            prepareModel (model, 48000.0f, { { 1, c.rate }, { 2, c.rateSync }, { syncIndex, c.sync } }, c.tempo);
            // The tolerance is relative, 0.2 percent, so the 0.01 Hz case is held as tightly as
            // the 20 Hz one.
            EXPECT_NEAR (model.getLfoFrequency(), c.hz, c.hz * 2e-3f) << c.rate << " " << c.rateSync << " " << c.sync;
        }
    }

    TYPED_TEST (FlangerModelTest, TempoChangesTakeEffectAtTheNextBlockOnlyWithSyncOn)
    {
        TypeParam model;
        prepareModel (model, 48000.0f, { { 2, 1.0f / 6.0f } }); // "1/1": 0.5 Hz at 120 bpm when synced
        auto block = testNoise (64);
        const float freeRate = model.getLfoFrequency();

        model.setTempo (60.0f);
        // The temporary right-hand buffer lives until the end of the whole statement, so its
        // pointer stays valid throughout the call.
        model.processStereo (block.data(), testNoise (64).data(), 64);
        EXPECT_FLOAT_EQ (model.getLfoFrequency(), freeRate); // sync off: the tempo does nothing

        // The tempo given while sync was off has been kept. At 60 bpm a cycle of 4 beats lasts 4
        // seconds, hence 0.25 Hz as soon as the switch is reported, without another block.
        model.setParameter (syncIndex, 1.0f);
        model.parameterChanged (syncIndex);
        EXPECT_NEAR (model.getLfoFrequency(), 0.25f, 1e-5f);

        model.setTempo (120.0f);
        EXPECT_NEAR (model.getLfoFrequency(), 0.25f, 1e-5f); // not before the next block
        model.processMono (block.data(), 64);
        EXPECT_NEAR (model.getLfoFrequency(), 0.5f, 1e-5f);
    }

    // A Level change ramps only after parameterChanged, over 1024 x band factor samples.
    TYPED_TEST (FlangerModelTest, LevelRampsAfterParameterChangedOnly)
    {
        // Both rates are expected to ramp over 2048 samples, which is a band factor of 2.
        for (float rate : { 44100.0f, 48000.0f })
        {
            TypeParam reference, model;
            prepareModel (reference, rate);
            prepareModel (model, rate);

            const int n = 6000;
            auto input = sine (n, 440.0, rate);
            auto a = input, b = input, b2 = input;

            reference.processMono (a.data(), 1000);
            model.setParameter (levelIndex, 1.0f); // gain 2, but no ramp yet
            model.processMono (b.data(), 1000);

            // Bit-equal, not just near: the stored Level must have no effect at all until it is
            // reported.
            for (int i = 0; i < 1000; ++i)
                ASSERT_EQ (a[(size_t) i], b[(size_t) i]) << i;

            model.parameterChanged (levelIndex);
            reference.processMono (a.data() + 1000, n - 1000);
            model.processMono (b.data() + 1000, n - 1000);

            for (int i = 1000; i < n; ++i)
            {
                // Near the zero crossings the quotient below would show rounding more than gain.
                if (std::fabs (a[(size_t) i]) < 1e-3f)
                    continue;

                // The first sample after the call has already moved one step: i = 1000 gives
                // 1/2048. At i = 3047 the step reaches 1, so the ratio is 2 and stays there.
                const double step = std::min (i - 999, 2048) / 2048.0;
                ASSERT_NEAR (b[(size_t) i] / a[(size_t) i], 1.0 + step, 1e-4) << rate << " sample " << i;
            }
        }
    }

    // Whatever the delay line does, Mix 0 takes nothing from it.
    TYPED_TEST (FlangerModelTest, MixZeroIgnoresTheDelayPath)
    {
        TypeParam a, b;
        prepareModel (a, 44100.0f, { { mixIndex, 0.0f }, { depthIndex, 0.1f } });
        // Depth, Delay and Rate all differ from the first model, so the delayed signals differ
        // too. Any leak from the delay path would break the exact match.
        prepareModel (b, 44100.0f, { { mixIndex, 0.0f }, { depthIndex, 1.0f }, { TypeParam::delayIndex, 1.0f }, { 1, 1.0f } });

        auto l1 = testNoise (4000, 1), r1 = testNoise (4000, 2);
        auto l2 = l1, r2 = r1;
        a.processStereo (l1.data(), r1.data(), 4000);
        b.processStereo (l2.data(), r2.data(), 4000);
        EXPECT_EQ (l1, l2);
        EXPECT_EQ (r1, r2);
    }

    // An impulse through a 10 ms delay: echoes at 20 and 30 ms only with regeneration.
    TYPED_TEST (FlangerModelTest, FeedbackZeroGivesNoRegeneration)
    {
        // Depth and Rate at 0 keep the delay nearly still, so the echoes fall at predictable
        // places.
        const auto echoes = [] (float feedback) {
            TypeParam model;
            prepareModel (model, 48000.0f,
                          { { mixIndex, 1.0f },
                            { depthIndex, 0.0f },
                            { TypeParam::delayIndex, 1.0f },
                            { TypeParam::feedbackIndex, feedback },
                            { 1, 0.0f } });
            std::vector<float> x (2400, 0.0f);
            x[0] = 0.5f;
            model.processMono (x.data(), (int) x.size());

            const auto peak = [&x] (int from, int to) {
                float m = 0.0f;
                for (int i = from; i < to; ++i)
                    m = std::max (m, std::fabs (x[(size_t) i]));
                return m;
            };

            // 10 ms at 48000 Hz is 480 samples, so the echoes are due at 480, 960 and 1440. Each
            // window opens 10 samples early and closes 20, 30 and 40 samples late, which leaves
            // room for an echo that is smeared more with each pass.
            return std::vector<float> { peak (470, 500), peak (950, 990), peak (1430, 1480) };
        };

        const auto without = echoes (0.0f), with = echoes (1.0f);
        // Later echoes are judged relative to the first, so the models' different output levels do
        // not matter. That only means something if there is a first echo, hence the stop here.
        ASSERT_GT (without[0], 0.05f); // the first pass through the delay
        EXPECT_LT (without[1], 0.01f * without[0]);
        EXPECT_LT (without[2], 0.01f * without[0]);
        EXPECT_GT (with[1], 0.1f * with[0]);
    }

    // Both sides get the same input, so a difference between the outputs can only come from the
    // stereo setting.
    TYPED_TEST (FlangerModelTest, StereoSpreadSweepsTheChannelsApart)
    {
        for (float stereo : { 0.0f, 1.0f })
        {
            TypeParam model;
            prepareModel (model, 44100.0f, { { stereoIndex, stereo }, { depthIndex, 1.0f }, { 1, 0.6f } });
            auto l = testNoise (8000), r = l;
            model.processStereo (l.data(), r.data(), 8000);

            if (stereo > 0.0f)
            {
                EXPECT_NE (l, r);
            }
            else
            {
                EXPECT_EQ (l, r);
            }
        }
    }

    // With stereo off, the left channel of a stereo block is exactly the mono result.
    TYPED_TEST (FlangerModelTest, StereoOfIdenticalInputsEqualsMono)
    {
        // Two models, because a run moves the sweep and fills the delay line: a second run on the
        // same one would start from another state.
        TypeParam stereo, mono;
        prepareModel (stereo, 48000.0f, { { stereoIndex, 0.0f }, { depthIndex, 0.7f } });
        prepareModel (mono, 48000.0f, { { stereoIndex, 0.0f }, { depthIndex, 0.7f } });
        auto l = testNoise (3000), r = l, m = l;
        stereo.processStereo (l.data(), r.data(), 3000);
        mono.processMono (m.data(), 3000);
        EXPECT_EQ (l, m);
        EXPECT_EQ (r, m);
    }

    // Ramps, glides and the sweep must advance independently of where the caller cuts the signal.
    // Work done once per call that altered the sound would break the exact match.
    TYPED_TEST (FlangerModelTest, BlockSizeDoesNotChangeTheResult)
    {
        TypeParam whole, pieces;
        prepareModel (whole, 44100.0f, { { depthIndex, 0.8f }, { 1, 0.5f } });
        prepareModel (pieces, 44100.0f, { { depthIndex, 0.8f }, { 1, 0.5f } });
        auto l1 = testNoise (5000, 3), r1 = testNoise (5000, 4);
        auto l2 = l1, r2 = r1;

        whole.processStereo (l1.data(), r1.data(), 5000);

        // A fixed seed gives the same cuts in each run, so a failure can be repeated. Pieces are 1
        // to 97 samples long, and the last one is cut to what remains.
        std::mt19937 random (11);
        for (int done = 0; done < 5000;)
        {
            const int n = std::min (5000 - done, 1 + (int) (random() % 97));
            pieces.processStereo (l2.data() + done, r2.data() + done, n);
            done += n;
        }

        EXPECT_EQ (l1, l2);
        EXPECT_EQ (r1, r2);
    }

    // Settings given to a model that is not running reach its sound only at its next start.
    TYPED_TEST (FlangerModelTest, SettingsOfAnInactiveModelTakeEffectAtStart)
    {
        const std::vector<std::pair<int, float>> changed {
            { depthIndex, 0.9f }, { TypeParam::delayIndex, 0.4f }, { levelIndex, 0.8f }, { 1, 0.7f }, { mixIndex, 0.3f }
        };
        TypeParam model, before, after;
        prepareModel (model, 44100.0f);
        prepareModel (before, 44100.0f);
        prepareModel (after, 44100.0f, changed);

        // Stored but not reported, so the run below must still match the model that has the old
        // settings. Mix would be heard at once and is held back until that comparison is done.
        for (const auto& [index, value] : changed)
            if (index != mixIndex) // Mix is read directly, no glide
                model.setParameter (index, value);

        auto x1 = testNoise (2000), x2 = x1;
        model.processMono (x1.data(), 2000);
        before.processMono (x2.data(), 2000);
        EXPECT_EQ (x1, x2);

        model.setParameter (mixIndex, 0.3f);
        // Reset drops what the first noise left in the delay line, and start takes up the stored
        // values without a glide. Both are needed to match a model that has not run yet.
        model.reset();
        model.start();
        auto y1 = testNoise (2000, 9), y2 = y1;
        model.processMono (y1.data(), 2000);
        after.processMono (y2.data(), 2000);
        EXPECT_EQ (y1, y2);
    }

    // A model that ran with other settings (glides under way, the regeneration filter moved),
    // then was reset and started at new settings, sounds as a new model at those settings:
    // nothing of the earlier run is left, the coefficient glides included.
    TYPED_TEST (FlangerModelTest, ResetAndStartLeaveNothingOfAnEarlierRun)
    {
        const std::vector<std::pair<int, float>> settings {
            { 1, 0.35f },       { depthIndex, 0.8f },  { TypeParam::delayIndex, 0.3f }, { TypeParam::feedbackIndex, 0.9f },
            { mixIndex, 0.6f }, { levelIndex, 0.45f }, { stereoIndex, 1.0f },
        };
        TypeParam used, fresh;
        prepareModel (used, 48000.0f, { { TypeParam::feedbackIndex, 0.1f }, { depthIndex, 0.2f } });
        for (const auto& [index, value] : std::vector<std::pair<int, float>> {
                 { TypeParam::feedbackIndex, 0.6f }, { depthIndex, 1.0f }, { levelIndex, 0.9f } })
        {
            // Reporting each change sets its glide going, so the run below leaves moving
            // coefficients behind for the reset to clear.
            used.setParameter (index, value);
            used.parameterChanged (index);
        }
        auto left = testNoise (5000, 3), right = testNoise (5000, 4);
        used.processStereo (left.data(), right.data(), 5000);

        // Everything between reset and start is set without parameterChanged, because start reads
        // the stored values.
        used.reset();
        used.setParameter (0, 1.0f);
        // The fresh model has defaults wherever the list is silent, such as RateSync and SyncOn.
        // The used model goes back to them first, so that both end up with the same ten values.
        for (int i = 1; i < 10; ++i)
            used.setParameter (i, used.getParameterDefault (i));
        for (const auto& [index, value] : settings)
            used.setParameter (index, value);
        used.start();
        prepareModel (fresh, 48000.0f, settings);

        auto l1 = testNoise (4096, 5), r1 = testNoise (4096, 6), l2 = l1, r2 = r1;
        used.processStereo (l1.data(), r1.data(), 4096);
        fresh.processStereo (l2.data(), r2.data(), 4096);
        EXPECT_EQ (l1, l2);
        EXPECT_EQ (r1, r2);
    }

    TYPED_TEST (FlangerModelTest, BypassedModelLeavesBlocksUntouched)
    {
        TypeParam model;
        // Parameter 0 works against its name: 0 bypasses the model, and the default of 1 lets it
        // process.
        prepareModel (model, 48000.0f, { { 0, 0.0f } });
        auto x = testNoise (100), original = x;
        model.processMono (x.data(), 100);
        EXPECT_EQ (x, original);
    }

    TYPED_TEST (FlangerModelTest, ProcessDispatchesOnChannelsAndStereo)
    {
        TypeParam a, b;
        prepareModel (a, 48000.0f, { { stereoIndex, 1.0f } });
        prepareModel (b, 48000.0f, { { stereoIndex, 1.0f } });

        // The right buffer starts silent while the reference gets the input on both sides. They
        // match only if process ignores what the right buffer held and writes its result there.
        auto l = testNoise (500), r = std::vector<float> (500, 0.0f);
        auto l2 = l, r2 = l;
        a.process (l.data(), r.data(), 500); // one channel, stereo on: the input feeds both sides
        b.processStereo (l2.data(), r2.data(), 500);
        EXPECT_EQ (l, l2);
        EXPECT_EQ (r, r2);
    }

    TYPED_TEST (FlangerModelTest, StereoNotificationOnArrangementChanges)
    {
        // Declared before the model and so destroyed after it, since the model is given a pointer
        // to it.
        struct Counter final : ModelMessageBroadcaster::Listener
        {
            void modelMessage (const char*) override { ++count; }
            int count = 0;
        } counter;

        TypeParam model;
        model.setListener (&counter);
        model.setParameter (stereoIndex, 0.0f);
        // Stereo starts on in two of the models and off in Flanger117, so the first switch to off
        // may or may not send a message. Counting from here makes the check the same for all
        // three.
        const int afterOff = counter.count;
        model.setParameter (stereoIndex, 0.0f); // no change: no message
        EXPECT_EQ (counter.count, afterOff);
        model.setParameter (stereoIndex, 1.0f);
        EXPECT_EQ (counter.count, afterOff + 1);

        // Stereo stays at 1 from here on, yet one more message is due in total, because the change
        // of channel count alone makes the arrangement count as new.
        model.setNumChannels (2); // with two channels the next one-channel evaluation reports again
        model.setParameter (stereoIndex, 1.0f);
        model.setNumChannels (1);
        model.setParameter (stereoIndex, 1.0f);
        EXPECT_EQ (counter.count, afterOff + 2);
    }

    // Every parameter swept over 0..1 under full-scale input: nothing runs away.
    TYPED_TEST (FlangerModelTest, StaysFiniteAndBoundedOverEveryParameter)
    {
        for (float rate : { 44100.0f, 192000.0f })
        {
            TypeParam model;
            prepareModel (model, rate, { { TypeParam::feedbackIndex, 1.0f }, { mixIndex, 1.0f }, { levelIndex, 1.0f } });
            // An eighth of a second per setting: 5512 samples at 44100 Hz and 24000 at 192000 Hz.
            const int n = (int) (rate / 8.0f);
            auto square = std::vector<float> ((size_t) n);
            // Forty samples up and forty down, a full-scale square of about 551 Hz at 44100 Hz and
            // 2400 Hz at 192000 Hz.
            for (int i = 0; i < n; ++i)
                square[(size_t) i] = ((i / 40) % 2 == 0) ? 1.0f : -1.0f;

            float loudest = 0.0f;

            // One model goes through the whole sweep without a reset, and each parameter stays at
            // 1 once its turn is over. Later ones are thus swept on top of ever more extreme
            // settings. Index 0 is left out because bypass would stop the processing.
            for (int index = 1; index < 10; ++index)
            {
                for (float value : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
                {
                    model.setParameter (index, value);
                    model.parameterChanged (index);
                    auto l = square, r = testNoise (n, (unsigned) index, 1.0f);
                    model.processStereo (l.data(), r.data(), n);

                    for (int i = 0; i < n; ++i)
                    {
                        ASSERT_TRUE (std::isfinite (l[(size_t) i]) && std::isfinite (r[(size_t) i])) << index << " " << value;
                        loudest = std::max ({ loudest, std::fabs (l[(size_t) i]), std::fabs (r[(size_t) i]) });
                    }
                }
            }

            EXPECT_LT (loudest, 30.0f) << rate;
        }
    }

    // Outside their travel the laws would run away (Type 3's regeneration loop gains above one,
    // output gains of billions); a value from outside sounds as the nearest end of the travel,
    // and a non-finite one leaves the setting as it was.
    TYPED_TEST (FlangerModelTest, ValuesOutsideTheTravelSoundAsItsNearestEnd)
    {
        const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
        // The second number is the value that should be heard. Here -1 marks input that must be
        // ignored, which includes infinity: it is not clamped to an end as a large finite value
        // is.
        const std::vector<std::pair<float, float>> cases { { -1.0f, 0.0f },          { 2.0f, 1.0f },  { 4294967296.0f, 1.0f },
                                                           { -4294967296.0f, 0.0f }, { -inf, -1.0f }, { nan, -1.0f } };

        for (int index = 1; index < 10; ++index)
        {
            for (const auto& [given, heard] : cases)
            {
                TypeParam model, reference;
                prepareModel (model, 44100.0f, { { index, given } });
                // An ignored value leaves the default in place, so the reference for it is a model
                // with no settings given.
                prepareModel (reference, 44100.0f,
                              heard < 0.0f ? std::vector<std::pair<int, float>> {}
                                           : std::vector<std::pair<int, float>> { { index, heard } });
                // The limit applies to the stored value as well as the sound: after 2.0 the
                // parameter reads back as 1.0.
                EXPECT_EQ (model.getParameter (index), reference.getParameter (index)) << index << " " << given;

                auto l1 = testNoise (4096, 3, 1.0f), r1 = testNoise (4096, 4, 1.0f), l2 = l1, r2 = r1;
                model.processStereo (l1.data(), r1.data(), 4096);
                reference.processStereo (l2.data(), r2.data(), 4096);
                ASSERT_EQ (l1, l2) << index << " " << given;
                ASSERT_EQ (r1, r2) << index << " " << given;
            }
        }
    }

    TEST (Flanger117, MixZeroPassesTheInputAtAbout098PolarityKept)
    {
        Flanger117 model;
        prepareModel (model, 48000.0f, { { mixIndex, 0.0f } });

        for (double hz : { 100.0, 1000.0, 5000.0 })
        {
            auto x = sine (48000, hz, 48000.0);
            auto y = x;
            model.processMono (y.data(), (int) y.size());

            double dot = 0.0, inEnergy = 0.0, outEnergy = 0.0;
            // The first half second is skipped, so that only the settled signal is measured.
            for (size_t i = 24000; i < x.size(); ++i)
            {
                dot += x[i] * y[i];
                inEnergy += x[i] * x[i];
                outEnergy += y[i] * y[i];
            }

            // 0.667 x 1.47 is 0.9805, so the measured gain has to lie between about 0.970 and
            // 0.990.
            EXPECT_NEAR (std::sqrt (outEnergy / inEnergy), 0.667 * 1.47, 0.01) << hz;
            // The gain above comes from energies and would be the same for an inverted signal.
            // This correlation would be near -1 then; 0.99 allows a phase shift of about 8
            // degrees.
            EXPECT_GT (dot / std::sqrt (inEnergy * outEnergy), 0.99) << hz; // in phase, not inverted
        }
    }
}

#include "tests/support/AllocationCounter.h"

namespace
{
    TYPED_TEST (FlangerModelTest, ProcessingAndParameterChangesDoNotAllocate)
    {
        TypeParam model;
        prepareModel (model, 48000.0f);
        auto l = testNoise (512), r = testNoise (512, 3);

        // Counting starts here, after the model and the buffers have made their own allocations.
        ScopedAllocationCount allocations;

        for (int block = 0; block < 20; ++block)
        {
            for (int index = 1; index < 10; ++index)
            {
                // The values climb from 0 to 0.95 over the 20 blocks. SyncOn is above 0 from the
                // second block on, so the changing tempo is used as well.
                model.setParameter (index, 0.05f * (float) (block % 20));
                model.parameterChanged (index);
            }

            model.setTempo (100.0f + (float) block);
            model.processStereo (l.data(), r.data(), 512);
            model.processMono (l.data(), 1 + block);
        }

        // Restarting is held to the same rule as processing, so neither call may build its buffers
        // anew.
        model.reset();
        model.start();
        EXPECT_EQ (allocations.count(), 0);
    }
}
