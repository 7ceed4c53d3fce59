#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/ModuleBase.h"
#include "dsp/StereoPair.h"

#include <cmath>
#include <cstddef>

// The cubic through (0, y0), (1, y1), (2, y2), (3, y3), evaluated at t: for one sample, or for
// a stereo pair with the same operations on both lanes.
template <typename Sample>
WENDREL_ALWAYS_INLINE inline Sample lagrange4 (Sample t, Sample y0, Sample y1, Sample y2, Sample y3) noexcept
{
    return -(t - 1.0) * (t - 2.0) * (t - 3.0) * y0 * 0.1666666666666667 + t * (t - 2.0) * (t - 3.0) * y1 * 0.5
        - t * (t - 1.0) * (t - 3.0) * y2 * 0.5 + t * (t - 1.0) * (t - 2.0) * y3 * 0.1666666666666667;
}

inline double lagrange4 (double t, double y0, double y1, double y2, double y3) noexcept
{
    return lagrange4<double> (t, y0, y1, y2, y3);
}

// An op-amp output stage. processMono/processStereo are a soft-knee limiter that holds the
// magnitude at 4.4; shapeMono/shapeStereo follow it with a diode-clipper curve, solved by
// Newton-Raphson once per process (every instance reads the same table) and read from the
// table with cubic interpolation.
class OpampLimiter : public ModuleBase
{
public:
    static constexpr int tableSize = 8193;

    OpampLimiter();

    void processStereo (double& left, double& right) override;
    void processMono (double& sample) override;

    WENDREL_ALWAYS_INLINE void shapeMono (double& sample) noexcept
    {
        sample = limit (sample);
        tableShape (sample);
    }

    void shapeStereo (double& left, double& right) noexcept
    {
        const auto shaped = shapePair (StereoPair::of (left, right));
        left = shaped.left();
        right = shaped.right();
    }

    WENDREL_ALWAYS_INLINE StereoPair shapePair (StereoPair sample) noexcept { return tableShape (limitPair (sample)); }

    WENDREL_ALWAYS_INLINE void tableShape (double& sample) const noexcept
    {
        const auto point = readPoint (sample);
        sample = lagrange4 (point.t, (double) clipTable[point.i - 1], (double) clipTable[point.i],
                            (double) clipTable[point.i + 1], (double) clipTable[point.i + 2]);
    }

    // Both lanes: the table read per lane, the interpolation on the pair.
    WENDREL_ALWAYS_INLINE StereoPair tableShape (StereoPair sample) const noexcept
    {
        const auto l = readPoint (sample.left()), r = readPoint (sample.right());
        const auto entry = [this, &l, &r] (int offset) { // offset -1 to 2 around the position
            return StereoPair::of ((double) clipTable[l.i + offset], (double) clipTable[r.i + offset]);
        };
        return lagrange4 (StereoPair::of (l.t, r.t), entry (-1), entry (0), entry (1), entry (2));
    }

    const float* getClipTable() const noexcept { return clipTable; }

private:
    struct ReadPoint
    {
        int i;    // the second of the four entries around the position
        double t; // the position relative to the first of them
    };

    WENDREL_ALWAYS_INLINE static ReadPoint readPoint (double sample) noexcept
    {
        double pos = (sample + 4.5) * 910.22;

        // The four table entries around pos must exist (1 <= i <= 8190). The limiter in front
        // keeps |x| <= 4.4; anything else (a non-finite sample included) is held at the ends.
        if (! (pos >= 1.0))
            pos = 1.0;
        else if (pos >= 8191.0)
            pos = 8190.999999;

        const int i = (int) pos; // floor: pos >= 1 here
        return { i, pos - (double) i + 1.0 };
    }

    WENDREL_ALWAYS_INLINE double limit (double x) noexcept
    {
        gain = 1.0;
        input = x;
        magnitude = std::fabs (x);

        if (magnitude > kneeStart)
        {
            if (magnitude >= 4.660716391) // 13.36905353 dB: hard limit
            {
                gain = 4.4 / magnitude;
            }
            else // the 1 dB knee: gain in dB is -(L - 12.36905353)^2 / 2
            {
                levelDb = std::log (magnitude) * 8.685889638065037;
                kneeTerm = (levelDb - 12.36905353) * 0.5;
                gain = std::exp ((12.36905353 - levelDb) * kneeTerm * 0.11512925464970228);
            }
        }

        return (double) (float) (input * gain);
    }

    // Both lanes: below the knee, where the signal nearly always is, the limiter only rounds
    // to single precision, which a pair does at once; otherwise each lane on its own.
    WENDREL_ALWAYS_INLINE StereoPair limitPair (StereoPair x) noexcept
    {
        const __m128d magnitudes = _mm_andnot_pd (_mm_set1_pd (-0.0), x.v);
        if (_mm_movemask_pd (_mm_cmpgt_pd (magnitudes, _mm_set1_pd (kneeStart))) == 0)
            return { _mm_cvtps_pd (_mm_cvtpd_ps (_mm_mul_pd (x.v, _mm_set1_pd (1.0)))) };

        const double left = limit (x.left());
        return StereoPair::of (left, limit (x.right()));
    }

    static constexpr double kneeStart = 4.153867856; // 12.36905353 dB

    // Working values of the last sample, kept for inspection only.
    double input = 0.0, gain = 1.0, magnitude = 0.0, levelDb = 0.0, kneeTerm = 0.0;
    const float* clipTable;
};

// The distortion of a bucket-brigade delay chip: a cubic held flat beyond its turning points.
// Asymmetric: it compresses positive excursions sooner, adding even harmonics.
class BBDNonLinear : public ModuleBase
{
public:
    static constexpr double upperTurn = 1.811737835407257, upperValue = 1.0710587333780515;
    static constexpr double lowerTurn = -3.311737847328186, lowerValue = -2.664808733338052;

    BBDNonLinear() = default;

    void processStereo (double& left, double& right) override;
    void processMono (double& sample) override;

    WENDREL_ALWAYS_INLINE static double curve (double x) noexcept
    {
        if (x >= upperTurn)
            return upperValue;

        if (x <= lowerTurn)
            return lowerValue;

        return cubic (x);
    }

    // Both lanes at once: the cubic everywhere, then the flat ends where a lane lies beyond them.
    WENDREL_ALWAYS_INLINE static StereoPair curve (StereoPair x) noexcept
    {
        const __m128d above = _mm_cmpge_pd (x.v, _mm_set1_pd (upperTurn));
        const __m128d below = _mm_cmple_pd (x.v, _mm_set1_pd (lowerTurn));
        __m128d y = cubic (x).v;
        y = _mm_or_pd (_mm_andnot_pd (above, y), _mm_and_pd (above, _mm_set1_pd (upperValue)));
        y = _mm_or_pd (_mm_andnot_pd (below, y), _mm_and_pd (below, _mm_set1_pd (lowerValue)));
        return { y };
    }

private:
    template <typename Sample>
    WENDREL_ALWAYS_INLINE static Sample cubic (Sample x) noexcept
    {
        return (x - x * 0.125 * x - x * 0.0555555555555556 * x * x + 0.125) - 0.125;
    }
};
