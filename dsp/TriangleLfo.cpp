/*
 * Sets up and steers an oscillator that reads a bent triangle from a table. update() turns the
 * frequency into a target increment, which the per-sample step in the header approaches by
 * glideStep; snapToTarget() skips that glide. The constructor fills both tables, and lockPhase()
 * aims the separate double-precision phase that replaces free running while lock.engaged is set.
 */
#include "dsp/TriangleLfo.h"

#include "dsp/CorrectlyRounded.h"
#include "dsp/RateBand.h"

#include <cmath>

OscBaseClass::OscBaseClass()
{
    OscBaseClass::clear();
    OscBaseClass::initialise();
}

void OscBaseClass::setSampleRate (float newSampleRate)
{
    DspBase::setSampleRate (newSampleRate);
    glideLength = 1024 * rateBandFactor (newSampleRate);
    inverseGlideLength = 1.0f / (float) glideLength;
}

void OscBaseClass::clear()
{
    phase = 0.0f;
    targetIncrement = 0.0f;
    glideStep = 0.0f;
    increment = 0.0f;
    lastTarget = 0.0f;
}

void OscBaseClass::initialise()
{
    amplitude = 1.0f;
    frequency = 0.0f;
    glideCount = 0;
}

void OscBaseClass::update() { targetIncrement = frequency / sampleRate; }

void OscBaseClass::snapToTarget()
{
    increment = targetIncrement;
    lastTarget = targetIncrement;
    // A full count marks the glide as finished, and the equal lastTarget keeps advanceIncrement()
    // from starting another.
    glideCount = glideLength;
    glideStep = 0.0f;
}

//==============================================================================
namespace
{
    float bend (float u)
    {
        constexpr float A = 2.2313356f;
        constexpr float B = 1.2313356f;
        // A is B + 1, so the divisor amounts to A - u * B: u = 0 gives log (1) = 0, and u = 1
        // gives log (A) / log (A) = 1.
        return correctlyRounded::log (A / (B - (u * B - 1.0f))) / correctlyRounded::log (A);
    }
}

WavetableTriOscILP30::WavetableTriOscILP30()
{
    WavetableTriOscILP30::clear();
    WavetableTriOscILP30::initialise();

    for (int i = 0; i < tableSize; ++i)
    {
        const float t = (float) i * (1.0f / 1024.0f);
        const float tri = t < 0.5f ? 2.0f * t : 1.0f - (t - 0.5f) * 2.0f;
        tableA[(std::size_t) i] = bend (tri);
        // 1 - tri is the triangle half a period on: at i = 0 tableA holds bend (0) and tableB bend
        // (1).
        tableB[(std::size_t) i] = bend (1.0f - tri);
    }
}

void WavetableTriOscILP30::initialise()
{
    OscBaseClass::initialise();
    tablePhase = 0.0f;
    lock = {};
}

void WavetableTriOscILP30::lockPhase (double target, double step, bool jump) noexcept
{
    if (! (std::isfinite (target) && std::isfinite (step) && std::fabs (step) < (double) tableSize))
    {
        unlockPhase();
        return;
    }

    // -10 becomes 1014. A tiny negative target can round to 1024 itself, hence the later checks
    // against 1024.
    target -= 1024.0 * std::floor (target / 1024.0);
    lock.step = step;

    if (! lock.engaged)
    {
        lock.engaged = true;
        lock.phase = tablePhase;
        lock.catchUpLeft = 0;
    }

    if (jump)
    {
        lock.phase = target < 1024.0 ? target : 0.0;
        lock.catchUpLeft = 0;
        return;
    }

    // How far the phase is from the target, the shorter way round: -512 .. 512.
    double error = target - lock.phase;
    // Target 1000 with phase 10 gives 990, which folds to -34.
    error -= 1024.0 * std::floor ((error + 512.0) / 1024.0);

    // A glide under way that is heading for this target carries on.
    const double stillToGo = lock.catchUpLeft > 0 ? lock.catchUpStep * (double) lock.catchUpLeft : 0.0;

    if (std::fabs (error - stillToGo) <= lockTolerance)
        return;

    lock.catchUpLeft = catchUpLength();
    lock.catchUpStep = error / (double) lock.catchUpLeft;
    lock.songPhase = target < 1024.0 ? target : 0.0;
}

void WavetableTriOscILP30::update() { targetIncrement = frequency * 1024.0f / sampleRate; }

float WavetableTriOscILP30::nextSample()
{
    float out;
    nextMono (out);
    return out;
}
