#pragma once

#include "dsp/SZBase.h"

// The circuit filters of the DeluxeElectricMistressFlanger.

// Pre-emphasis, used before the delay and again in the feedback path: inverting, +0.7 dB at
// low frequencies rising to about +19 dB above 10 kHz.
class DeluxeElectricMistressPreEmphasis : public SZBase2s
{
public:
    // s-domain prototype, lowest power first
    static constexpr double numerator[] = { -5600.0, -1.23704, 0.0 };
    static constexpr double denominator[] = { 5170.0, 0.132775, 5.814088e-7 };

    void update() override { setPrototype (denominator, numerator); }
};

// Input band-pass: +2.5 dB from 100 Hz to 1 kHz, -3.9 dB at 20 kHz.
class DeluxeElectricMistressInputFilter : public SZBase2s
{
public:
    // s-domain prototype, lowest power first
    static constexpr double numerator[] = { 1e-8, 1.36e-10, 0.0 };
    static constexpr double denominator[] = { 1.015e-8, 1.0165e-10, 1.5e-15 };

    void update() override { setPrototype (denominator, numerator); }
};

// Second-order high-pass on the delayed signal.
class DeluxeElectricMistressWetFilter : public SZBase2x
{
public:
    // s-domain prototype, lowest power first; each value a sum of the network's component terms
    static constexpr double numerator[] = { 0.0, 0.0022 + 0.0022, 4.8598e-8 + 4.8598e-8 + 1.034e-6 };
    static constexpr double denominator[] = { 1.0, 0.0044 + 2.209e-5 + 0.00047, 4.8598e-8 + 4.8598e-8 + 1.034e-6 };

    void update() override { setPrototype (denominator, numerator); }
};

// The regeneration filter: a 10 kOhm potentiometer (the Feedback control) in a third-order
// band-pass peaking near 1 kHz; silent at Feedback 0.
class DeluxeElectricMistressFeedbackFilter : public SZBase3x
{
public:
    void setFeedback (float x) noexcept { feedback = x; }

    // Back to silence and no glide, as when constructed: a reset model's first coefficients
    // are then its settings', not a glide from wherever an earlier run left them.
    void initialise() override
    {
        SZBase3x::initialise();
        feedback = 0.0f;
    }
    void update() override;

    struct Prototype
    {
        double num[4], den[4];
    };

    static Prototype prototype (float feedback);

private:
    float feedback = 0.0f;
};
