#include "OnePole.h"

#include "RateBand.h"

#include <cmath>

OnePole::OnePole()
{
    OnePole::clear();
    OnePole::initialise();
}

void OnePole::setCutoff (float hz)
{
    cutoff = hz;
    const double p = std::exp (-6.283185307179586 * (double) hz / (double) sampleRate);
    a1 = -p;
    b0 = 1.0 - p;
}

void OnePole::clear()
{
    stateLeft = 0.0;
    stateRight = 0.0;
}

void OnePole::initialise()
{
    b0 = 1.0;
    a1 = 0.0;
    cutoff = 0.0f;
}

void OnePole::processStereo (double& left, double& right)
{
    stateLeft = b0 * left - a1 * stateLeft;
    left = stateLeft;
    stateRight = b0 * right - a1 * stateRight;
    right = stateRight;
}

void OnePole::processMono (double& sample)
{
    stateLeft = b0 * sample - a1 * stateLeft;
    sample = stateLeft;
}

//==============================================================================
OnePoleHighpass::OnePoleHighpass()
{
    OnePoleHighpass::clear();
    OnePoleHighpass::initialise();
}

void OnePoleHighpass::setCutoff (float hz)
{
    cutoff = hz;
    g = std::tan ((double) hz * 3.141592653589793 / (double) sampleRate);
    h = 1.0 / (g + 1.0);
}

void OnePoleHighpass::clear()
{
    stateLeft = 0.0;
    stateRight = 0.0;
}

void OnePoleHighpass::initialise()
{
    cutoff = 0.0f;
    g = 0.0;
    h = 0.0;
}

double OnePoleHighpass::highpass (double x, double& state) const noexcept
{
    const double lowpass = (x * g + state) * h;
    state = (x - lowpass) * g + lowpass;
    return x - lowpass;
}

void OnePoleHighpass::processStereo (double& left, double& right)
{
    left = highpass (left, stateLeft);
    right = highpass (right, stateRight);
}

void OnePoleHighpass::processMono (double& sample)
{
    sample = highpass (sample, stateLeft);
}

//==============================================================================
SmoothVolume::SmoothVolume()
{
    SmoothVolume::initialise();
}

void SmoothVolume::setSampleRate (float newSampleRate)
{
    CommonBase::setSampleRate (newSampleRate);
    rampLength = 1024 * rateBandFactor (newSampleRate);
    rampLengthD = (double) rampLength;
}

void SmoothVolume::initialise()
{
    firstRamp = true;
    rampCount = 0;
    current = 0.0;
    step = 0.0;
}

void SmoothVolume::startRamp()
{
    if (firstRamp)
    {
        current = target;
        firstRamp = false;
    }

    rampCount = 0;
    step = (target - current) * (1.0 / rampLengthD);
}

void SmoothVolume::rampStep() noexcept
{
    if (rampCount >= rampLength)
        return;

    ++rampCount;
    current += step;

    if (rampCount == rampLength)
        current = target;
}

void SmoothVolume::processStereo (double& left, double& right)
{
    rampStep();
    left *= current;
    right *= current;
}

void SmoothVolume::processMono (double& sample)
{
    rampStep();
    sample *= current;
}
