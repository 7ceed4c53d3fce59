#pragma once

// Recursive filters store each new output through this guard: subtracting and adding back a
// tiny offset turns magnitudes below about 1e-36 into exact zeros, so decaying tails never
// reach the slow denormal range. The order of the two operations matters, and the project
// never builds with -ffast-math, which would fold the pair away.
// Written for any lane type (dsp/Lanes.h): the same two operations on each lane.
template <typename Lane>
inline Lane denormalGuard (Lane sum) noexcept
{
    return (sum - 1e-20) + 1e-20;
}
