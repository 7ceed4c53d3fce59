#include "dsp/CorrectlyRounded.h"

#include "dsp/CorrectlyRoundedTables.h"
#include "dsp/PowerOfTwo.h"
#include "dsp/WideFixed.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace correctlyRounded
{
    using namespace doubleDouble;
    namespace t = tables;

    namespace
    {
        constexpr double infinity = std::numeric_limits<double>::infinity();

        std::uint64_t bitsOf (double x) noexcept
        {
            std::uint64_t bits;
            std::memcpy (&bits, &x, sizeof bits);
            return bits;
        }

        double fromBits (std::uint64_t bits) noexcept
        {
            double x;
            std::memcpy (&x, &bits, sizeof x);
            return x;
        }

        // x rounded to the nearest integer (ties to even), for |x| < 2^51: added to 1.5 x 2^52,
        // whose ulp is 1, and taken off again.
        double nearestInteger (double x) noexcept
        {
            constexpr double shifter = 0x1.8p52;
            return (x + shifter) - shifter;
        }

        // The rounding test: true, with the double v rounds to, when every number within
        // bound x |v| of v rounds to the same double. Callers' bounds keep a margin over the
        // proven ones, for the two roundings of the test itself.
        bool roundsUnambiguously (DoubleDouble v, double bound, double& result) noexcept
        {
            const double margin = bound * std::fabs (v.hi);
            const double up = v.hi + (v.lo + margin);
            const double down = v.hi + (v.lo - margin);
            result = up;
            return up == down;
        }

        // x = m 2^e with m in [0.70703125, 1.4140625) (about sqrt 1/2 .. sqrt 2), and the index
        // of its table entry: its leading mantissa byte.
        struct LogArgument
        {
            double mantissa;
            int exponent, index;
        };

        LogArgument splitForLog (double x) noexcept
        {
            int exponent = 0;
            if (x < 0x1p-1022)
            {
                x *= 0x1p54;
                exponent = -54;
            }

            const std::uint64_t bits = bitsOf (x);
            exponent += (int) (bits >> 52) - 1023;
            const int index = (int) ((bits >> 44) & 0xff);
            double mantissa = fromBits ((bits & ((1ull << 52) - 1)) | (1023ull << 52));
            if (index >= 106) // from 1.4140625 on
            {
                mantissa *= 0.5;
                ++exponent;
            }
            return { mantissa, exponent, index };
        }

        //==============================================================================
        // The slow paths' pieces, in 256-bit fixed point.
        struct WideScaled
        {
            WideFixed mantissa; // the value is mantissa x 2^exponent
            int exponent;
        };

        double approximate (const SignedWide& x) noexcept
        {
            const double magnitude = wide::toApproximateDouble (x.magnitude);
            return x.negative ? -magnitude : magnitude;
        }

        SignedWide wideLn2Times (int e) noexcept
        {
            return { wide::multiply (t::ln2Wide, (std::uint64_t) (e < 0 ? -e : e)), e < 0 };
        }

        // e^x for |x| < 750, as m 2^k with m in [0.7, 1.42]: x = k ln 2 + r, e^r = (e^(r/2^10))^(2^10),
        // the inner one by its series. Its error, some 2^-245, is far below any hard case's need.
        WideScaled wideExp (const SignedWide& x) noexcept
        {
            const int k = (int) nearestInteger (approximate (x) * 1.4426950408889634);
            const SignedWide r = wide::add (x, wide::negated (wideLn2Times (k)));

            constexpr int halvings = 10;
            const WideFixed s = wide::shiftedRight (r.magnitude, halvings);
            WideFixed term = wide::fromInteger (1), plus = term, minus = wide::zero();
            for (std::uint64_t n = 1; n < 40; ++n)
            {
                term = wide::divide (wide::multiply (term, s), n);
                if (wide::isZero (term))
                    break;
                if (r.negative && (n & 1u) != 0)
                    minus = wide::add (minus, term);
                else
                    plus = wide::add (plus, term);
            }

            WideFixed m = wide::subtract (plus, minus);
            for (int i = 0; i < halvings; ++i)
                m = wide::multiply (m, m);
            return { m, k };
        }

        // log x for x > 0: log m = y + log (m e^-y) with y the double-double estimate, where
        // m e^-y - 1 = u is some 2^-60 small and log (1 + u) = u - u^2/2 + u^3/3 to 2^-240.
        SignedWide wideLog (double x) noexcept
        {
            const LogArgument split = splitForLog (x);
            const DoubleDouble y = paths::logEstimate (split.mantissa);
            const SignedWide yWide = wide::add (wide::fromSignedDouble (y.hi), wide::fromSignedDouble (y.lo));
            const WideScaled inverse = wideExp (wide::negated (yWide)); // |y| < 0.35: exponent -1, 0 or 1
            const WideFixed product =
                wide::scaled (wide::multiply (wide::fromDouble (split.mantissa), inverse.mantissa), inverse.exponent);
            const SignedWide u = wide::add ({ product, false }, { wide::fromInteger (1), true });
            const SignedWide u2 = wide::multiply (u, u);
            const SignedWide u3 = wide::multiply (u2, u);

            SignedWide logM = wide::add (yWide, u);
            logM = wide::add (logM, { wide::shiftedRight (u2.magnitude, 1), ! u2.negative });
            logM = wide::add (logM, { wide::divide (u3.magnitude, 3), u3.negative });
            return wide::add (logM, wideLn2Times (split.exponent));
        }

        // e^a + e^-a or e^a - e^-a (a > 0) over 2, rounded.
        double wideHyperbolic (double a, bool difference) noexcept
        {
            const WideScaled e = wideExp ({ wide::fromDouble (a), false });
            const int shift = 2 * e.exponent;
            const WideFixed inverse =
                shift < 64 * WideFixed::wordCount ? wide::shiftedRight (wide::reciprocal (e.mantissa), shift) : wide::zero();
            const WideFixed sum = difference ? wide::subtract (e.mantissa, inverse) : wide::add (e.mantissa, inverse);
            return wide::rounded ({ sum, false }, e.exponent - 1, wide::binary64);
        }

        // The series of sin r and cos r, |r| < 0.8, each term to 2^-256.
        void wideSinCos (const WideFixed& r, WideFixed& sine, WideFixed& cosine) noexcept
        {
            const WideFixed r2 = wide::multiply (r, r);
            WideFixed sinPlus = r, sinMinus = wide::zero(), sinTerm = r;
            WideFixed cosPlus = wide::fromInteger (1), cosMinus = wide::zero(), cosTerm = cosPlus;
            for (std::uint64_t n = 1; n < 40; ++n)
            {
                sinTerm = wide::divide (wide::multiply (sinTerm, r2), (2 * n) * (2 * n + 1));
                cosTerm = wide::divide (wide::multiply (cosTerm, r2), (2 * n - 1) * (2 * n));
                WideFixed& sinSum = (n & 1u) != 0 ? sinMinus : sinPlus;
                WideFixed& cosSum = (n & 1u) != 0 ? cosMinus : cosPlus;
                sinSum = wide::add (sinSum, sinTerm);
                cosSum = wide::add (cosSum, cosTerm);
                if (wide::isZero (cosTerm))
                    break;
            }
            sine = wide::subtract (sinPlus, sinMinus);
            cosine = wide::subtract (cosPlus, cosMinus);
        }

        // d lies halfway between two floats (d in the floats' normal range).
        bool isFloatTie (double d) noexcept { return (bitsOf (d) & ((1ull << 29) - 1)) == (1ull << 28); }

        // The float rounding test, for bounds low and high in the floats' normal range: true
        // when no halfway point between floats lies between them (a double rounding of low or
        // high to a halfway point is ruled out too), with the float they round to.
        bool roundsToOneFloat (double low, double high, float& result) noexcept
        {
            result = (float) low;
            return result == (float) high && ! isFloatTie (low) && ! isFloatTie (high);
        }
    }

    //==============================================================================
    namespace paths
    {
        // x = k ln 2 / 64 + r, |r| <= ln 2 / 128 < 2^-7.5; e^x = 2^(k div 64) 2^((k mod 64)/64) e^r.
        // x - k c1 is exact (c1 has 36 bits, |k| < 2^17; Sterbenz); c1 + c2 + c3 is ln 2 / 64 to
        // 2^-150. e^r = 1 + r + r^2/2 + r^3 (1/6 + ... + r^4/5040): the first three in double-double,
        // the rest in double (below 2^-24.5, so its rounding is under 2^-75), truncated after r^7
        // (the r^8 term is under 2^-75.3). The cross term of r's low part is kept to first order
        // (the next is under 2^-77); the table is exact to 2^-107, the double-double operations to
        // 2^-102 each. In all below 2^-73.5; the bound allows 2^-70.
        ScaledEstimate expEstimate (double xHi, double xLo) noexcept
        {
            const double kd = nearestInteger (xHi * t::expStepsPerUnit);
            const int k = (int) kd;
            const double reduced = xHi - kd * t::expStep[0];
            const DoubleDouble p = twoProduct (kd, t::expStep[1]);
            DoubleDouble r = twoSum (reduced, -p.hi);
            r = twoSum (r.hi, r.lo + ((xLo - p.lo) - kd * t::expStep[2]));

            const double h = r.hi, l = r.lo;
            const DoubleDouble square = twoProduct (h, h);
            const double higher =
                h * square.hi * (1.0 / 6.0 + h * (1.0 / 24.0 + h * (1.0 / 120.0 + h * (1.0 / 720.0 + h * (1.0 / 5040.0)))));
            DoubleDouble e = fastTwoSum (1.0, h);
            e = add (e, { 0.5 * square.hi, 0.5 * square.lo });
            e = fastTwoSum (e.hi, e.lo + (l + (h * l + higher)));

            const int j = k & 63;
            return { multiply (t::twoToTheJOver64[j], e), (k - j) / 64 };
        }

        // x = 2^e m, m in [sqrt 1/2, sqrt 2); c from the table for m's leading byte (1 for the
        // bytes next to 1, so that there the result keeps its relative accuracy), r = m c - 1
        // exactly (|r| <= 2^-8), log x = e ln 2 - log c + log (1 + r). The series
        // r - r^2/2 + r^3 (1/3 - ... + r^6/9): r - r^2/2 in double-double, the rest in double,
        // at most 2^-8 |r|^2 (its rounding is under 2^-68.6 of the result), truncated after r^9
        // (the next term under 2^-75); the low part of r by its first two orders. ln 2 has 42
        // bits in its first part (e ln 2 is exact there), the table is exact to 2^-106, and no
        // sum cancels more than a factor 3. In all below 2^-68; the bound allows 2^-66.
        DoubleDouble logEstimate (double x) noexcept
        {
            const LogArgument split = splitForLog (x);
            const DoubleDouble p = twoProduct (split.mantissa, t::logReciprocal[split.index]);
            const DoubleDouble r = twoSum (p.hi - 1.0, p.lo);

            const double h = r.hi, l = r.lo;
            const DoubleDouble square = twoProduct (h, h);
            const double higher = h * square.hi
                * (1.0 / 3.0
                   + h
                       * (-1.0 / 4.0
                          + h * (1.0 / 5.0 + h * (-1.0 / 6.0 + h * (1.0 / 7.0 + h * (-1.0 / 8.0 + h * (1.0 / 9.0)))))));
            DoubleDouble series = fastTwoSum (h, -0.5 * square.hi);
            series = fastTwoSum (series.hi, series.lo + ((l - 0.5 * square.lo) + (l * h * (h - 1.0) + higher)));

            const double e = (double) split.exponent;
            const DoubleDouble scale = fastTwoSum (e * t::ln2Split.hi, e * t::ln2Split.lo);
            return add (add (scale, t::minusLogReciprocal[split.index]), series);
        }

        // (e^a + sign e^-a)/2 for a >= 0: e^a = m 2^k from the estimate above, e^-a = (1/m) 2^-k
        // with 1/m by one Newton step from the double 1/m (to 2^-104 of m's own error).
        static ScaledEstimate halfSumOfExponentials (double a, double sign) noexcept
        {
            const ScaledEstimate e = expEstimate (a, 0.0);
            if (e.exponent > 60) // e^-2a is below 2^-120 of e^a
                return { e.value, e.exponent - 1 };

            const double q = 1.0 / e.value.hi;
            const DoubleDouble mq = multiply (e.value, q);
            const DoubleDouble inverse = fastTwoSum (q, q * ((1.0 - mq.hi) - mq.lo));
            const double scale = sign * powerOfTwo (-2 * e.exponent);
            return { add (e.value, { inverse.hi * scale, inverse.lo * scale }), e.exponent - 1 };
        }

        // Below 1/8, sinh a = a + a^3/6 + a^5 (1/5! + ... + a^10/15!): the first two in
        // double-double, the rest (under 2^-12.9 a, rounding under 2^-69.9 a) in double, truncated
        // after a^15 (the next term under 2^-96 a). From 1/8 on, (e^a - e^-a)/2 with e^a the
        // estimate above (2^-73.5) and e^-a its reciprocal (Newton, 2^-73.4): the difference
        // cancels at most a factor coth 1/8 < 8.1, so below 2^-70.4; with the sums, below 2^-69.
        // The bound allows 2^-67.
        ScaledEstimate sinhEstimate (double a) noexcept
        {
            if (a < 0.125)
            {
                constexpr DoubleDouble oneSixth { 0x1.5555555555555p-3, 0x1.5555555555555p-57 };
                const DoubleDouble square = twoProduct (a, a);
                const DoubleDouble cubeSixth = multiply (multiply (square, a), oneSixth);
                const double s = square.hi;
                const double higher = a * s * s
                    * (1.0 / 120.0
                       + s
                           * (1.0 / 5040.0
                              + s
                                  * (1.0 / 362880.0
                                     + s * (1.0 / 39916800.0 + s * (1.0 / 6227020800.0 + s * (1.0 / 1307674368000.0))))));
                const DoubleDouble v = fastTwoSum (a, cubeSixth.hi);
                return { fastTwoSum (v.hi, v.lo + (cubeSixth.lo + higher)), 0 };
            }

            return halfSumOfExponentials (a, -1.0);
        }

        // (e^a + e^-a)/2 as above, with no cancellation: below 2^-72.
        ScaledEstimate coshEstimate (double a) noexcept { return halfSumOfExponentials (a, 1.0); }

        // x^y = e^z, z = y log x: log x to 2^-68 relative, times y in double-double, so z is off
        // by at most 104 x 2^-67.9 = 2^-61.2 where the result is a float, which e^ turns into as
        // much relative error; with its own 2^-73.5, below 2^-61. The bound allows 2^-59.
        DoubleDouble powExponent (float x, float y) noexcept { return multiply (logEstimate ((double) x), (double) y); }

        double slowExp (double x) noexcept
        {
            const WideScaled e = wideExp (wide::fromSignedDouble (x));
            return wide::rounded ({ e.mantissa, false }, e.exponent, wide::binary64);
        }

        double slowLog (double x) noexcept { return wide::rounded (wideLog (x), 0, wide::binary64); }

        float slowLogFloat (float x) noexcept { return (float) wide::rounded (wideLog ((double) x), 0, wide::binary32); }

        double slowSinh (double a) noexcept { return wideHyperbolic (a, true); }

        double slowCosh (double a) noexcept { return wideHyperbolic (a, false); }

        // a = k pi/2 + r (pi/2 to 2^-256, k < 2^21), tan a = sin r / cos r, or -cos r / sin r
        // for odd k.
        double slowTan (double a) noexcept
        {
            const double k = nearestInteger (a * 0.63661977236758138);
            const SignedWide r =
                wide::add (wide::fromSignedDouble (a), { wide::multiply (t::halfPiWide, (std::uint64_t) k), true });

            WideFixed sine, cosine;
            wideSinCos (r.magnitude, sine, cosine);
            if (wide::isZero (sine))
                return std::tan (a);

            const bool odd = (((std::uint64_t) k) & 1u) != 0;
            const WideFixed quotient =
                odd ? wide::multiply (cosine, wide::reciprocal (sine)) : wide::multiply (sine, wide::reciprocal (cosine));
            return wide::rounded ({ quotient, r.negative != odd }, 0, wide::binary64);
        }

        // x^y = e^(y log x) in fixed point; y = n 2^f with n an integer of 24 bits multiplies
        // exactly.
        float slowPow (float x, float y) noexcept
        {
            int f;
            const float fraction = std::frexp (std::fabs (y), &f);
            const auto n = (std::uint64_t) std::ldexp (fraction, 24);
            f -= 24;

            const SignedWide logX = wideLog ((double) x);
            const WideFixed z = wide::scaled (wide::multiply (logX.magnitude, n), f);
            const WideScaled e = wideExp ({ z, logX.negative != (y < 0.0f) });
            return (float) wide::rounded ({ e.mantissa, false }, e.exponent, wide::binary32);
        }
    }

    //==============================================================================
    double exp (double x) noexcept
    {
        if (x != x)
            return x + x;
        if (std::fabs (x) < 0x1p-54) // 1 + x rounds to 1
            return 1.0;
        if (x > 709.79) // past the largest double
            return infinity;
        if (x < -745.2) // below half the smallest subnormal
            return 0.0;

        if (x >= -708.3 && x <= 709.7) // a normal result
        {
            const paths::ScaledEstimate e = paths::expEstimate (x, 0.0);
            double result;
            if (roundsUnambiguously (e.value, paths::expErrorBound, result))
                return result * powerOfTwo (e.exponent);
        }
        return paths::slowExp (x);
    }

    double log (double x) noexcept
    {
        if (! (x > 0.0) || x == infinity)
            return x == 0.0 ? -infinity : (x < 0.0 ? std::numeric_limits<double>::quiet_NaN() : x + x);
        if (x == 1.0)
            return 0.0;

        double result;
        if (roundsUnambiguously (paths::logEstimate (x), paths::logErrorBound, result))
            return result;
        return paths::slowLog (x);
    }

    // log of a float is a float in the normal range (|log x| >= 2^-24.5 for x != 1).
    float log (float x) noexcept
    {
        if (! (x > 0.0f) || std::isinf (x))
            return (float) log ((double) x);
        if (x == 1.0f)
            return 0.0f;

        const DoubleDouble v = paths::logEstimate ((double) x);
        const double margin = paths::logErrorBound * std::fabs (v.hi);
        float result;
        if (roundsToOneFloat (v.hi + (v.lo - margin), v.hi + (v.lo + margin), result))
            return result;
        return paths::slowLogFloat (x);
    }

    // Below 2^-27 sinh x rounds to x (a^2/6 is under half an ulp), cosh x to 1, tan x to x.
    double sinh (double x) noexcept
    {
        const double a = std::fabs (x);
        if (! (a >= 0x1p-27))
            return x != x ? x + x : x;
        if (a > 710.5)
            return std::copysign (infinity, x);

        if (a <= 709.7)
        {
            const paths::ScaledEstimate e = paths::sinhEstimate (a);
            double result;
            if (roundsUnambiguously (e.value, paths::hyperbolicErrorBound, result))
                return std::copysign (result * powerOfTwo (e.exponent), x);
        }
        return std::copysign (paths::slowSinh (a), x);
    }

    double cosh (double x) noexcept
    {
        const double a = std::fabs (x);
        if (! (a >= 0x1p-27))
            return x != x ? x + x : 1.0;
        if (a > 710.5)
            return infinity;

        if (a <= 709.7)
        {
            const paths::ScaledEstimate e = paths::coshEstimate (a);
            double result;
            if (roundsUnambiguously (e.value, paths::hyperbolicErrorBound, result))
                return result * powerOfTwo (e.exponent);
        }
        return paths::slowCosh (a);
    }

    // The filters ask for it only when a cutoff changes, so the fixed-point path serves alone.
    double tan (double x) noexcept
    {
        const double a = std::fabs (x);
        if (! (a >= 0x1p-27))
            return x != x ? x + x : x;
        if (! (a < 0x1p20))
            return std::tan (x);
        const double result = paths::slowTan (a);
        return x < 0.0 ? -result : result;
    }

    float pow (float x, float y) noexcept
    {
        if (y == 0.0f || x == 1.0f)
            return 1.0f;
        if (! std::isfinite (x) || ! std::isfinite (y) || x == 0.0f)
            return std::pow (x, y); // the special values, exact in any C library

        float sign = 1.0f;
        if (x < 0.0f)
        {
            if (std::floor (y) != y)
                return std::numeric_limits<float>::quiet_NaN();
            if (std::fabs (y) < 0x1p24f && (((std::int64_t) y) & 1) != 0)
                sign = -1.0f;
            x = -x;
        }

        const DoubleDouble z = paths::powExponent (x, y);
        if (z.hi > 88.8) // past the largest float
            return sign * std::numeric_limits<float>::infinity();
        if (z.hi < -104.0) // below half the smallest subnormal
            return sign * 0.0f;

        const paths::ScaledEstimate e = paths::expEstimate (z.hi, z.lo);
        const int exponent = e.exponent + (e.value.hi >= 1.0 ? 0 : -1);
        if (exponent >= -126 && exponent <= 127)
        {
            const double margin = paths::powErrorBound * e.value.hi;
            const double scale = powerOfTwo (e.exponent);
            const double low = (e.value.hi + (e.value.lo - margin)) * scale;
            const double high = (e.value.hi + (e.value.lo + margin)) * scale;
            float result;
            if (roundsToOneFloat (low, high, result))
                return sign * result;
        }
        return sign * paths::slowPow (x, y);
    }
}
