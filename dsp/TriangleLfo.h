#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/DspBase.h"

#include <array>
#include <cmath>

// Generic oscillator interface: frequency, amplitude, phase, and a phase increment that glides
// linearly to its target over 1024 x rateBandFactor samples.
class OscBaseClass : public DspBase
{
public:
    void setSampleRate (float newSampleRate) override;
    void clear() override;
    void initialise() override;
    void update() override;

    virtual void setFrequency (float hz) { frequency = hz; }
    virtual float getFrequency() { return frequency; }
    virtual void setPhase (float newPhase) { phase = newPhase; }
    virtual float getPhase() { return phase; }
    virtual void setAmplitude (float newAmplitude) { amplitude = newAmplitude; }
    virtual float getAmplitude() { return amplitude; }
    // The next sample runs at the target increment, with no glide.
    virtual void snapToTarget();
    virtual float nextSample() = 0;

    float getIncrement() const noexcept { return increment; }
    float getTargetIncrement() const noexcept { return targetIncrement; }
    int getGlideLength() const noexcept { return glideLength; }

protected:
    OscBaseClass();

    // Starts a glide when the target moved, then takes one glide step.
    WENDREL_ALWAYS_INLINE void advanceIncrement() noexcept
    {
        if (! (targetIncrement == lastTarget)) // a NaN counts as a change
        {
            lastTarget = targetIncrement;
            glideCount = 0;
            glideStep = (targetIncrement - increment) * inverseGlideLength;
        }

        if (glideCount < glideLength)
        {
            ++glideCount;
            increment += glideStep;
        }
    }

    float frequency = 0.0f;
    float amplitude = 1.0f;
    float phase = 0.0f;
    float targetIncrement = 0.0f;
    int glideCount = 0;
    int glideLength = 0;
    float glideStep = 0.0f;
    float increment = 0.0f;
    float lastTarget = 0.0f;
    float inverseGlideLength = 0.0f;
};

// The flanger's LFO: a triangle whose halves are bent by a fixed logarithmic curve (slow near
// the minimum, fast near the maximum), read from a 1024-entry table by linear interpolation.
// Delivers one value per sample, or two half a period apart for a stereo sweep; values lie
// between 0 and 1.
class WavetableTriOscILP30 : public OscBaseClass
{
public:
    static constexpr int tableSize = 1024;

    WavetableTriOscILP30();

    void initialise() override;
    void update() override;
    float nextSample() override;

    WENDREL_ALWAYS_INLINE void nextMono (float& out) noexcept
    {
        const auto r = step();
        out = (1.0f - r.frac) * tableA[(std::size_t) r.i] + r.frac * tableA[(std::size_t) r.j];
    }

    WENDREL_ALWAYS_INLINE void nextStereo (float& first, float& second) noexcept
    {
        const auto r = step();
        first = (1.0f - r.frac) * tableA[(std::size_t) r.i] + r.frac * tableA[(std::size_t) r.j];
        second = (1.0f - r.frac) * tableB[(std::size_t) r.i] + r.frac * tableB[(std::size_t) r.j];
    }

    const std::array<float, tableSize>& getTableA() const noexcept { return tableA; }
    const std::array<float, tableSize>& getTableB() const noexcept { return tableB; }
    float getTablePhase() const noexcept { return tablePhase; }

private:
    struct ReadPoint
    {
        int i, j;
        float frac;
    };

    // Steps 1 to 3 and 5 of a sample: glide, read position, phase advance.
    WENDREL_ALWAYS_INLINE ReadPoint step() noexcept
    {
        advanceIncrement();

        const float p = tablePhase;
        const int i = (int) p; // floor: the phase is never negative
        const float frac = p - (float) i;
        const int j = i + 1 > tableSize - 1 ? 0 : i + 1;

        tablePhase = p + increment;

        if (tablePhase >= 1024.0f)
            tablePhase -= 1024.0f;

        // An increment of a table or more per sample, a negative or a non-finite one (a rate at or
        // above the sample rate, or garbage) would leave the table: wrap the phase back in.
        if (! (tablePhase >= 0.0f && tablePhase < 1024.0f))
        {
            const float wrapped = std::fmod (tablePhase, 1024.0f);
            tablePhase = std::isfinite (wrapped) ? (wrapped < 0.0f ? wrapped + 1024.0f : wrapped) : 0.0f;

            if (! (tablePhase < 1024.0f)) // -tiny + 1024 can round up to 1024
                tablePhase = 0.0f;
        }

        return { i, j, frac };
    }

    std::array<float, tableSize> tableA {};
    std::array<float, tableSize> tableB {};
    float tablePhase = 0.0f;
};
