#pragma once

#include "CommonBase.h"
#include "ModuleBase.h"

// One-pole low-pass defined by its pole (impulse-invariant). Smooths the LFO signal before it
// reaches the delay lines. Passes its input unchanged until a cutoff is set.
class OnePole : public ModuleBase
{
public:
    OnePole();

    void setCutoff (float hz);
    float getCutoff() const noexcept { return cutoff; }

    void clear() override;
    void initialise() override;
    void update() override {}
    void processStereo (double& left, double& right) override;
    void processMono (double& sample) override;

private:
    float cutoff = 0.0f;
    double b0 = 1.0;
    double a1 = 0.0;
    double stateLeft = 0.0, stateRight = 0.0;
};

// One-pole high-pass on the trapezoidal (topology-preserving) integrator: the complement of
// its low-pass output. Used as a DC blocker. Passes its input unchanged until a cutoff is set.
class OnePoleHighpass : public ModuleBase
{
public:
    OnePoleHighpass();

    void setCutoff (float hz);

    void clear() override;
    void initialise() override;
    void update() override {}
    void processStereo (double& left, double& right) override;
    void processMono (double& sample) override;

private:
    double highpass (double x, double& state) const noexcept;

    float cutoff = 0.0f;
    double g = 0.0;
    double h = 0.0;
    double stateLeft = 0.0, stateRight = 0.0;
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

    void setTarget (float gain) { target = (double) gain; }
    void startRamp();

    double getCurrent() const noexcept { return current; }
    int getRampLength() const noexcept { return rampLength; }

private:
    void rampStep() noexcept;

    double current = 0.0;
    double target = 0.0;
    double step = 0.0;
    int rampCount = 0;
    bool firstRamp = true;
    int rampLength = 2048;
    double rampLengthD = 2048.0;
};
