#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/StereoPair.h"

#include <array>
#include <cmath>

// The lane types the DSP blocks and the circuits are written for, once: double, one channel
// (the mono path), and StereoPair, both channels of a stereo sample at once. A step written
// with the operators and the helpers below runs the same double operations in the same order
// on each lane, so the pair gives each channel the bits the single lane gives it.
//
// A block keeps its state per channel side by side (two doubles, left first, 16-byte aligned);
// the single lane reads and writes the left one only, so a mono block leaves the right
// channel's state exactly as it was.
namespace Lanes
{
    template <typename Lane>
    inline constexpr int count = 1;

    template <>
    inline constexpr int count<StereoPair> = 2;

    template <typename Lane>
    inline constexpr bool isPair = count<Lane> == 2;

    template <typename Lane>
    WENDREL_ALWAYS_INLINE inline Lane load (const double* leftThenRight) noexcept
    {
        if constexpr (isPair<Lane>)
            return StereoPair::load (leftThenRight);
        else
            return leftThenRight[0];
    }

    template <typename Lane>
    WENDREL_ALWAYS_INLINE inline void store (Lane value, double* leftThenRight) noexcept
    {
        if constexpr (isPair<Lane>)
            value.store (leftThenRight);
        else
            leftThenRight[0] = value;
    }

    template <typename Lane>
    WENDREL_ALWAYS_INLINE inline Lane broadcast (double value) noexcept
    {
        if constexpr (isPair<Lane>)
            return StereoPair::both (value);
        else
            return value;
    }

    // The lane's value of one channel: 0 left, 1 right.
    WENDREL_ALWAYS_INLINE inline double lane (double value, int) noexcept { return value; }
    WENDREL_ALWAYS_INLINE inline double lane (StereoPair value, int channel) noexcept
    {
        return channel == 0 ? value.left() : value.right();
    }

    // A lane built channel by channel: valueOf (0), and valueOf (1) for a pair.
    template <typename Lane, typename Function>
    WENDREL_ALWAYS_INLINE inline Lane fromEach (Function&& valueOf) noexcept
    {
        const double left = valueOf (0); // the left channel first, whatever the call's evaluation order

        if constexpr (isPair<Lane>)
            return StereoPair::of (left, valueOf (1));
        else
            return left;
    }

    // A channel-by-channel function of a lane, each channel's result kept: one for a single
    // lane, two (left, then right) for a pair.
    template <typename Lane, typename Function>
    WENDREL_ALWAYS_INLINE inline auto forEach (Lane value, Function&& f) noexcept
    {
        using Result = decltype (f (0.0));
        std::array<Result, (size_t) count<Lane>> results {};

        for (int channel = 0; channel < count<Lane>; ++channel)
            results[(size_t) channel] = f (lane (value, channel));

        return results;
    }

    // Comparisons give a bool for the single lane and a StereoPair::Mask for the pair.
    WENDREL_ALWAYS_INLINE inline bool any (bool holds) noexcept { return holds; }
    WENDREL_ALWAYS_INLINE inline bool any (StereoPair::Mask holds) noexcept { return StereoPair::any (holds); }

    // value where the comparison holds, elsewhere's value where it does not.
    WENDREL_ALWAYS_INLINE inline double select (bool where, double value, double elsewhere) noexcept
    {
        return where ? value : elsewhere;
    }
    WENDREL_ALWAYS_INLINE inline StereoPair select (StereoPair::Mask where, double value, StereoPair elsewhere) noexcept
    {
        return StereoPair::select (where, value, elsewhere);
    }

    WENDREL_ALWAYS_INLINE inline double abs (double value) noexcept { return std::fabs (value); }
    WENDREL_ALWAYS_INLINE inline StereoPair abs (StereoPair value) noexcept { return StereoPair::abs (value); }

    // Rounded to single precision and back, as (double) (float) x.
    WENDREL_ALWAYS_INLINE inline double roundedToFloat (double value) noexcept { return (double) (float) value; }
    WENDREL_ALWAYS_INLINE inline StereoPair roundedToFloat (StereoPair value) noexcept
    {
        return StereoPair::roundedToFloat (value);
    }
}
