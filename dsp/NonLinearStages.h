#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/CorrectlyRounded.h"
#include "dsp/LaneModule.h"
#include "dsp/Lanes.h"
#include "dsp/ModuleBase.h"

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
// magnitude at 4.4; shape follows it with a diode-clipper curve, solved by Newton-Raphson once
// per process (every instance reads the same table) and read from the table with cubic
// interpolation. shape and tableShape are written for any lane type (dsp/Lanes.h).
class OpampLimiter : public ModuleBase
{
public:
    static constexpr int tableSize = 8193;

    OpampLimiter();

    void processStereo (double& left, double& right) override;
    void processMono (double& sample) override;

    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane shape (Lane sample) noexcept
    {
        return tableShape (limitLanes (sample));
    }

    // The table read channel by channel, the interpolation on the lane.
    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane tableShape (Lane sample) const noexcept
    {
        const auto points = Lanes::forEach (sample, readPoint);
        const auto entry = [this, &points] (int offset) { // offset -1 to 2 around the position
            return Lanes::fromEach<Lane> ([&] (int channel) { return (double) clipTable[points[(size_t) channel].i + offset]; });
        };
        const auto t = Lanes::fromEach<Lane> ([&points] (int channel) { return points[(size_t) channel].t; });
        return lagrange4 (t, entry (-1), entry (0), entry (1), entry (2));
    }

    const float* getClipTable() const noexcept { return clipTable; }

private:
    struct ReadPoint
    {
        int i = 0;    // the second of the four entries around the position
        double t = 0; // the position relative to the first of them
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
                levelDb = correctlyRounded::log (magnitude) * 8.685889638065037;
                kneeTerm = (levelDb - 12.36905353) * 0.5;
                gain = correctlyRounded::exp ((12.36905353 - levelDb) * kneeTerm * 0.11512925464970228);
            }
        }

        return (double) (float) (input * gain);
    }

    // Below the knee, where the signal nearly always is, the limiter only rounds to single
    // precision (the gain is 1), which a pair does in one go; otherwise channel by channel.
    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane limitLanes (Lane x) noexcept
    {
        if (! Lanes::any (Lanes::abs (x) > kneeStart))
            return Lanes::roundedToFloat (x);

        return Lanes::fromEach<Lane> ([this, x] (int channel) { return limit (Lanes::lane (x, channel)); });
    }

    static constexpr double kneeStart = 4.153867856; // 12.36905353 dB

    // Working values of the last sample, kept for inspection only.
    double input = 0.0, gain = 1.0, magnitude = 0.0, levelDb = 0.0, kneeTerm = 0.0;
    const float* clipTable;
};

// The distortion of a bucket-brigade delay chip: a cubic held flat beyond its turning points.
// Asymmetric: it compresses positive excursions sooner, adding even harmonics.
class BBDNonLinear : public LaneModule<BBDNonLinear, ModuleBase>
{
public:
    static constexpr double upperTurn = 1.811737835407257, upperValue = 1.0710587333780515;
    static constexpr double lowerTurn = -3.311737847328186, lowerValue = -2.664808733338052;

    BBDNonLinear() = default;

    // The cubic everywhere, then the flat ends where a channel lies beyond them.
    template <typename Lane>
    WENDREL_ALWAYS_INLINE static Lane curve (Lane x) noexcept
    {
        const Lane y = cubic (x);
        return Lanes::select (x <= lowerTurn, lowerValue, Lanes::select (x >= upperTurn, upperValue, y));
    }

    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane step (Lane x) noexcept
    {
        return curve (x);
    }

private:
    template <typename Lane>
    WENDREL_ALWAYS_INLINE static Lane cubic (Lane x) noexcept
    {
        return (x - x * 0.125 * x - x * 0.0555555555555556 * x * x + 0.125) - 0.125;
    }
};
