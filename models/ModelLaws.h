#pragma once

#include <array>

// Potentiometer laws shared by the flanger models: the LFO rate knob and the feedback pots.
// audioTaper(0) = 0, audioTaper(0.5) = 0.1, audioTaper(1) = 1 (single precision).
float audioTaper (float x) noexcept;
// reverseAudioTaper(0) = 0, (0.5) = 0.9, (1) = 1.
float reverseAudioTaper (float x) noexcept;

// Tempo-synced LFO rates: the RateSync value falls into one of 19 bins, bin k up to k / 18
// (single precision, upper bounds inclusive; the last takes anything above). One LFO cycle
// lasts factor / 2 quarter-note beats. The triplet factors are the truncated decimals 2.666,
// 1.333, ... that the instrument has always used.
struct NoteValue
{
    float factor;
    const char* label;
};

// clang-format off
inline constexpr std::array<NoteValue, 19> noteValues { {
    { 64.0f,  "8/1" },
    { 32.0f,  "4/1" },
    { 16.0f,  "2/1" },
    { 8.0f,   "1/1" },
    { 6.0f,   "1/2D" },
    { 4.0f,   "1/2" },
    { 2.666f, "1/2T" },
    { 3.0f,   "1/4D" },
    { 2.0f,   "1/4" },
    { 1.333f, "1/4T" },
    { 1.5f,   "1/8D" },
    { 1.0f,   "1/8" },
    { 0.666f, "1/8T" },
    { 0.75f,  "1/16D" },
    { 0.5f,   "1/16" },
    { 0.333f, "1/16T" },
    { 0.375f, "1/32D" },
    { 0.25f,  "1/32" },
    { 0.166f, "1/32T" },
} };
// clang-format on

// The steps between the note values: RateSync's bins are its value's bands (ceiling(v x 18)).
inline constexpr int noteValueSteps = (int) noteValues.size() - 1;

// The inclusive upper bound of note value k's bin (k below the last), k / 18 in single precision.
constexpr float noteValueUpperBound (int k) noexcept { return (float) k / (float) noteValueSteps; }

// The bin a RateSync value falls into (a NaN falls into the last).
const NoteValue& noteValueFor (float rateSyncValue) noexcept;

// The note-length factor c of a RateSync value.
inline float noteLengthFactor (float rateSyncValue) noexcept { return noteValueFor (rateSyncValue).factor; }

// The delay control's law: its travel, 0 to 1, is 0 to 10 ms of base delay.
inline constexpr float delayMillisecondsPerUnit = 10.0f;

// LFO frequency in Hz: synced, 1 / (c x 0.5 x 60 / tempo); free, audioTaper(rate) x 20;
// never below 0.01 Hz (a tempo of 0 or garbage ends there too).
float lfoFrequency (bool syncOn, float rateValue, float rateSyncValue, float tempo) noexcept;
