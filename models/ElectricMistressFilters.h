#pragma once

#include "dsp/SZBase.h"

// The circuit filters of the ElectricMistressFlanger. Each computes its s-domain prototype
// in update() and hands it to the bilinear transform.

// Pre-emphasis of input plus feedback: inverting, rising from -34 dB at 1 Hz to about
// +6.5 dB between 3 and 10 kHz.
class ElectricMistresDryPreEmphasisFilter : public SZBase3s
{
public:
    // s-domain prototype, lowest power first
    static constexpr double numerator[] = { 0.0, -3.30165e-9, -5.61e-13, 0.0 };
    static constexpr double denominator[] = { 1e-6, 3.42395e-9, 2.50152e-13, 2.2176e-18 };

    void update() override { setPrototype (denominator, numerator); }
};

// De-emphasis of the mix: an inverting shelf from -0.625 down to -0.253.
class ElectricMistressDryDeEmphasisFilter : public SZBase1s
{
public:
    // s-domain prototype, lowest power first
    static constexpr double numerator[] = { -100000.0, -6.8 };
    static constexpr double denominator[] = { 160000.0, 26.88 };

    void update() override { setPrototype (denominator, numerator); }
};

// Part of the circuit the model keeps in step with the others, though no signal passes it.
class ElectricMistressDelayDeEmphasisFilter : public SZBase1s
{
public:
    // s-domain prototype, lowest power first
    static constexpr double numerator[] = { 1.0, 2.397e-5 };
    static constexpr double denominator[] = { 1.0, 0.00040937 };

    void update() override { setPrototype (denominator, numerator); }
};

// The regeneration filter: a 10 kOhm potentiometer (the Feedback control) in a second-order
// network. seriesFactor k switches the series resistance in (0) or out (1).
class ElectricMistressFeedbackPreEmphasisFilter : public SZBase2x
{
public:
    void setFeedback (float x) noexcept { feedback = x; }
    void setSeriesFactor (float k) noexcept { seriesFactor = k; }

    // Back to silence and no glide, as when constructed: a reset model's first coefficients
    // are then its settings', not a glide from wherever an earlier run left them.
    void initialise() override
    {
        SZBase2x::initialise();
        seriesFactor = 0.0f;
    }
    void update() override;

    struct Prototype
    {
        double num[3], den[3];
    };

    static Prototype prototype (float feedback, float seriesFactor);

private:
    float seriesFactor = 0.0f;
    float feedback = 0.0f;
};
