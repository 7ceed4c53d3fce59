#pragma once

#include <cstdint>

// A non-negative fixed-point number with a 64-bit integer part and 256 bits of fraction, for
// the slow paths of the correctly rounded functions: far more precision than any hard case
// of theirs needs, with no allocation. Words lowest first: value = sum of words[i] 2^(64 (i - 4)).
struct WideFixed
{
    static constexpr int wordCount = 5;
    static constexpr int fractionBits = 256;
    std::uint64_t words[wordCount];
};

// A signed one, as sign and magnitude.
struct SignedWide
{
    WideFixed magnitude;
    bool negative;
};

namespace wide
{
    WideFixed zero() noexcept;
    WideFixed fromInteger (std::uint64_t n) noexcept;
    // x >= 0 and below 2^64; bits below 2^-256 are dropped.
    WideFixed fromDouble (double x) noexcept;
    SignedWide fromSignedDouble (double x) noexcept;
    double toApproximateDouble (const WideFixed& a) noexcept;

    bool isZero (const WideFixed& a) noexcept;
    int compare (const WideFixed& a, const WideFixed& b) noexcept;
    WideFixed add (const WideFixed& a, const WideFixed& b) noexcept;
    WideFixed subtract (const WideFixed& a, const WideFixed& b) noexcept; // a >= b
    // Truncated to 256 fraction bits; the integer part of the product must fit 64 bits.
    WideFixed multiply (const WideFixed& a, const WideFixed& b) noexcept;
    WideFixed multiply (const WideFixed& a, std::uint64_t n) noexcept;
    WideFixed divide (const WideFixed& a, std::uint64_t n) noexcept;
    WideFixed shiftedRight (const WideFixed& a, int bits) noexcept;
    WideFixed shiftedLeft (const WideFixed& a, int bits) noexcept;
    WideFixed scaled (const WideFixed& a, int e) noexcept; // a x 2^e: shifted left by e, or right by -e
    // 1 / a for a in [2^-60, 2^60], to the last bits.
    WideFixed reciprocal (const WideFixed& a) noexcept;

    SignedWide add (const SignedWide& a, const SignedWide& b) noexcept;
    SignedWide negated (SignedWide a) noexcept;
    SignedWide multiply (const SignedWide& a, const SignedWide& b) noexcept;

    // The binary floating-point number of `precision` significant bits nearest a x 2^scale,
    // ties to even, with results below 2^minimumExponent rounded to multiples of it (the
    // subnormals) and results past 2^maximumExponent (exclusive) infinite. A value whose bits
    // after the rounding position run on as 1000.. or 0111.. for 128 bits is taken for the
    // exact tie it approximates.
    struct Format
    {
        int precision, minimumExponent, maximumExponent;
    };
    inline constexpr Format binary64 { 53, -1074, 1024 };
    inline constexpr Format binary32 { 24, -149, 128 };
    double rounded (const SignedWide& a, int scale, Format format) noexcept;
}
