#pragma once

// Glide, ramp and cross-fade lengths are a base length times this factor, so that they last
// about the same time at any sample rate (44.1 and 48 kHz share factor 2).
constexpr int rateBandFactor (double sampleRate) noexcept
{
    // clang-format off
    if (sampleRate < 34050.0)  return 1;
    if (sampleRate < 68000.0)  return 2;
    if (sampleRate < 136000.0) return 4;
    // clang-format on
    return 8;
}
