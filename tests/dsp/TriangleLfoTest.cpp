#include "dsp/TriangleLfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    TEST (TriangleLfo, TableRows)
    {
        struct Row
        {
            int i;
            float a, b;
        };
        WavetableTriOscILP30 lfo;
        const auto& tableA = lfo.getTableA();
        const auto& tableB = lfo.getTableB();

        for (const auto row : { Row { 0, 0.0f, 1.0f }, Row { 128, 0.184965f, 0.665622f }, Row { 256, 0.402257f, 0.402257f },
                                Row { 384, 0.665622f, 0.184965f }, Row { 512, 1.0f, 0.0f }, Row { 768, 0.402257f, 0.402257f },
                                Row { 1023, 0.001344f, 0.997007f } })
        {
            EXPECT_NEAR (tableA[(size_t) row.i], row.a, 2e-6f) << row.i;
            EXPECT_NEAR (tableB[(size_t) row.i], row.b, 2e-6f) << row.i;
        }

        for (size_t i = 0; i < 1024; ++i)
            EXPECT_NEAR (tableB[i], tableA[(i + 512) % 1024], 1e-6f) << i;
    }

    WavetableTriOscILP30& runningAt (WavetableTriOscILP30& lfo, float rate, float hz)
    {
        lfo.setSampleRate (rate);
        lfo.reset();
        lfo.setFrequency (hz);
        lfo.update();
        lfo.snapToTarget();
        return lfo;
    }

    TEST (TriangleLfo, FirstOutputsAfterResetAreTheMinimum)
    {
        WavetableTriOscILP30 mono, stereo;
        EXPECT_EQ (runningAt (mono, 44100.0f, 1.0f).nextSample(), 0.0f);

        float first = -1.0f, second = -1.0f;
        runningAt (stereo, 44100.0f, 1.0f).nextStereo (first, second);
        EXPECT_EQ (first, 0.0f);
        EXPECT_EQ (second, 1.0f);
    }

    TEST (TriangleLfo, OnePeriodAtOneHertzLastsTheSampleRate)
    {
        WavetableTriOscILP30 lfo;
        runningAt (lfo, 44100.0f, 1.0f);
        EXPECT_FLOAT_EQ (lfo.getTargetIncrement(), 1024.0f / 44100.0f);

        float peak = 0.0f;
        int peakAt = -1;

        for (int n = 0; n < 44100; ++n)
        {
            const float v = lfo.nextSample();
            if (v > peak)
            {
                peak = v;
                peakAt = n;
            }
        }

        EXPECT_NEAR (peakAt, 22050, 2); // the maximum half a period in
        EXPECT_NEAR (peak, 1.0f, 1e-4f);
        // Back at the start, up to the rounding of 44100 single-precision phase additions.
        EXPECT_TRUE (lfo.getTablePhase() < 2.0f || lfo.getTablePhase() > 1022.0f) << lfo.getTablePhase();
    }

    TEST (TriangleLfo, IncrementGlideLengthFollowsTheRate)
    {
        struct Case
        {
            float rate;
            int length;
        };

        for (const auto [rate, length] : { Case { 32000.0f, 1024 }, Case { 44100.0f, 2048 }, Case { 96000.0f, 4096 } })
        {
            WavetableTriOscILP30 lfo;
            runningAt (lfo, rate, 1.0f);
            lfo.setFrequency (2.0f);
            lfo.update();
            const float target = 2.0f * 1024.0f / rate;

            float previous = lfo.getIncrement();

            for (int n = 1; n <= length; ++n)
            {
                lfo.nextSample();
                ASSERT_GT (lfo.getIncrement(), previous) << rate << " " << n; // moves every sample of the glide
                previous = lfo.getIncrement();

                if (n == length / 2)
                {
                    EXPECT_NEAR (lfo.getIncrement(), 1.5f * 1024.0f / rate, 1e-6f) << rate;
                }
            }

            EXPECT_NEAR (lfo.getIncrement(), target, target * 1e-4f) << rate; // no snap: up to rounding
            lfo.nextSample();
            EXPECT_EQ (lfo.getIncrement(), previous) << rate; // and then it stops
        }
    }

    TEST (TriangleLfo, ReadingAcrossTheEndInterpolatesWithTheStart)
    {
        WavetableTriOscILP30 lfo;
        runningAt (lfo, 48000.0f, 1023.5f * 48000.0f / 1024.0f); // 1023.5 elements per sample
        lfo.nextSample();                                        // reads at 0, moves to 1023.5
        ASSERT_FLOAT_EQ (lfo.getTablePhase(), 1023.5f);

        float first, second;
        lfo.nextStereo (first, second);
        EXPECT_FLOAT_EQ (first, 0.5f * (lfo.getTableA()[1023] + lfo.getTableA()[0]));
        EXPECT_FLOAT_EQ (second, 0.5f * (lfo.getTableB()[1023] + lfo.getTableB()[0]));
    }

    TEST (TriangleLfo, ZeroIncrementHoldsTheOutput)
    {
        WavetableTriOscILP30 lfo;
        runningAt (lfo, 48000.0f, 5.0f);
        for (int n = 0; n < 1000; ++n)
            lfo.nextSample();

        lfo.setFrequency (0.0f);
        lfo.update();
        lfo.snapToTarget();
        const float held = lfo.nextSample();

        for (int n = 0; n < 100; ++n)
            ASSERT_EQ (lfo.nextSample(), held);
    }

    TEST (TriangleLfo, AbsurdFrequenciesStayInsideTheTable)
    {
        const float inf = std::numeric_limits<float>::infinity();

        for (float hz : { 48000.0f, 1e9f, -3.0f, -1e9f, inf, -inf, std::numeric_limits<float>::quiet_NaN() })
        {
            WavetableTriOscILP30 lfo;
            runningAt (lfo, 48000.0f, hz);

            for (int n = 0; n < 100; ++n)
            {
                float a, b;
                lfo.nextStereo (a, b);
                ASSERT_GE (lfo.getTablePhase(), 0.0f) << hz;
                ASSERT_LT (lfo.getTablePhase(), 1024.0f) << hz;
                ASSERT_TRUE (a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f) << hz;
            }
        }
    }
}

namespace
{
    // The table's steepest step between neighbouring positions, first or second output.
    float steepestTableStep (const WavetableTriOscILP30& lfo)
    {
        float steepest = 0.0f;
        for (size_t i = 0; i < 1024; ++i)
            for (const auto* table : { &lfo.getTableA(), &lfo.getTableB() })
                steepest = std::max (steepest, std::fabs ((*table)[(i + 1) % 1024] - (*table)[i]));
        return steepest;
    }

    // The phase lock's promise, for catch-ups from every distance up to half a cycle, either
    // way round, in blocks: each output value moves from one sample to the next by at most the
    // table's steepest step times (the song's step + 512 / catchUpLength), and after
    // catchUpLength samples the phase is the song's exactly: the outputs are, to the bit, those of
    // an LFO that jumped to the song at the start, and stay so.
    TEST (TriangleLfo, APhaseLockCatchesUpWithoutAJumpAndThenHolds)
    {
        for (const double distance : { -512.0, -300.0, -0.5, 0.05, 1.0, 200.0, 511.9 })
        {
            WavetableTriOscILP30 lfo, jumped;
            runningAt (lfo, 48000.0f, 0.5f);
            runningAt (jumped, 48000.0f, 0.5f);
            const double step = 1024.0 * 0.5 / 48000.0;
            for (int i = 0; i < 1000; ++i)
                lfo.nextSample();

            const int length = lfo.catchUpLength();
            // (and the interpolation's rounding in single precision: an ulp or two of values near 1)
            const float bound = steepestTableStep (lfo) * (float) (step + 512.0 / length) + 2.5e-7f;
            double song = lfo.getTablePhase() + distance;
            jumped.lockPhase (song, step, true);
            float lastA = -1.0f, lastB = -1.0f, largest = 0.0f;
            int differingAfterCatchUp = 0;

            for (int sample = 0; sample < 3 * length; sample += 256)
            {
                lfo.lockPhase (song, step, false);
                jumped.lockPhase (song, step, false);

                for (int i = 0; i < 256; ++i)
                {
                    float a, b, jumpedA, jumpedB;
                    lfo.nextStereo (a, b);
                    jumped.nextStereo (jumpedA, jumpedB);
                    if (lastA >= 0.0f)
                        largest = std::max ({ largest, std::fabs (a - lastA), std::fabs (b - lastB) });
                    lastA = a;
                    lastB = b;

                    if (sample + i >= length && (a != jumpedA || b != jumpedB))
                        ++differingAfterCatchUp;
                }

                song += 256 * step;
            }

            EXPECT_LE (largest, bound) << distance;
            EXPECT_EQ (differingAfterCatchUp, 0) << distance;
            EXPECT_FALSE (lfo.isCatchingUp()) << distance;
        }
    }

    TEST (TriangleLfo, APhaseLockJumpsWhenToldAndRunsFreeWhenUnlocked)
    {
        WavetableTriOscILP30 lfo;
        runningAt (lfo, 48000.0f, 1.0f);
        lfo.lockPhase (300.0, 0.25, true);
        EXPECT_FALSE (lfo.isCatchingUp());
        lfo.nextSample();
        EXPECT_FLOAT_EQ (lfo.getTablePhase(), 300.25f);

        lfo.lockPhase (1324.25 + 1024.0, 0.25, false); // the same position, whole cycles later
        EXPECT_FALSE (lfo.isCatchingUp());

        lfo.unlockPhase();
        lfo.nextSample(); // free again: the free increment from where the lock left the phase
        EXPECT_FLOAT_EQ (lfo.getTablePhase(), 300.25f + 1024.0f / 48000.0f);

        lfo.lockPhase (std::numeric_limits<double>::quiet_NaN(), 0.25, false); // no song: stays free
        EXPECT_FALSE (lfo.isPhaseLocked());
    }
}
