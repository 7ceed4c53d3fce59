// The correctly rounded functions against MPFR, whose results are correctly rounded by
// construction: over the ranges the circuits use them on and over their whole domains (a dense
// sweep and a random sample each), the slow paths on their own, the estimates' error bounds,
// inputs built to be hard to round, and the special values.
#include "dsp/CorrectlyRounded.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
    namespace cr = correctlyRounded;
    using MpfrFunction = int (*) (mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

    struct Number
    {
        explicit Number (int precision) { mpfr_init2 (value, precision); }
        ~Number() { mpfr_clear (value); }
        Number (const Number&) = delete;
        Number& operator= (const Number&) = delete;
        mpfr_t value;
    };

    // MPFR with the exponent range of the format, so that it rounds subnormals as IEEE does.
    struct ExponentRange
    {
        ExponentRange (mpfr_exp_t low, mpfr_exp_t high)
            : savedLow (mpfr_get_emin())
            , savedHigh (mpfr_get_emax())
        {
            mpfr_set_emin (low);
            mpfr_set_emax (high);
        }
        ~ExponentRange()
        {
            mpfr_set_emin (savedLow);
            mpfr_set_emax (savedHigh);
        }
        mpfr_exp_t savedLow, savedHigh;
    };

    // f(x) correctly rounded to x's format.
    template <typename Float>
    Float reference (MpfrFunction f, Float x)
    {
        constexpr bool single = sizeof (Float) == sizeof (float);
        const ExponentRange range (single ? -148 : -1073, single ? 128 : 1024);
        Number in (single ? 24 : 53), out (single ? 24 : 53);
        mpfr_set_d (in.value, (double) x, MPFR_RNDN);
        mpfr_subnormalize (out.value, f (out.value, in.value, MPFR_RNDN), MPFR_RNDN);
        return (Float) mpfr_get_d (out.value, MPFR_RNDN);
    }

    float referencePow (float x, float y)
    {
        const ExponentRange range (-148, 128);
        Number base (24), exponent (24), out (24);
        mpfr_set_flt (base.value, x, MPFR_RNDN);
        mpfr_set_flt (exponent.value, y, MPFR_RNDN);
        mpfr_subnormalize (out.value, mpfr_pow (out.value, base.value, exponent.value, MPFR_RNDN), MPFR_RNDN);
        return mpfr_get_flt (out.value, MPFR_RNDN);
    }

    // |v 2^exponent - f(x)| / |f(x)|, at 300 bits.
    double relativeError (const Number& exact, DoubleDouble v, int exponent)
    {
        Number estimate (300);
        mpfr_set_d (estimate.value, v.hi, MPFR_RNDN);
        mpfr_add_d (estimate.value, estimate.value, v.lo, MPFR_RNDN);
        mpfr_mul_2si (estimate.value, estimate.value, exponent, MPFR_RNDN);
        mpfr_sub (estimate.value, estimate.value, exact.value, MPFR_RNDN);
        mpfr_div (estimate.value, estimate.value, exact.value, MPFR_RNDN);
        return std::fabs (mpfr_get_d (estimate.value, MPFR_RNDN));
    }

    double relativeError (MpfrFunction f, double x, DoubleDouble v, int exponent)
    {
        Number in (53), exact (300);
        mpfr_set_d (in.value, x, MPFR_RNDN);
        f (exact.value, in.value, MPFR_RNDN);
        return relativeError (exact, v, exponent);
    }

    template <typename Float>
    bool sameBits (Float a, Float b)
    {
        if (a != a && b != b)
            return true;
        return std::memcmp (&a, &b, sizeof a) == 0;
    }

    struct Range
    {
        double low, high;
        bool logarithmic = false; // spread evenly over the logarithm (low > 0)
    };

    // A dense sweep (evenly spaced) and as many random points, seeded.
    std::vector<double> inputs (Range range, int count, unsigned seed)
    {
        std::mt19937_64 random (seed);
        std::uniform_real_distribution<double> unit (0.0, 1.0);
        const auto at = [&] (double t) {
            return range.logarithmic ? std::exp2 (std::log2 (range.low) + t * (std::log2 (range.high) - std::log2 (range.low)))
                                     : range.low + t * (range.high - range.low);
        };
        std::vector<double> values;
        for (int i = 0; i < count; ++i)
            values.push_back (at ((double) i / (count - 1)));
        for (int i = 0; i < count; ++i)
            values.push_back (at (unit (random)));
        return values;
    }

    // Any finite positive double, its bits drawn at random (spread over the exponents).
    std::vector<double> randomPositiveDoubles (int count, unsigned seed)
    {
        std::mt19937_64 random (seed);
        std::vector<double> values;
        while ((int) values.size() < count)
        {
            const std::uint64_t bits = random() >> 1;
            double x;
            std::memcpy (&x, &bits, sizeof x);
            if (std::isfinite (x) && x > 0.0)
                values.push_back (x);
        }
        return values;
    }

    struct Function
    {
        std::string name;
        double (*ours) (double);
        double (*slow) (double);
        double slowLimit; // the slow path takes |x| below it (and 2^-27 and above)
        MpfrFunction exact;
        std::vector<Range> ranges; // the circuits' ranges first
    };

    double ourExp (double x) { return cr::exp (x); }
    double ourLog (double x) { return cr::log (x); }
    double ourSinh (double x) { return cr::sinh (x); }
    double ourCosh (double x) { return cr::cosh (x); }
    double ourTan (double x) { return cr::tan (x); }
    // The slow paths of the odd and even functions take |x|.
    double slowSinh (double x) { return std::copysign (cr::paths::slowSinh (std::fabs (x)), x); }
    double slowCosh (double x) { return cr::paths::slowCosh (std::fabs (x)); }
    double slowTan (double x) { return x < 0.0 ? -cr::paths::slowTan (-x) : cr::paths::slowTan (x); }

    std::vector<Function> functions()
    {
        return {
            // The compressor's gain (-0.058 .. 0) and the one-pole coefficients (-0.63 .. 0).
            { "exp", ourExp, cr::paths::slowExp, 746.0, mpfr_exp, { { -1.0, 0.0 }, { -745.2, 709.8 }, { 0x1p-54, 1.0, true } } },
            // The compressor's level detector (4.15 .. 4.67).
            { "log",
              ourLog,
              cr::paths::slowLog,
              std::numeric_limits<double>::infinity(),
              mpfr_log,
              { { 4.1, 4.7 }, { 0.5, 2.0 }, { 0x1p-1074, 0x1p1023, true } } },
            // The clipper's diode voltage over its thermal voltage.
            { "sinh", ourSinh, slowSinh, 710.5, mpfr_sinh, { { -40.0, 40.0 }, { -710.4, 710.4 }, { 0x1p-27, 710.0, true } } },
            { "cosh", ourCosh, slowCosh, 710.5, mpfr_cosh, { { -40.0, 40.0 }, { -710.4, 710.4 }, { 0x1p-27, 710.0, true } } },
            // A cutoff over the sample rate, times pi (0 .. pi/2).
            { "tan",
              ourTan,
              slowTan,
              0x1p20,
              mpfr_tan,
              { { 0.0, 1.5707963267948966 }, { -1048575.0, 1048575.0 }, { 0x1p-27, 1048575.0, true } } },
        };
    }

    std::string hex (double x)
    {
        char text[40];
        std::snprintf (text, sizeof text, "%a", x);
        return text;
    }

    struct Misrounded
    {
        long count = 0;
        std::string first;

        template <typename Float>
        void check (Float got, Float want, const std::string& what)
        {
            if (sameBits (got, want))
                return;
            if (count++ < 5)
                first += what + " gave " + hex ((double) got) + ", not " + hex ((double) want) + "; ";
        }
    };

    float fromBits (std::uint32_t bits)
    {
        float x;
        std::memcpy (&x, &bits, sizeof x);
        return x;
    }

    std::uint32_t bitsOf (float x)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }
}

TEST (CorrectlyRounded, EveryFunctionMatchesMpfrOnTheCircuitsRangesAndItsWholeDomain)
{
    constexpr int count = 40000;
    unsigned seed = 2090;
    for (const auto& f : functions())
    {
        Misrounded ours, slow;
        long slowChecked = 0;
        const auto checkAt = [&] (double x, bool everySlow) {
            const double want = reference (f.exact, x);
            ours.check (f.ours (x), want, f.name + "(" + hex (x) + ")");
            const double a = std::fabs (x);
            if (everySlow && a >= 0x1p-27 && a < f.slowLimit)
            {
                slow.check (f.slow (x), want, "the slow " + f.name + "(" + hex (x) + ")");
                ++slowChecked;
            }
        };

        for (const auto& range : f.ranges)
        {
            int i = 0;
            for (const double x : inputs (range, count, ++seed))
                checkAt (x, i++ % 8 == 0);
        }
        if (f.name == "log")
            for (const double x : randomPositiveDoubles (count, ++seed))
                checkAt (x, true);

        EXPECT_EQ (ours.count, 0) << ours.first;
        EXPECT_EQ (slow.count, 0) << slow.first;
        EXPECT_GT (slowChecked, 10000) << f.name;
    }
}

TEST (CorrectlyRounded, FloatLogAndPowMatchMpfr)
{
    Misrounded log, pow, slowPow;

    // The LFO's shaping takes logs of 1 .. 2.2313356: every fourth float there, and every one
    // next to 1.
    for (std::uint32_t bits = bitsOf (1.0f); bits <= bitsOf (2.2313356f); bits += 4)
        log.check (cr::log (fromBits (bits)), reference (mpfr_log, fromBits (bits)), "log(" + hex (fromBits (bits)) + ")");
    for (std::uint32_t bits = bitsOf (0.999f); bits <= bitsOf (1.001f); ++bits)
        log.check (cr::log (fromBits (bits)), reference (mpfr_log, fromBits (bits)), "log(" + hex (fromBits (bits)) + ")");

    // The audio taper takes 81^x for the knob's 0 .. 1: every 512th float from 2^-30 (every
    // one above 0.98), and a random sample of bases and exponents over the floats' range.
    int i = 0;
    for (std::uint32_t bits = bitsOf (0x1p-30f); bits <= bitsOf (1.0f); bits += bits < bitsOf (0.98f) ? 512 : 1)
    {
        const float y = fromBits (bits), want = referencePow (81.0f, y);
        pow.check (cr::pow (81.0f, y), want, "81^" + hex (y));
        if (i++ % 64 == 0)
            slowPow.check (cr::paths::slowPow (81.0f, y), want, "the slow 81^" + hex (y));
    }

    std::mt19937 random (41);
    std::uniform_real_distribution<float> logBase (-80.0f, 80.0f), exponent (-3.0f, 3.0f);
    for (int k = 0; k < 200000; ++k)
    {
        const float x = std::exp (logBase (random)), y = exponent (random);
        const float want = referencePow (x, y);
        pow.check (cr::pow (x, y), want, hex (x) + "^" + hex (y));
        const double z = (double) y * std::log ((double) x);
        if (k % 16 == 0 && z > -103.0 && z < 88.0)
            slowPow.check (cr::paths::slowPow (x, y), want, "the slow " + hex (x) + "^" + hex (y));
    }

    EXPECT_EQ (log.count, 0) << log.first;
    EXPECT_EQ (pow.count, 0) << pow.first;
    EXPECT_EQ (slowPow.count, 0) << slowPow.first;
}

// The fast paths are only as good as their bounds: the estimates must keep well inside them
// (a quarter, for the margin the rounding test counts on).
TEST (CorrectlyRounded, EstimatesKeepWithinTheirErrorBounds)
{
    namespace p = cr::paths;
    struct Estimate
    {
        std::string name;
        MpfrFunction exact;
        double bound;
        Range range;
        p::ScaledEstimate (*estimate) (double);
    };
    const std::vector<Estimate> estimates {
        { "exp", mpfr_exp, p::expErrorBound, { -708.3, 709.7 }, [] (double x) { return p::expEstimate (x, 0.0); } },
        { "exp near 0", mpfr_exp, p::expErrorBound, { 0x1p-54, 1.0, true }, [] (double x) { return p::expEstimate (-x, 0.0); } },
        { "log",
          mpfr_log,
          p::logErrorBound,
          { 0x1p-1074, 0x1p1023, true },
          [] (double x) {
              return p::ScaledEstimate { p::logEstimate (x), 0 };
          } },
        { "log near 1",
          mpfr_log,
          p::logErrorBound,
          { 0.7, 1.45 },
          [] (double x) {
              return p::ScaledEstimate { p::logEstimate (x), 0 };
          } },
        { "sinh", mpfr_sinh, p::hyperbolicErrorBound, { 0x1p-27, 709.7, true }, p::sinhEstimate },
        { "cosh", mpfr_cosh, p::hyperbolicErrorBound, { 0x1p-27, 709.7, true }, p::coshEstimate },
    };

    for (const auto& e : estimates)
    {
        double worst = 0.0;
        for (const double x : inputs (e.range, 20000, 7))
        {
            const auto estimate = e.estimate (x);
            const double input = e.name == "exp near 0" ? -x : x;
            worst = std::fmax (worst, relativeError (e.exact, input, estimate.value, estimate.exponent));
        }
        EXPECT_LT (worst, e.bound / 4) << e.name << ": worst relative error 2^" << std::log2 (worst);
    }

    // x^y = e^(y log x) over the floats' range of results.
    double worst = 0.0;
    std::mt19937 random (3);
    std::uniform_real_distribution<float> logBase (-80.0f, 80.0f), exponent (-3.0f, 3.0f);
    for (int k = 0; k < 20000; ++k)
    {
        const float x = std::exp (logBase (random)), y = exponent (random);
        const DoubleDouble z = p::powExponent (x, y);
        if (! (z.hi > -104.0 && z.hi < 88.8))
            continue;
        const auto estimate = p::expEstimate (z.hi, z.lo);
        Number base (24), power (24), exact (300);
        mpfr_set_flt (base.value, x, MPFR_RNDN);
        mpfr_set_flt (power.value, y, MPFR_RNDN);
        mpfr_pow (exact.value, base.value, power.value, MPFR_RNDN);
        worst = std::fmax (worst, relativeError (exact, estimate.value, estimate.exponent));
    }
    EXPECT_LT (worst, p::powErrorBound / 4) << "pow: worst relative error 2^" << std::log2 (worst);
}

// Inputs whose results lie within 2^-28 ulp of a halfway point between doubles, too close for
// any estimate's bound, so the slow paths decide them: e^x just above 1 (x the double nearest
// log (1 + (n + 1/2) 2^-52)) and cosh x just above 1 (x nearest acosh of the same); and the
// exact halfway cases of pow, which round to even.
TEST (CorrectlyRounded, HardCasesRoundCorrectly)
{
    Misrounded misrounded;
    int undecided = 0;
    for (int n = 1; n < 3000; n += 7)
    {
        Number halfway (300), x (53);
        mpfr_set_ui (halfway.value, 2 * (unsigned) n + 1, MPFR_RNDN);
        mpfr_mul_2si (halfway.value, halfway.value, -53, MPFR_RNDN);
        mpfr_log1p (x.value, halfway.value, MPFR_RNDN);
        const double expInput = mpfr_get_d (x.value, MPFR_RNDN);
        mpfr_add_ui (halfway.value, halfway.value, 1, MPFR_RNDN);
        mpfr_acosh (x.value, halfway.value, MPFR_RNDN);
        const double coshInput = mpfr_get_d (x.value, MPFR_RNDN);

        misrounded.check (cr::exp (expInput), reference (mpfr_exp, expInput), "exp(" + hex (expInput) + ")");
        misrounded.check (cr::exp (-expInput), reference (mpfr_exp, -expInput), "exp(" + hex (-expInput) + ")");
        misrounded.check (cr::cosh (coshInput), reference (mpfr_cosh, coshInput), "cosh(" + hex (coshInput) + ")");

        const auto estimate = cr::paths::expEstimate (expInput, 0.0);
        const double margin = cr::paths::expErrorBound * estimate.value.hi;
        if (estimate.value.hi + (estimate.value.lo - margin) != estimate.value.hi + (estimate.value.lo + margin))
            ++undecided;
    }
    EXPECT_GT (undecided, 400) << "the built cases are not hard";

    // t^2 ^ 1.5 = t^3 and 4097^2 are floats' halfway points for odd t of 257 .. 321.
    for (float t = 257.0f; t <= 321.0f; t += 2.0f)
        misrounded.check (cr::pow (t * t, 1.5f), referencePow (t * t, 1.5f), "pow(" + hex (t * t) + ", 1.5)");
    misrounded.check (cr::pow (4097.0f, 2.0f), 16785408.0f, "pow(4097, 2)");
    for (const float y : { 0.25f, 0.5f, 0.75f, 1.0f })
        misrounded.check (cr::pow (81.0f, y), referencePow (81.0f, y), "81^" + hex (y));

    EXPECT_EQ (misrounded.count, 0) << misrounded.first;
}

TEST (CorrectlyRounded, SpecialValues)
{
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double (*f) (double);
        double x, want;
    };
    const Case cases[] {
        { ourExp, 0.0, 1.0 },    { ourExp, -0.0, 1.0 },   { ourExp, inf, inf },   { ourExp, -inf, 0.0 },  { ourExp, 709.79, inf },
        { ourExp, -746.0, 0.0 }, { ourExp, nan, nan },    { ourLog, 1.0, 0.0 },   { ourLog, 0.0, -inf },  { ourLog, -0.0, -inf },
        { ourLog, -1.0, nan },   { ourLog, inf, inf },    { ourLog, nan, nan },   { ourSinh, 0.0, 0.0 },  { ourSinh, -0.0, -0.0 },
        { ourSinh, -inf, -inf }, { ourSinh, 711.0, inf }, { ourCosh, -0.0, 1.0 }, { ourCosh, -inf, inf }, { ourCosh, nan, nan },
        { ourTan, 0.0, 0.0 },    { ourTan, -0.0, -0.0 },  { ourTan, inf, nan },   { ourTan, nan, nan },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (sameBits (c.f (c.x), c.want)) << hex (c.x) << " gave " << hex (c.f (c.x));

    constexpr float infF = std::numeric_limits<float>::infinity();
    EXPECT_EQ (cr::pow (81.0f, 0.0f), 1.0f);
    EXPECT_EQ (cr::pow (1.0f, std::nanf ("")), 1.0f);
    EXPECT_EQ (cr::pow (-2.0f, 3.0f), -8.0f);
    EXPECT_EQ (cr::pow (-2.0f, -2.0f), 0.25f);
    EXPECT_TRUE (std::isnan (cr::pow (-8.0f, 1.0f / 3.0f)));
    EXPECT_EQ (cr::pow (0.0f, -1.0f), infF);
    EXPECT_EQ (cr::pow (2.0f, 200.0f), infF);
    EXPECT_EQ (cr::pow (2.0f, -200.0f), 0.0f);
    EXPECT_EQ (cr::pow (2.0f, -149.0f), 0x1p-149f);
    EXPECT_EQ (cr::log (1.0f), 0.0f);
    EXPECT_EQ (cr::log (0.0f), -infF);
}

// The circuits call them on the audio thread: no path may allocate.
TEST (CorrectlyRounded, NoPathAllocates)
{
    namespace p = cr::paths;
    double sum = 0.0;
    {
        const ScopedAllocationCount allocations;
        sum += cr::exp (-0.03) + p::slowExp (-0.03) + p::slowExp (-740.0) + cr::log (4.3) + p::slowLog (4.3);
        sum += cr::sinh (-12.0) + p::slowSinh (12.0) + cr::cosh (0.5) + p::slowCosh (700.0) + cr::tan (0.001);
        sum += cr::pow (81.0f, 0.37f) + p::slowPow (81.0f, 0.37f) + cr::log (1.5f) + p::slowLogFloat (1.5f);
        EXPECT_EQ (allocations.count(), 0);
    }
    EXPECT_TRUE (std::isfinite (sum));
}
