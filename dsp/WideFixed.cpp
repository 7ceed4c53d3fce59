/*
 * Does fixed-point arithmetic on five 64-bit words and converts to and from double. The word loops
 * hand carries, borrows or remainders from one word to the next, and bits that leave either end
 * are lost. The SignedWide operations settle the sign and leave the magnitudes to the unsigned
 * ones. toApproximateDouble() gives only an estimate, which reciprocal() refines, while rounded()
 * inspects single bits to round to a given floating-point format.
 */
#include "dsp/WideFixed.h"

#include "dsp/PowerOfTwo.h"

#include <cstring>

namespace
{
    __extension__ typedef unsigned __int128 Product;

    constexpr int totalBits = 64 * WideFixed::wordCount;

    // Indices outside the number read as 0, so rounded() can look past either end without checks
    // of its own.
    int bitAt (const WideFixed& a, int index) noexcept // index from the lowest bit, 2^-256
    {
        if (index < 0 || index >= totalBits)
            return 0;
        return (int) ((a.words[index / 64] >> (index % 64)) & 1u);
    }

    int highestBit (const WideFixed& a) noexcept // -1 for zero
    {
        for (int i = WideFixed::wordCount - 1; i >= 0; --i)
            if (a.words[i] != 0)
                for (int b = 63; b >= 0; --b)
                    if ((a.words[i] >> b) & 1u)
                        return 64 * i + b;
        return -1;
    }

    // m x 2^e, exact whenever it is representable (m an integer of at most 53 bits).
    double timesPowerOfTwo (double m, int e) noexcept
    {
        for (; e > 1000; e -= 1000)
            m *= powerOfTwo (1000);
        // For e = -1074, m is scaled by 2^-1000 and then by 2^-74, so only the last product can
        // reach the subnormals.
        for (; e < -1000; e += 1000)
            m *= powerOfTwo (-1000);
        return m * powerOfTwo (e);
    }
}

namespace wide
{
    WideFixed zero() noexcept { return {}; }

    WideFixed fromInteger (std::uint64_t n) noexcept
    {
        WideFixed a {};
        a.words[WideFixed::wordCount - 1] = n;
        return a;
    }

    WideFixed fromDouble (double x) noexcept
    {
        WideFixed a {};
        // Written as a negation so that NaN, like zero and negatives, yields zero. The sign bit is
        // then clear below, and bits >> 52 is the exponent field alone.
        if (! (x > 0.0))
            return a;

        std::uint64_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        const int biased = (int) (bits >> 52);
        std::uint64_t mantissa = bits & ((1ull << 52) - 1);
        int exponent = -1074; // x = mantissa x 2^exponent
        if (biased != 0)
        {
            mantissa |= 1ull << 52;
            exponent = biased - 1075;
        }

        // Index of the mantissa's lowest bit. For x = 1 it is -52 + 256 = 204, so word 3, offset
        // 12: the implicit bit 52 leaves word 3 and arrives as 1 in word 4, the integer part.
        int position = exponent + WideFixed::fractionBits;
        if (position < 0)
        {
            mantissa = -position < 64 ? mantissa >> -position : 0;
            position = 0;
        }
        const int word = position / 64, offset = position % 64;
        if (word >= WideFixed::wordCount)
            return a;
        a.words[word] = mantissa << offset;
        if (offset != 0 && word + 1 < WideFixed::wordCount)
            a.words[word + 1] = mantissa >> (64 - offset);
        return a;
    }

    SignedWide fromSignedDouble (double x) noexcept { return { fromDouble (x < 0.0 ? -x : x), x < 0.0 }; }

    double toApproximateDouble (const WideFixed& a) noexcept
    {
        double sum = 0.0;
        for (int i = 0; i < WideFixed::wordCount; ++i)
            sum += (double) a.words[i] * timesPowerOfTwo (1.0, 64 * (i - 4));
        return sum;
    }

    bool isZero (const WideFixed& a) noexcept
    {
        for (const auto word : a.words)
            if (word != 0)
                return false;
        return true;
    }

    int compare (const WideFixed& a, const WideFixed& b) noexcept
    {
        for (int i = WideFixed::wordCount - 1; i >= 0; --i)
            if (a.words[i] != b.words[i])
                return a.words[i] < b.words[i] ? -1 : 1;
        return 0;
    }

    WideFixed add (const WideFixed& a, const WideFixed& b) noexcept
    {
        WideFixed sum;
        Product carry = 0;
        for (int i = 0; i < WideFixed::wordCount; ++i)
        {
            carry += (Product) a.words[i] + b.words[i];
            sum.words[i] = (std::uint64_t) carry;
            carry >>= 64;
        }
        return sum;
    }

    WideFixed subtract (const WideFixed& a, const WideFixed& b) noexcept
    {
        WideFixed difference;
        std::uint64_t borrow = 0;
        for (int i = 0; i < WideFixed::wordCount; ++i)
        {
            const std::uint64_t minuend = a.words[i];
            const std::uint64_t subtrahend = b.words[i] + borrow;
            // An all-ones word plus a borrow wraps to 0. The difference is still right modulo
            // 2^64, but comparing with minuend would miss the borrow, so the wrap is noted here.
            const bool overflowed = subtrahend < borrow;
            difference.words[i] = minuend - subtrahend;
            borrow = (overflowed || minuend < subtrahend) ? 1u : 0u;
        }
        return difference;
    }

    WideFixed multiply (const WideFixed& a, const WideFixed& b) noexcept
    {
        constexpr int n = WideFixed::wordCount;
        std::uint64_t full[2 * n] {};
        for (int i = 0; i < n; ++i)
        {
            Product carry = 0;
            for (int j = 0; j < n; ++j)
            {
                // Cannot overflow: (2^64 - 1)^2 + 2 (2^64 - 1) is exactly 2^128 - 1, room for the
                // product, the carry and the word already there.
                carry += (Product) a.words[i] * b.words[j] + full[i + j];
                full[i + j] = (std::uint64_t) carry;
                carry >>= 64;
            }
            full[i + n] = (std::uint64_t) carry;
        }

        WideFixed product;
        // full has 512 fraction bits, so its lowest four words are dropped to leave 256. full[9]
        // is dropped too, which is why the integer part must fit one word.
        for (int i = 0; i < n; ++i)
            product.words[i] = full[i + n - 1];
        return product;
    }

    WideFixed multiply (const WideFixed& a, std::uint64_t factor) noexcept
    {
        WideFixed product;
        Product carry = 0;
        for (int i = 0; i < WideFixed::wordCount; ++i)
        {
            carry += (Product) a.words[i] * factor;
            product.words[i] = (std::uint64_t) carry;
            carry >>= 64;
        }
        return product;
    }

    WideFixed divide (const WideFixed& a, std::uint64_t divisor) noexcept
    {
        WideFixed quotient;
        Product remainder = 0;
        for (int i = WideFixed::wordCount - 1; i >= 0; --i)
        {
            // Long division from the top word. remainder stays below divisor, so the quotient fits
            // 64 bits; divisor must not be 0, and the last remainder is discarded.
            const Product current = (remainder << 64) | a.words[i];
            quotient.words[i] = (std::uint64_t) (current / divisor);
            remainder = current % divisor;
        }
        return quotient;
    }

    WideFixed shiftedRight (const WideFixed& a, int bits) noexcept
    {
        WideFixed shifted {};
        // For 70 bits, word i is a.words[i + 1] >> 6 joined with the low 6 bits of a.words[i + 2].
        // A bitShift of 0 has nothing to join and would mean an undefined shift by 64. From 320
        // bits on, the result is zero.
        const int wordShift = bits / 64, bitShift = bits % 64;
        for (int i = 0; i + wordShift < WideFixed::wordCount; ++i)
        {
            shifted.words[i] = a.words[i + wordShift] >> bitShift;
            if (bitShift != 0 && i + wordShift + 1 < WideFixed::wordCount)
                shifted.words[i] |= a.words[i + wordShift + 1] << (64 - bitShift);
        }
        return shifted;
    }

    WideFixed shiftedLeft (const WideFixed& a, int bits) noexcept
    {
        WideFixed shifted {};
        const int wordShift = bits / 64, bitShift = bits % 64;
        for (int i = WideFixed::wordCount - 1; i >= wordShift; --i)
        {
            shifted.words[i] = a.words[i - wordShift] << bitShift;
            if (bitShift != 0 && i - wordShift - 1 >= 0)
                shifted.words[i] |= a.words[i - wordShift - 1] >> (64 - bitShift);
        }
        return shifted;
    }

    WideFixed scaled (const WideFixed& a, int e) noexcept { return e >= 0 ? shiftedLeft (a, e) : shiftedRight (a, -e); }

    WideFixed reciprocal (const WideFixed& a) noexcept
    {
        // Newton's y <- y (2 - a y) from the double estimate: 53, 106, 212, then all the bits.
        const WideFixed two = fromInteger (2);
        WideFixed y = fromDouble (1.0 / toApproximateDouble (a));
        for (int i = 0; i < 4; ++i)
        {
            const WideFixed ay = multiply (a, y);
            // subtract() needs two >= ay and would otherwise wrap to a huge number, so the loop
            // stops with the current y.
            if (compare (ay, two) >= 0)
                break;
            y = multiply (y, subtract (two, ay));
        }
        return y;
    }

    SignedWide add (const SignedWide& a, const SignedWide& b) noexcept
    {
        if (a.negative == b.negative)
            return { add (a.magnitude, b.magnitude), a.negative };
        // subtract() needs the larger magnitude first. Equal magnitudes of opposite sign give a
        // zero with a's sign, which rounded() turns into -0.0 when a is negative.
        if (compare (a.magnitude, b.magnitude) >= 0)
            return { subtract (a.magnitude, b.magnitude), a.negative };
        return { subtract (b.magnitude, a.magnitude), b.negative };
    }

    SignedWide negated (SignedWide a) noexcept
    {
        a.negative = ! a.negative;
        return a;
    }

    SignedWide multiply (const SignedWide& a, const SignedWide& b) noexcept
    {
        return { multiply (a.magnitude, b.magnitude), a.negative != b.negative };
    }

    double rounded (const SignedWide& a, int scale, Format format) noexcept
    {
        const double sign = a.negative ? -1.0 : 1.0;
        const int top = highestBit (a.magnitude);
        if (top < 0)
            return sign * 0.0;

        // Bits are numbered from 2^-256 up; bit i weighs 2^(i - 256 + scale).
        const int exponent = top - WideFixed::fractionBits + scale;
        if (exponent >= format.maximumExponent)
            return sign * timesPowerOfTwo (1.0, 1024 + 1);

        // The last bit kept. For the value 1 with scale 0 and binary32, top = 256 and lowest =
        // 233, which weighs 2^-23.
        int lowest = top - (format.precision - 1);
        // Near the bottom of the range, lowest moves up to the bit that weighs 2^minimumExponent.
        // It may pass top, which leaves a mantissa of 0 before rounding.
        if (lowest - WideFixed::fractionBits + scale < format.minimumExponent)
            lowest = format.minimumExponent - scale + WideFixed::fractionBits;

        std::uint64_t mantissa = 0;
        for (int i = top; i >= lowest; --i)
            mantissa = (mantissa << 1) | (std::uint64_t) bitAt (a.magnitude, i);

        const int roundBit = bitAt (a.magnitude, lowest - 1);
        // Compares the next 127 bits with the round bit. Truncation can turn an exact half into
        // 0111.., so that pattern must count as a tie, not as less than half.
        bool restAllOpposite = true;
        for (int i = lowest - 2; i >= lowest - 128 && restAllOpposite; --i)
            restAllOpposite = bitAt (a.magnitude, i) != roundBit;

        const bool tie = restAllOpposite;
        // On a tie an odd mantissa goes up and an even one stays; otherwise the round bit alone
        // decides. A carry to 2^precision needs no renormalising, as a double holds that power
        // exactly.
        if (tie ? (mantissa & 1u) != 0 : roundBit == 1)
            ++mantissa;

        return sign * timesPowerOfTwo ((double) mantissa, lowest - WideFixed::fractionBits + scale);
    }
}
