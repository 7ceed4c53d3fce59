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

float WavetableTriOscILP30::nextSample()
{
    float out;
    nextMono (out);
    return out;
}
