/*
 * Compares the one-pole filters and the volume ramp with their closed-form responses, mostly by
 * feeding a constant 1.0. Samples are processed in place, and filter or ramp state carries over
 * from call to call, so the loops reload the input before each one. Setup order matters: the
 * sample rate is set before the cutoff, and a new volume target is followed by startRamp.
 */
#include "dsp/OnePole.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    TEST (OnePole, StepResponseAt72Hz)
    {
        OnePole filter;
        filter.setSampleRate (44100.0f);
        filter.setCutoff (72.0f);

        // The constant is 2 * pi * 72, so p is the share of the remaining distance left after one
        // sample. From a zero state the output is 1 - p^n: about 0.0102 after the first sample.
        const double p = std::exp (-452.3893421169302 / 44100.0);
        EXPECT_NEAR (p, 0.98979, 1e-5);

        for (int n = 1; n <= 5000; ++n)
        {
            double y = 1.0;
            filter.processMono (y);
            ASSERT_NEAR (y, 1.0 - std::pow (p, n), 1e-12) << n;
        }
    }

    TEST (OnePole, PassesInputUnchangedAfterInitialise)
    {
        OnePole lowpass;
        OnePoleHighpass highpass;
        lowpass.setSampleRate (48000.0f);
        highpass.setSampleRate (48000.0f);
        lowpass.setCutoff (72.0f);
        highpass.setCutoff (10.0f);
        // After reset both filters hand samples through exactly, although a cutoff was set before.
        // Clearing the stored state alone would not do that: the lowpass would still answer 0.5
        // with a small fraction of it. Where filtering is wanted, reset must not come after
        // setCutoff.
        lowpass.reset();
        highpass.reset();

        for (double x : { 0.5, -0.25, 1.0, 0.0, 0.125 })
        {
            double l = x, r = -x, h = x;
            lowpass.processStereo (l, r);
            highpass.processMono (h);
            EXPECT_EQ (l, x);
            EXPECT_EQ (r, -x);
            EXPECT_EQ (h, x);
        }
    }

    TEST (OnePole, HasNoDenormalGuard)
    {
        // Unlike the circuit filters, the LFO smoother lets its tail decay through the
        // subnormal range (the processor flushes denormals around each block instead).
        OnePole filter;
        filter.setSampleRate (44100.0f);
        filter.setCutoff (72.0f);
        double y = 1.0;
        filter.processMono (y);

        bool sawSubnormal = false;
        // The tail starts near 0.0102 and shrinks by p per sample, so it falls below the smallest
        // normal double, about 2.2e-308, after roughly 68,600 samples, well within the limit. The
        // thread must not flush denormals, or the value would go straight to zero.
        for (int n = 0; n < 200000 && ! sawSubnormal; ++n)
        {
            y = 0.0;
            filter.processMono (y);
            sawSubnormal = std::fpclassify (y) == FP_SUBNORMAL;
        }

        EXPECT_TRUE (sawSubnormal);
    }

    TEST (OnePoleHighpass, RemovesDc)
    {
        OnePoleHighpass filter;
        filter.setSampleRate (44100.0f);
        filter.setCutoff (10.0f);

        // g is about 0.000712, so the first output is 1 / (1 + g), about 0.99929: the step passes
        // almost whole and then decays.
        const double g = std::tan (10.0 * 3.141592653589793 / 44100.0);
        double y = 1.0;
        filter.processMono (y);
        EXPECT_DOUBLE_EQ (y, 1.0 - g / (1.0 + g));

        double previous = y;
        for (int n = 0; n < 10 * 44100; ++n)
        {
            y = 1.0;
            filter.processMono (y);
            ASSERT_LE (y, previous);
            previous = y;
        }

        EXPECT_LT (std::fabs (y), 1e-6);
    }

    TEST (OnePoleHighpass, ChannelsAreIndependent)
    {
        OnePoleHighpass stereo, mono;
        stereo.setSampleRate (48000.0f);
        mono.setSampleRate (48000.0f);
        stereo.setCutoff (10.0f);
        mono.setCutoff (10.0f);

        for (int n = 0; n < 100; ++n)
        {
            // A step on the left against silence on the right: anything leaking across would make
            // r nonzero or move l away from the mono reference.
            double l = 1.0, r = 0.0, m = 1.0;
            stereo.processStereo (l, r);
            mono.processMono (m);
            ASSERT_EQ (l, m);
            ASSERT_EQ (r, 0.0);
        }
    }

    TEST (SmoothVolume, FirstRampJumpsLaterRampsGlideLinearly)
    {
        struct Case
        {
            float rate;
            int length;
        };

        for (const auto [rate, length] :
             { Case { 32000.0f, 1024 }, Case { 44100.0f, 2048 }, Case { 96000.0f, 4096 }, Case { 192000.0f, 8192 } })
        {
            SmoothVolume volume;
            volume.setSampleRate (rate);
            EXPECT_EQ (volume.getRampLength(), length);

            volume.setTarget (2.0f);
            volume.startRamp();
            // With an input of 1.0 the output is the gain itself.
            double x = 1.0;
            volume.processMono (x);
            EXPECT_EQ (x, 2.0) << rate;

            volume.setTarget (1.0f);
            volume.startRamp();

            for (int n = 1; n <= length; ++n)
            {
                double l = 1.0, r = 1.0;
                volume.processStereo (l, r); // one step per call, not per channel
                ASSERT_EQ (l, r);

                // The last step is left to the exact check after the loop. At 44100 Hz, for
                // example, step 1024 of 2048 gives 1.5.
                if (n < length)
                {
                    ASSERT_NEAR (l, 2.0 - (double) n / length, 1e-12) << n;
                }
            }

            EXPECT_EQ (volume.getCurrent(), 1.0); // exactly the target at the end
            double x2 = 1.0;
            volume.processMono (x2);
            EXPECT_EQ (x2, 1.0);
        }
    }

    TEST (SmoothVolume, InitialiseRearmsTheJump)
    {
        SmoothVolume volume;
        volume.setSampleRate (48000.0f);
        volume.setTarget (0.5f);
        volume.startRamp();
        // The first startRamp has used up the jump. This target is set before initialise and must
        // survive it; without the rearming, the next ramp would glide and its first sample would
        // still be close to 0.5.
        volume.setTarget (3.0f);
        volume.initialise();
        volume.startRamp();
        double x = 1.0;
        volume.processMono (x);
        EXPECT_EQ (x, 3.0);
    }
}
