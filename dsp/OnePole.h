#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/CommonBase.h"
#include "dsp/LaneModule.h"
#include "dsp/Lanes.h"
#include "dsp/LinearGlide.h"
#include "dsp/ModuleBase.h"

// What the one-pole filters share: a cutoff and one state per channel, each channel run
// through the filter's own step, Filter::filter (x, state), written once for any lane type. The
// two states lie side by side; one lane uses the left one.
template <typename Filter>
class OnePoleFilter : public LaneModule<OnePoleFilter<Filter>, ModuleBase>
{
public:
    float getCutoff() const noexcept { return cutoff; }

    void clear() override { state[0] = state[1] = 0.0; }

    void update() override {}

    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane step (Lane sample) noexcept
    {
        auto laneState = Lanes::load<Lane> (state);
        const auto out = self().filter (sample, laneState);
        Lanes::store (laneState, state);
        return out;
    }

protected:
    float cutoff = 0.0f;
    alignas (16) double state[2] {};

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

    template <typename Sample>
    WENDREL_ALWAYS_INLINE Sample filter (Sample x, Sample& y) const noexcept
    {
        y = b0 * x - a1 * y;
        return y;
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

    template <typename Sample>
    WENDREL_ALWAYS_INLINE Sample filter (Sample x, Sample& integrator) const noexcept
    {
        const Sample lowpass = (x * g + integrator) * h;
        integrator = (x - lowpass) * g + lowpass;
        return x - lowpass;
    }

private:
    double g = 0.0;
    double h = 0.0;
};

// Output gain that glides linearly to each new target over 1024 x rateBandFactor samples.
// The first ramp after construction or initialise() jumps straight to the target.
class SmoothVolume : public LaneModule<SmoothVolume, CommonBase>
{
public:
    SmoothVolume();

    void setSampleRate (float newSampleRate) override;
    void initialise() override;

    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane step (Lane sample) noexcept
    {
        gain.advance();
        return sample * gain.current;
    }

    void setTarget (float newGain) { gain.target = (double) newGain; }
    void startRamp();

    double getCurrent() const noexcept { return gain.current; }
    int getRampLength() const noexcept { return gain.length; }

private:
    LinearGlide<double> gain { 0.0, 0.0, 0.0, 0, 2048 };
    bool firstRamp = true;
    double rampLengthD = 2048.0;
};
