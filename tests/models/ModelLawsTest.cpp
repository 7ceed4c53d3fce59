/*
 * Checks the curves that turn control values from 0 to 1 into LFO rates and note values, by
 * comparing single calls with known results. The tapers come first, then rates set freely, then
 * rates derived from tempo and note value, and last the table of note values itself. No state
 * passes from one test to the next.
 */
#include "models/ModelLaws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    TEST (ModelLaws, Tapers)
    {
        EXPECT_FLOAT_EQ (audioTaper (0.0f), 0.0f);
        EXPECT_NEAR (audioTaper (0.5f), 0.1f, 1e-7f);
        EXPECT_FLOAT_EQ (audioTaper (1.0f), 1.0f);
        EXPECT_FLOAT_EQ (reverseAudioTaper (0.0f), 0.0f);
        EXPECT_NEAR (reverseAudioTaper (0.5f), 0.9f, 1e-7f);
        EXPECT_FLOAT_EQ (reverseAudioTaper (1.0f), 1.0f);
    }

    TEST (ModelLaws, FreeRates)
    {
        EXPECT_FLOAT_EQ (lfoFrequency (false, 0.0f, 0.5f, 120.0f), 0.01f); // the floor
        EXPECT_FLOAT_EQ (lfoFrequency (false, 1.0f, 0.5f, 120.0f), 20.0f);
        EXPECT_NEAR (lfoFrequency (false, 0.2f, 0.5f, 120.0f), 0.35f, 0.005f);
        // Half way up, the audio taper gives 0.1, and a tenth of the 20 Hz maximum is 2 Hz.
        EXPECT_NEAR (lfoFrequency (false, 0.5f, 0.5f, 120.0f), 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ (lfoFrequency (false, std::numeric_limits<float>::quiet_NaN(), 0.5f, 120.0f), 0.01f);
    }

    TEST (ModelLaws, SyncedRates)
    {
        EXPECT_FLOAT_EQ (lfoFrequency (true, 0.9f, 0.16666667f, 120.0f), 0.5f);             // "1/1" at 120 bpm
        EXPECT_FLOAT_EQ (lfoFrequency (true, 0.9f, 0.0f, 120.0f), 1.0f / 16.0f);            // "8/1": c = 64
        // These results fit a period of c * 30 / tempo seconds: 2 * 30 / 90 is 2/3 s, hence 1.5
        // Hz.
        EXPECT_FLOAT_EQ (lfoFrequency (true, 0.9f, 0.44444445f, 90.0f), 1.5f);              // "1/4": c = 2
        // About 24.1 Hz, so the 20 Hz top of the free range does not limit a synced rate.
        EXPECT_FLOAT_EQ (lfoFrequency (true, 0.9f, 1.0f, 120.0f), 1.0f / (0.166f * 0.25f)); // "1/32T", truncated
        EXPECT_FLOAT_EQ (lfoFrequency (true, 0.9f, 0.5f, 0.0f), 0.01f);                     // tempo 0: the floor
    }

    TEST (ModelLaws, NoteValueBins)
    {
        // The inclusive upper bound of every bin still selects it; just above selects the next.
        for (int k = 0; k < noteValueSteps; ++k)
        {
            const auto bound = noteValueUpperBound (k);
            EXPECT_STREQ (noteValueFor (bound).label, noteValues[(size_t) k].label);
            // The table has one entry more than there are steps, which keeps k + 1 inside it on
            // the last pass.
            EXPECT_STREQ (noteValueFor (std::nextafter (bound, 1.0f)).label, noteValues[(size_t) k + 1].label);
        }

        // The bounds are the single-precision multiples of 1/18 the instrument has always used.
        EXPECT_EQ (noteValueSteps, 18);
        EXPECT_EQ (noteValueUpperBound (1), 0.055555556f);
        EXPECT_EQ (noteValueUpperBound (5), 0.2777778f);
        EXPECT_EQ (noteValueUpperBound (17), 0.9444444f);

        EXPECT_STREQ (noteValueFor (-0.5f).label, "8/1");
        EXPECT_STREQ (noteValueFor (1.0f / 6.0f).label, "1/1"); // the processor's default
        EXPECT_STREQ (noteValueFor (1.0f).label, "1/32T");
        // 0.3 * 18 = 5.4 lies above bound 5, so this is entry 6.
        EXPECT_FLOAT_EQ (noteValueFor (0.3f).factor, 2.666f);
        EXPECT_FLOAT_EQ (noteValueFor (0.8f).factor, 0.333f);
    }
}
