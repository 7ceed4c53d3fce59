/*
 * Drives ModulatingDelayLine sample by sample and checks its lengths, delay times, glides and
 * buffer wrap. Most tests bring a line to rest with settledLine, then feed processSample, which
 * replaces its argument with the delayed sample, so the output is read from the variable that
 * carried the input. The glide tests set a new target after settling and start the glide by hand.
 * The last groups push the read position to the edges of the buffer, where rounding and wild
 * modulation could otherwise lead outside it.
 */
#include "dsp/ModulatingDelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    // Brings the line to rest at the given delay and depth, so that the first processed sample
    // already has the full delay and no glide is running. The rate comes first because the buffer
    // and glide lengths follow from it, and settle comes last because it acts on the targets set
    // before.
    ModulatingDelayLine* settledLine (ModulatingDelayLine& line, float rate, float delayMs, float depthMs)
    {
        line.setSampleRate (rate);
        line.reset();
        line.setDelayTarget (delayMs);
        line.setDepthTarget (depthMs);
        line.update();
        line.settle();
        return &line;
    }

    // Expected lengths in samples for one sample rate.
    struct LengthCase
    {
        float rate;
        int buffer, delayGlide, depthGlide;
    };

    class DelayLineLengths : public testing::TestWithParam<LengthCase>
    {};

    TEST_P (DelayLineLengths, BufferAndGlideLengthsFollowTheRate)
    {
        const auto c = GetParam();
        ModulatingDelayLine line;
        line.setSampleRate (c.rate);
        EXPECT_EQ (line.getBufferLength(), c.buffer);
        EXPECT_EQ (line.getDelayGlideLength(), c.delayGlide);
        EXPECT_EQ (line.getDepthGlideLength(), c.depthGlide);
    }

    // The buffer holds 610 ms, for example 0.61 x 48000 = 29280, which leaves 10 ms over the
    // largest delay plus the largest depth, 500 + 100 ms. The glides are 16384 and 1024 samples
    // times 1, 2, 2, 4 and 8, so 44.1 and 48 kHz share their lengths.
    INSTANTIATE_TEST_SUITE_P (Rates, DelayLineLengths,
                              testing::Values (LengthCase { 32000.0f, 19520, 16384, 1024 },
                                               LengthCase { 44100.0f, 26901, 32768, 2048 },
                                               LengthCase { 48000.0f, 29280, 32768, 2048 },
                                               LengthCase { 96000.0f, 58560, 65536, 4096 },
                                               LengthCase { 192000.0f, 117120, 131072, 8192 }));

    // No sample rate is set here: the limits are applied by the setters themselves and do not
    // depend on a buffer.
    TEST (ModulatingDelayLine, TargetsAreClamped)
    {
        ModulatingDelayLine line;
        line.setDelayTarget (800.0f);
        line.setDepthTarget (250.0f);
        EXPECT_EQ (line.getDelayTarget(), 500.0f);
        EXPECT_EQ (line.getDepthTarget(), 100.0f);
        line.setDelayTarget (3.0f);
        EXPECT_EQ (line.getDelayTarget(), 3.0f);
    }

    // An impulse comes out after exactly delay + depth x modulation milliseconds.
    TEST (ModulatingDelayLine, SettledLineDelaysByTheSetTime)
    {
        struct Case
        {
            float rate, delay, depth, modulation;
            int samples;
        };

        // The expected count is (delay + depth x modulation) x rate / 1000: the fourth case gives
        // (10 + 20 x 0.5) x 44.1 = 882. The last case expects the impulse in the same call, so a
        // sample must be written before the read.
        for (const auto c : { Case { 48000.0f, 2.0f, 0.0f, 0.0f, 96 }, Case { 48000.0f, 1.0f, 1.0f, 1.0f, 96 },
                              Case { 48000.0f, 1.0f, 5.0f, 0.0f, 48 }, Case { 44100.0f, 10.0f, 20.0f, 0.5f, 882 },
                              Case { 32000.0f, 0.0f, 0.0f, 0.0f, 0 } })
        {
            ModulatingDelayLine line;
            settledLine (line, c.rate, c.delay, c.depth);

            // Two samples beyond the echo are checked as well, so an impulse smeared over its
            // later neighbours fails too.
            for (int n = 0; n <= c.samples + 2; ++n)
            {
                double x = n == 0 ? 1.0 : 0.0;
                line.processSample (x, c.modulation);
                ASSERT_NEAR (x, n == c.samples ? 1.0 : 0.0, 1e-3) << "delay " << c.delay << " sample " << n;
            }
        }
    }

    TEST (ModulatingDelayLine, FractionalDelayInterpolatesLinearly)
    {
        ModulatingDelayLine line;
        settledLine (line, 48000.0f, 0.0f, 1.0f / 48.0f); // depth one sample
        std::vector<double> out;

        // Each output is the mean of the current and the previous input: (0 + 1) / 2 = 0.5, (1 +
        // 2) / 2 = 1.5 and (2 + 4) / 2 = 3.
        for (double x : { 1.0, 2.0, 4.0 })
        {
            line.processSample (x, 0.5f); // half a sample behind
            out.push_back (x);
        }

        EXPECT_NEAR (out[0], 0.5, 1e-5);
        EXPECT_NEAR (out[1], 1.5, 1e-5);
        EXPECT_NEAR (out[2], 3.0, 1e-5);
    }

    // At 44.1 kHz the glide takes 32768 samples, so a linear one stands at 3 ms after 16384. It
    // may not arrive a sample early, must land on 4 exactly, and the 1000 samples after it show
    // that it stops there.
    TEST (ModulatingDelayLine, GlideFrom2To4MsEndsExactly)
    {
        ModulatingDelayLine line;
        settledLine (line, 44100.0f, 2.0f, 0.0f);
        line.setDelayTarget (4.0f);
        line.startDelayGlide();

        for (int n = 1; n <= 32768; ++n)
        {
            double x = 0.0;
            line.processSample (x, 0.0f);

            if (n == 16384)
            {
                EXPECT_NEAR (line.getDelayCurrent(), 3.0f, 1e-3f);
            }
            if (n < 32768)
            {
                ASSERT_LT (line.getDelayCurrent(), 4.0f) << n;
            }
        }

        EXPECT_EQ (line.getDelayCurrent(), 4.0f);

        for (int n = 0; n < 1000; ++n)
        {
            double x = 0.0;
            line.processSample (x, 0.0f);
        }

        EXPECT_EQ (line.getDelayCurrent(), 4.0f);
    }

    // The loop covers 4095 of the 4096 samples at 96 kHz; the single call after it must complete
    // the glide exactly.
    TEST (ModulatingDelayLine, DepthGlideLastsItsLength)
    {
        ModulatingDelayLine line;
        settledLine (line, 96000.0f, 1.0f, 0.0f);
        line.setDepthTarget (2.0f);
        line.startDepthGlide();

        for (int n = 1; n < 4096; ++n)
        {
            double x = 0.0;
            line.processSample (x, 1.0f);
            ASSERT_LT (line.getDepthCurrent(), 2.0f);
        }

        double x = 0.0;
        line.processSample (x, 1.0f);
        EXPECT_EQ (line.getDepthCurrent(), 2.0f);
    }

    TEST (ModulatingDelayLine, ReadBetweenLastAndFirstElementInterpolatesAcrossTheWrap)
    {
        ModulatingDelayLine line;
        settledLine (line, 44100.0f, 0.5f / 44.1f, 0.0f); // half a sample
        const int length = line.getBufferLength();

        for (int n = 0; n < length; ++n) // fill one full turn: element k holds k + 1
        {
            double x = n + 1.0;
            line.processSample (x, 0.0f);
        }

        // After a full turn the write index is back at 0, so the next sample goes into element 0
        // and half a sample behind it lies between the last element, holding length, and the new
        // -7.
        ASSERT_EQ (line.getWriteIndex(), 0);
        double x = -7.0; // overwrites element 0
        line.processSample (x, 0.0f);
        EXPECT_NEAR (line.getReadPosition(), length - 0.5f, 0.01f);
        // With length 26901 the result is about 13447. The tolerance is wide because a float near
        // 26901 moves in steps of 1/512, and between neighbours about 26908 apart one step shifts
        // the output by about 53.
        EXPECT_NEAR (x, 0.5 * length + 0.5 * -7.0, 0.02 * length);
        EXPECT_GT (x, 0.4 * length); // the last element took part, not only element 0
    }

    // A read position a hair below 0 wraps to a float that rounds to exactly bufferLength;
    // that is element 0, not the element past the end of the buffer.
    TEST (ModulatingDelayLine, ReadPositionRoundingToTheBufferLengthReadsElementZero)
    {
        ModulatingDelayLine line;
        // The write index is 0, so the read lands at 26901 - 0.0005. The next float below 26901 is
        // 1/512 lower, hence the sum rounds up to 26901.
        settledLine (line, 44100.0f, 0.0005f / 44.1f, 0.0f); // 0.0005 samples
        const int length = line.getBufferLength();

        double x = 0.75;
        line.processSample (x, 0.0f);

        ASSERT_EQ (line.getReadPosition(), (float) length); // the case is really forced
        EXPECT_EQ (x, 0.75);                                // element 0: the sample just written
    }

    TEST (ModulatingDelayLine, OutOfRangeAndNonFiniteModulationStaysInsideTheBuffer)
    {
        const float inf = std::numeric_limits<float>::infinity();

        for (float modulation : { 1e9f, -1e9f, 37.5f, -0.5f, inf, -inf, std::numeric_limits<float>::quiet_NaN() })
        {
            // A new line for each value, so that nothing left by an infinity or NaN carries over
            // into the next case.
            ModulatingDelayLine line;
            settledLine (line, 48000.0f, 400.0f, 100.0f);

            for (int n = 0; n < 100; ++n)
            {
                double x = 0.5;
                line.processSample (x, modulation);
                ASSERT_TRUE (std::isfinite (x)) << modulation;
                ASSERT_GE (line.getReadPosition(), 0.0f);
                // The length itself is allowed, since a wrapped position can round up to it and
                // then stands for element 0.
                ASSERT_LE (line.getReadPosition(), (float) line.getBufferLength());
            }
        }
    }

    // Restarting at index 0 keeps every sample at its delay (an integer delay reads exactly
    // what it read before), and afterwards the output no longer depends on where the write index
    // stood: lines with different histories give the same bits once the history is out of reach
    // of the sweep, which they do not without the restart.
    TEST (ModulatingDelayLine, RestartingAtIndexZeroKeepsTheMemoryAndForgetsTheIndex)
    {
        // A pure function of n, so several lines can be given the same input without storing it.
        const auto noise = [] (int n) { return std::sin (0.7 * n) * std::cos (0.0131 * n * n); };

        for (const int history : { 10000, 40000 }) // before and after the buffer's first wrap
        {
            ModulatingDelayLine kept, restarted;
            settledLine (kept, 48000.0f, 3.0f, 0.0f); // 144 samples, exactly in single precision
            settledLine (restarted, 48000.0f, 3.0f, 0.0f);

            for (int n = 0; n < history; ++n)
                for (auto* line : { &kept, &restarted })
                {
                    double x = noise (n);
                    line->processSample (x, 0.0f);
                }

            restarted.restartAtIndexZero();
            EXPECT_EQ (restarted.getWriteIndex(), 0);

            // With 144 samples of delay the first 144 outputs come from before the restart and the
            // remaining 56 from after it, so both the moved memory and the new writes are
            // compared.
            for (int n = history; n < history + 200; ++n)
            {
                double a = noise (n), b = a;
                kept.processSample (a, 0.0f);
                restarted.processSample (b, 0.0f);
                ASSERT_EQ (a, b) << history << " sample " << n;
            }
        }

        // Plays a history that differs with its length, then the same 4000 samples under the same
        // sweep. The depth makes the delays fractional, and a fractional read position rounds
        // differently at different indices: float steps are 1/1024 near 12345 but 1/512 near
        // 23456.
        const auto playAfter = [&] (int history, bool restart) {
            ModulatingDelayLine line;
            settledLine (line, 48000.0f, 3.0f, 2.0f);

            for (int n = 0; n < history; ++n)
            {
                double x = noise (n + 7 * history);
                line.processSample (x, 0.5f);
            }

            if (restart)
                line.restartAtIndexZero();

            std::vector<double> out;
            for (int n = 0; n < 4000; ++n)
            {
                double x = noise (n);
                line.processSample (x, 0.5f + 0.5f * (float) std::sin (0.003 * n));
                out.push_back (x);
            }
            // The sweep reaches back at most 3 + 2 = 5 ms, or 240 samples, so the 1000 dropped
            // outputs include every one that could still contain the history.
            return std::vector<double> (out.begin() + 1000, out.end()); // 5 ms of reach: long past
        };

        EXPECT_EQ (playAfter (12345, true), playAfter (23456, true));
        EXPECT_NE (playAfter (12345, false), playAfter (23456, false));
    }

    // processSample may be called before setSampleRate.
    TEST (ModulatingDelayLine, WithoutABufferItLeavesTheSampleAlone)
    {
        ModulatingDelayLine line;
        double x = 0.3;
        line.processSample (x, 0.5f);
        EXPECT_EQ (x, 0.3);
    }
}
