#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/DspBase.h"

#include <algorithm>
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

    // The phase lock, which makes the sweep follow a song position. While locked, every sample
    // reads the table at a phase kept in double precision that advances by the song's step, so
    // it never drifts from the position however long the song; the free-running increment keeps
    // following the rate meanwhile, and unlockPhase runs on from where the lock left the phase.
    //
    // lockPhase: target is the table position the song asks for at the next sample, step its
    // advance per sample in table positions (both finite, step below a table). A lock with jump
    // set puts the phase there at once (for moments when the sweep is not heard: before any
    // output, or under a fade from silence). Otherwise a phase more than lockTolerance away from
    // the target (the transport starting, a seek, a loop, a tempo or note-value change) glides to
    // it the shorter way round: for catchUpLength() samples it moves by at most
    // 512 / catchUpLength() table positions per sample beyond the step (so each output value moves
    // at most the table's steepest slope times that much more than it would anyway: no jump, no
    // click), and its last sample lands on the song's phase exactly. A phase already within
    // lockTolerance is left alone, so a steady song changes nothing.
    static constexpr double lockTolerance = 1.0 / 64.0;
    void lockPhase (double target, double step, bool jump) noexcept;
    void unlockPhase() noexcept { lock.engaged = false; }
    bool isPhaseLocked() const noexcept { return lock.engaged; }
    bool isCatchingUp() const noexcept { return lock.engaged && lock.catchUpLeft > 0; }
    int catchUpLength() const noexcept { return std::max (1, 8 * glideLength); }

private:
    struct ReadPoint
    {
        int i, j;
        float frac;
    };

    struct PhaseLock
    {
        bool engaged = false;
        double phase = 0.0;
        double step = 0.0;
        double catchUpStep = 0.0;
        int catchUpLeft = 0;
        double songPhase = 0.0; // during a catch-up: the phase the song asks for
    };

    // A locked phase moved on, brought back into the table.
    static double wrapLockedPhase (double phase) noexcept
    {
        if (phase >= 1024.0)
            phase -= 1024.0;
        else if (phase < 0.0)
            phase += 1024.0;

        return phase >= 0.0 && phase < 1024.0 ? phase : 0.0;
    }

    // A locked sample: read at the locked phase, then advance it by the step (and the catch-up).
    WENDREL_ALWAYS_INLINE ReadPoint lockedStep() noexcept
    {
        advanceIncrement();

        const double p = lock.phase;
        const int i = (int) p; // floor: 0 <= p < 1024
        const float frac = (float) (p - (double) i);
        const int j = i + 1 > tableSize - 1 ? 0 : i + 1;

        double next = wrapLockedPhase (p + lock.step);

        if (lock.catchUpLeft > 0)
        {
            lock.songPhase = wrapLockedPhase (lock.songPhase + lock.step);
            // The glide's last sample lands on the song's phase itself, not on a rounding of the
            // sum of its steps, so that it ends where any other glide to that song ends.
            next = --lock.catchUpLeft > 0 ? wrapLockedPhase (next + lock.catchUpStep) : lock.songPhase;
        }

        lock.phase = next;
        tablePhase = (float) lock.phase;

        if (! (tablePhase < 1024.0f)) // a hair below 1024 rounds up to it in single precision
            tablePhase = 0.0f;

        return { i, j, frac };
    }

    // Steps 1 to 3 and 5 of a sample: glide, read position, phase advance.
    WENDREL_ALWAYS_INLINE ReadPoint step() noexcept
    {
        if (lock.engaged)
            return lockedStep();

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
    PhaseLock lock;
};
