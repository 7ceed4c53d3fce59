#pragma once

#include <array>

// Potentiometer laws shared by the flanger models: the LFO rate knob and the feedback pots.
// audioTaper(0) = 0, audioTaper(0.5) = 0.1, audioTaper(1) = 1 (single precision).
float audioTaper (float x) noexcept;
// reverseAudioTaper(0) = 0, (0.5) = 0.9, (1) = 1.
float reverseAudioTaper (float x) noexcept;

// Tempo-synced LFO rates: the RateSync value falls into one of 19 bins (upper bounds
// inclusive). One LFO cycle lasts factor / 2 quarter-note beats. The triplet factors are the
// truncated decimals 2.666, 1.333, ... that the instrument has always used.
struct NoteValue
{
    float upperBound;
    float factor;
    const char* label;
};

// clang-format off
inline constexpr std::array<NoteValue, 19> noteValues { {
    { 0.0f,        64.0f,  "8/1" },
    { 0.055555556f, 32.0f, "4/1" },
    { 0.11111111f, 16.0f,  "2/1" },
    { 0.16666667f, 8.0f,   "1/1" },
    { 0.22222222f, 6.0f,   "1/2D" },
    { 0.2777778f,  4.0f,   "1/2" },
    { 0.33333334f, 2.666f, "1/2T" },
    { 0.3888889f,  3.0f,   "1/4D" },
    { 0.44444445f, 2.0f,   "1/4" },
    { 0.5f,        1.333f, "1/4T" },
    { 0.5555556f,  1.5f,   "1/8D" },
    { 0.6111111f,  1.0f,   "1/8" },
    { 0.6666667f,  0.666f, "1/8T" },
    { 0.7222222f,  0.75f,  "1/16D" },
    { 0.7777778f,  0.5f,   "1/16" },
    { 0.8333333f,  0.333f, "1/16T" },
    { 0.8888889f,  0.375f, "1/32D" },
    { 0.9444444f,  0.25f,  "1/32" },
    { 2.0f,        0.166f, "1/32T" }, // anything above
} };
// clang-format on

// The bin a RateSync value falls into (a NaN falls into the last).
const NoteValue& noteValueFor (float rateSyncValue) noexcept;

// The note-length factor c of a RateSync value.
inline float noteLengthFactor (float rateSyncValue) noexcept { return noteValueFor (rateSyncValue).factor; }

// LFO frequency in Hz: synced, 1 / (c x 0.5 x 60 / tempo); free, audioTaper(rate) x 20;
// never below 0.01 Hz (a tempo of 0 or garbage ends there too).
float lfoFrequency (bool syncOn, float rateValue, float rateSyncValue, float tempo) noexcept;
