#include "dsp/TriangleLfo.h"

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
    glideCount = glideLength;
    glideStep = 0.0f;
}

void OscBaseClass::advanceIncrement() noexcept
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

//==============================================================================
namespace
{
    float bend (float u)
    {
        constexpr float A = 2.2313356f;
        constexpr float B = 1.2313356f;
        return std::log (A / (B - (u * B - 1.0f))) / std::log (A);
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
        tableB[(std::size_t) i] = bend (1.0f - tri);
    }
}

void WavetableTriOscILP30::initialise()
{
    OscBaseClass::initialise();
    tablePhase = 0.0f;
}

void WavetableTriOscILP30::update() { targetIncrement = frequency * 1024.0f / sampleRate; }

WavetableTriOscILP30::ReadPoint WavetableTriOscILP30::step() noexcept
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

float WavetableTriOscILP30::nextSample()
{
    float out;
    nextMono (out);
    return out;
}

void WavetableTriOscILP30::nextMono (float& out) noexcept
{
    const auto r = step();
    out = (1.0f - r.frac) * tableA[(std::size_t) r.i] + r.frac * tableA[(std::size_t) r.j];
}

void WavetableTriOscILP30::nextStereo (float& first, float& second) noexcept
{
    const auto r = step();
    first = (1.0f - r.frac) * tableA[(std::size_t) r.i] + r.frac * tableA[(std::size_t) r.j];
    second = (1.0f - r.frac) * tableB[(std::size_t) r.i] + r.frac * tableB[(std::size_t) r.j];
}
