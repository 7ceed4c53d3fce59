#pragma once

#include "dsp/DoubleDouble.h"

// The elementary functions the circuits call, correctly rounded: each returns the representable
// number nearest the true value (ties to even), so that every build on every processor and C
// library gives the same bits. Each first estimates the result in double-double with a proven
// error bound and returns it when every value within the bound rounds the same way (nearly
// always); otherwise a slow path in 256-bit fixed point decides. Neither allocates nor locks.
namespace correctlyRounded
{
    double exp (double x) noexcept;
    double log (double x) noexcept;
    float log (float x) noexcept;
    double sinh (double x) noexcept;
    double cosh (double x) noexcept;
    // For |x| < 2^20; beyond, the C library's tan (no filter comes near).
    double tan (double x) noexcept;
    float pow (float x, float y) noexcept;

    // The paths one by one, for the tests.
    namespace paths
    {
        struct ScaledEstimate
        {
            DoubleDouble value; // the result is value x 2^exponent
            int exponent;
        };

        // Relative error bounds of the estimates (see the derivations in CorrectlyRounded.cpp).
        inline constexpr double expErrorBound = 0x1p-70;
        inline constexpr double logErrorBound = 0x1p-66;
        inline constexpr double hyperbolicErrorBound = 0x1p-67;
        inline constexpr double powErrorBound = 0x1p-59;

        ScaledEstimate expEstimate (double xHi, double xLo) noexcept; // of xHi + xLo, |xHi| <= 746
        DoubleDouble logEstimate (double x) noexcept;                 // x > 0, finite
        ScaledEstimate sinhEstimate (double a) noexcept;              // 2^-27 <= a <= 709.7
        ScaledEstimate coshEstimate (double a) noexcept;              // 2^-27 <= a <= 709.7
        DoubleDouble powExponent (float x, float y) noexcept;         // y log x, x > 0; x^y is its e^

        double slowExp (double x) noexcept; // |x| <= 746
        double slowLog (double x) noexcept; // x > 0, finite
        float slowLogFloat (float x) noexcept;
        double slowSinh (double a) noexcept; // 2^-27 <= a <= 710.5
        double slowCosh (double a) noexcept; // 2^-27 <= a <= 710.5
        double slowTan (double a) noexcept;  // 2^-27 <= a < 2^20
        float slowPow (float x, float y) noexcept;
    }
}
