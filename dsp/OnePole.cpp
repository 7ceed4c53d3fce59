/*
 * Computes the coefficients and ramp steps that the per-sample code in the header reads. The
 * cutoff setters use the sample rate held at that moment, so set the rate first and the cutoff
 * again after a rate change. A gain target likewise has to be set before its ramp starts.
 */
#include "dsp/OnePole.h"

#include "dsp/CorrectlyRounded.h"
#include "dsp/RateBand.h"

OnePole::OnePole()
{
    OnePole::clear();
    OnePole::initialise();
}

void OnePole::setCutoff (float hz)
{
    cutoff = hz;
    const double p = correctlyRounded::exp (-6.283185307179586 * (double) hz / (double) sampleRate);
    a1 = -p;
    // With b0 = 1 - p a constant input settles at its own value.
    b0 = 1.0 - p;
}

void OnePole::initialise()
{
    b0 = 1.0;
    a1 = 0.0;
    cutoff = 0.0f;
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
    // Needs hz below half the sample rate, where tan has its pole; at a quarter of the rate g is 1
    // and h 0.5.
    g = correctlyRounded::tan ((double) hz * 3.141592653589793 / (double) sampleRate);
    h = 1.0 / (g + 1.0);
}

void OnePoleHighpass::initialise()
{
    cutoff = 0.0f;
    g = 0.0;
    // Zero h makes the low-pass part 0, so filter returns x itself.
    h = 0.0;
}

//==============================================================================
SmoothVolume::SmoothVolume() { SmoothVolume::initialise(); }

void SmoothVolume::setSampleRate (float newSampleRate)
{
    CommonBase::setSampleRate (newSampleRate);
    gain.length = 1024 * rateBandFactor (newSampleRate);
    rampLengthD = (double) gain.length;
}

void SmoothVolume::initialise()
{
    firstRamp = true;
    gain.count = 0; // a glide of step 0 "runs", then lands on the target
    gain.current = 0.0;
    gain.step = 0.0;
}

void SmoothVolume::startRamp()
{
    if (firstRamp)
    {
        gain.current = gain.target;
        firstRamp = false;
    }

    // Measured from the current gain, so a new target in mid-glide causes no jump.
    gain.start ((gain.target - gain.current) * (1.0 / rampLengthD));
}
