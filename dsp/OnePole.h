#pragma once

#include "dsp/CommonBase.h"
#include "dsp/LinearGlide.h"
#include "dsp/ModuleBase.h"

// What the one-pole filters share: a cutoff and one state per channel, each channel run
// through the filter's own step, Filter::filter (x, state).
template <typename Filter>
class OnePoleFilter : public ModuleBase
{
public:
    float getCutoff() const noexcept { return cutoff; }

    void clear() override
    {
        stateLeft = 0.0;
        stateRight = 0.0;
    }

    void update() override {}

    void processStereo (double& left, double& right) override
    {
        left = self().filter (left, stateLeft);
        right = self().filter (right, stateRight);
    }

    void processMono (double& sample) override { sample = self().filter (sample, stateLeft); }

protected:
    float cutoff = 0.0f;
    double stateLeft = 0.0, stateRight = 0.0;

private:
    Filter& self() noexcept { return static_cast<Filter&> (*this); }
};

// One-pole low-pass defined by its pole (impulse-invariant). Smooths the LFO signal before it
// reaches the delay lines. Passes its input unchanged until a cutoff is set.
class OnePole : public OnePoleFilter<OnePole>
{
public:
    OnePole();

    void setCutoff (float hz);
    void initialise() override;

    double filter (double x, double& state) const noexcept
    {
        state = b0 * x - a1 * state;
        return state;
    }

private:
    double b0 = 1.0;
    double a1 = 0.0;
};

// One-pole high-pass on the trapezoidal (topology-preserving) integrator: the complement of
// its low-pass output. Used as a DC blocker. Passes its input unchanged until a cutoff is set.
class OnePoleHighpass : public OnePoleFilter<OnePoleHighpass>
{
public:
    OnePoleHighpass();

    void setCutoff (float hz);
    void initialise() override;

    double filter (double x, double& state) const noexcept
    {
        const double lowpass = (x * g + state) * h;
        state = (x - lowpass) * g + lowpass;
        return x - lowpass;
    }

private:
    double g = 0.0;
    double h = 0.0;
};

// Output gain that glides linearly to each new target over 1024 x rateBandFactor samples.
// The first ramp after construction or initialise() jumps straight to the target.
class SmoothVolume : public CommonBase
{
public:
    SmoothVolume();

    void setSampleRate (float newSampleRate) override;
    void initialise() override;
    void processStereo (double& left, double& right) override;
    void processMono (double& sample) override;

    void setTarget (float newGain) { gain.target = (double) newGain; }
    void startRamp();

    double getCurrent() const noexcept { return gain.current; }
    int getRampLength() const noexcept { return gain.length; }

private:
    LinearGlide<double> gain { 0.0, 0.0, 0.0, 0, 2048 };
    bool firstRamp = true;
    double rampLengthD = 2048.0;
};
