#pragma once

// A number as the unevaluated sum hi + lo of two doubles (|lo| <= half an ulp of hi), with the
// error-free transformations it is built from. Only IEEE additions and multiplications, none of
// them fused: the results are the same bits on every processor.
struct DoubleDouble
{
    double hi, lo;
};

namespace doubleDouble
{
    // a + b exactly, if a is zero or its exponent is at least b's.
    inline DoubleDouble fastTwoSum (double a, double b) noexcept
    {
        const double s = a + b;
        return { s, b - (s - a) };
    }

    // a + b exactly, for any a and b.
    inline DoubleDouble twoSum (double a, double b) noexcept
    {
        const double s = a + b;
        const double bPart = s - a;
        return { s, (a - (s - bPart)) + (b - bPart) };
    }

    // a x b exactly (Dekker), for products and factors far from overflow.
    inline DoubleDouble twoProduct (double a, double b) noexcept
    {
        constexpr double splitter = 134217729.0; // 2^27 + 1
        const double p = a * b;
        const double ca = splitter * a, cb = splitter * b;
        const double aHi = ca - (ca - a), aLo = a - aHi;
        const double bHi = cb - (cb - b), bLo = b - bHi;
        return { p, ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo };
    }

    // Relative error below 2^-103.
    inline DoubleDouble add (DoubleDouble a, DoubleDouble b) noexcept
    {
        DoubleDouble s = twoSum (a.hi, b.hi);
        const DoubleDouble t = twoSum (a.lo, b.lo);
        s = fastTwoSum (s.hi, s.lo + t.hi);
        return fastTwoSum (s.hi, s.lo + t.lo);
    }

    // Relative error below 2^-102.
    inline DoubleDouble multiply (DoubleDouble a, DoubleDouble b) noexcept
    {
        const DoubleDouble p = twoProduct (a.hi, b.hi);
        return fastTwoSum (p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
    }

    inline DoubleDouble multiply (DoubleDouble a, double b) noexcept
    {
        const DoubleDouble p = twoProduct (a.hi, b);
        return fastTwoSum (p.hi, p.lo + a.lo * b);
    }
}
