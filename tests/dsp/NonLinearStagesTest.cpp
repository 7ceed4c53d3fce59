/*
 * Checks the nonlinear stages sample by sample against expected values. The op-amp stage is tested
 * first in its parts, a soft-knee limiter and a lookup table read by input voltage, and then as
 * their chain, for one channel and for a pair. The BBD curve and a four-point interpolation
 * follow. The process calls overwrite their argument, so the tests keep the input apart from the
 * variable they pass in.
 */
#include "dsp/NonLinearStages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    // The expected values fit a knee 1 dB wide centred on 4.4: it starts at 4.153867856 (12.369
    // dB), where the signal still passes, and ends at 4.660716391 (13.369 dB), from where the
    // output stays at 4.4. The inputs 0, 1 and 4 have a tolerance of 0.0, so they must come back
    // exactly.
    TEST (OpampLimiter, SoftKneeLimiter)
    {
        struct Case
        {
            double in, out, tolerance;
        };
        OpampLimiter limiter;

        for (const auto c :
             { Case { 0.0, 0.0, 0.0 }, Case { 1.0, 1.0, 0.0 }, Case { 4.0, 4.0, 0.0 }, Case { -4.153867856, -4.153867856, 1e-6 },
               Case { 4.4, 4.4 * std::pow (10.0, -0.125 / 20.0), 1e-6 }, // knee midpoint
               Case { 4.660716391, 4.4, 1e-6 }, Case { 5.0, 4.4, 1e-6 }, Case { 1000.0, 4.4, 1e-6 }, Case { -10.0, -4.4, 1e-6 } })
        {
            double x = c.in;
            limiter.processMono (x);
            EXPECT_NEAR (x, c.out, c.tolerance) << c.in;
            // Floats near 4 lie about 4.8e-7 apart, so cases whose exact result is no float need
            // the tolerance of 1e-6.
            EXPECT_EQ (x, (double) (float) x) << "rounded to single precision";
        }

        // The knee's midpoint (4.4, 12.869 dB) is 0.125 dB down: 4.33713.
        double midpoint = 4.4;
        limiter.processMono (midpoint);
        EXPECT_NEAR (midpoint, 4.33713, 1e-5);
    }

    TEST (OpampLimiter, KneeIsContinuousAndMonotonic)
    {
        OpampLimiter limiter;
        double previous = 0.0;

        // The sweep crosses both knee edges, near 4.154 and 4.661. The slack of 1e-6 leaves room
        // for a rounding step of one float.
        for (double in = 4.0; in < 4.8; in += 0.0001)
        {
            double x = in;
            limiter.processMono (x);
            ASSERT_GE (x, previous - 1e-6) << in;
            ASSERT_LE (x, 4.4 + 1e-6);
            previous = x;
        }
    }

    TEST (OpampLimiter, ClipTableEntries)
    {
        struct Entry
        {
            int i;
            float value;
        };
        OpampLimiter limiter;
        const float* table = limiter.getClipTable();

        // Neighbouring rows are 1024 entries, or 1.125 V of input, apart: entry 0 stands for -4.5
        // V, 4096 for 0 V and 8192 for 4.5 V.
        for (const auto e : { Entry { 0, -1.2968941f }, Entry { 1024, -1.0514019f }, Entry { 2048, -0.80290657f },
                              Entry { 3072, -0.54571146f }, Entry { 4096, 0.0f }, Entry { 5120, 0.54571146f },
                              Entry { 6144, 0.80290657f }, Entry { 7168, 1.0514019f }, Entry { 8192, 1.2968941f } })
            EXPECT_NEAR (table[e.i], e.value, 2e-6f) << e.i;

        // Entry 8192 mirrors entry 0, so the bound is inclusive. Entry 4096 pairs with itself,
        // which holds it within 5e-6 of zero.
        for (int i = 0; i <= 8192; ++i)
            ASSERT_NEAR (table[i], -table[8192 - i], 1e-5f) << i;
    }

    TEST (OpampLimiter, TableShapeIsOddAndFollowsTheTable)
    {
        OpampLimiter limiter;
        // The table density 910.22 per volt is 8192 / 9 rounded down, so the reading sits 0.01
        // entries left of the exact point at 0 V, and about 1e-5 V off zero; further out the
        // offset grows with the distance from -4.5 V.
        EXPECT_NEAR (limiter.tableShape (0.0), 0.0, 2e-5);

        // The offset does not cancel between the signs: at 4.4 V the reading is about 0.02 entries
        // to the left, at -4.4 V only about 0.0002.
        for (double x = 0.05; x < 4.4; x += 0.05)
            ASSERT_NEAR (limiter.tableShape (x), -limiter.tableShape (-x), 5e-5) << x;

        // Near a table point the reading is that entry: vin -1.125 V is entry 3072.
        EXPECT_NEAR (limiter.tableShape (-1.125), limiter.getClipTable()[3072], 5e-5);
    }

    TEST (OpampLimiter, ShapeIsLimiterThenTable)
    {
        OpampLimiter limiter;

        // -20 and 100 lie past the knee, -4.3 and 4.5 inside it, the rest below it. The limiter's
        // ceiling of 4.4 keeps the table's input within its 4.5 V either way.
        for (double in : { -20.0, -4.3, -1.0, 0.3, 2.0, 4.5, 100.0 })
        {
            double limited = in;
            limiter.processMono (limited);
            const double shaped = limiter.shape (in);
            EXPECT_EQ (shaped, limiter.tableShape (limited)) << in;

            // Both channels of a pair as each alone, whether one, both or neither is limited.
            for (const double other : { -in, 0.25, 50.0 })
            {
                const auto pair = limiter.shape (StereoPair::of (in, other));
                EXPECT_EQ (pair.left(), shaped) << in << " " << other;
                EXPECT_EQ (pair.right(), limiter.shape (other)) << in << " " << other;
            }
        }
    }

    TEST (OpampLimiter, NonFiniteInputsReadInsideTheTable)
    {
        OpampLimiter limiter;
        const double inf = std::numeric_limits<double>::infinity();

        // No limiter runs in front here, so tableShape must bound its index itself. 1e300 is
        // finite but far beyond the table; 1.3 is just above the end entries' 1.2969.
        for (double in : { inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e300 })
        {
            const double x = limiter.tableShape (in);
            EXPECT_TRUE (std::isfinite (x)) << in;
            EXPECT_LE (std::fabs (x), 1.3);
        }
    }

    TEST (BBDNonLinear, CurveValues)
    {
        struct Case
        {
            double in, out;
        };
        BBDNonLinear bbd;

        // The values fit x - x^2/8 - x^3/18, for example 1 - 0.125 - 0.0556 = 0.8194. Its slope is
        // zero at about 1.8117 and -3.3117, and beyond these points the output holds the value
        // reached there.
        for (const auto c : { Case { 0.0, 0.0 }, Case { 1.0, 0.8194444444444444 }, Case { -1.0, -1.0694444444444444 },
                              Case { 2.0, 1.0710587333780515 }, Case { 50.0, 1.0710587333780515 },
                              Case { -4.0, -2.664808733338052 }, Case { -1e6, -2.664808733338052 } })
        {
            double x = c.in;
            bbd.processMono (x);
            EXPECT_NEAR (x, c.out, 1e-14) << c.in;
        }

        // Continuous at the turning points.
        EXPECT_NEAR (BBDNonLinear::curve (1.811737835407257 - 1e-9), 1.0710587333780515, 1e-9);
        EXPECT_NEAR (BBDNonLinear::curve (-3.311737847328186 + 1e-9), -2.664808733338052, 1e-9);

        double l = 0.5, r = 0.5;
        bbd.processStereo (l, r);
        EXPECT_EQ (l, r);
        EXPECT_EQ (l, BBDNonLinear::curve (0.5));
    }

    TEST (Lagrange4, PassesThroughItsPointsAndReproducesCubics)
    {
        EXPECT_DOUBLE_EQ (lagrange4 (0.0, 1, 2, 4, 8), 1.0);
        EXPECT_DOUBLE_EQ (lagrange4 (1.0, 1, 2, 4, 8), 2.0);
        EXPECT_DOUBLE_EQ (lagrange4 (2.0, 1, 2, 4, 8), 4.0);
        EXPECT_DOUBLE_EQ (lagrange4 (3.0, 1, 2, 4, 8), 8.0);

        const auto cubic = [] (double t) { return 0.5 * t * t * t - t * t + 3.0; };
        // Four points determine a cubic uniquely, so the result between points 1 and 2 may differ
        // from the cubic by rounding only.
        EXPECT_NEAR (lagrange4 (1.37, cubic (0), cubic (1), cubic (2), cubic (3)), cubic (1.37), 1e-12);
    }
}
