#pragma once

#include "dsp/SZBase.h"

// The circuit filters of Flanger117.

// Pre-emphasis: zero near 438 Hz, pole near 4.82 kHz.
class Flanger117PreEmphasis : public SZBase2s
{
public:
    // s-domain prototype, lowest power first
    static constexpr double numerator[] = { 1.0, 0.000363, 0.0 };
    static constexpr double denominator[] = { 1.0, 3.3051e-5, 1.683e-12 };

    void update() override { setPrototype (denominator, numerator); }
};

// Inverting low-pass of gain -0.667 with its corner at 15.9 kHz, ahead of the op-amp stage.
class Flanger117AntiAliasing : public SZBase1s
{
public:
    // s-domain prototype, lowest power first
    static constexpr double numerator[] = { -100000.0, 0.0 };
    static constexpr double denominator[] = { 150000.0, 1.5 };

    void update() override { setPrototype (denominator, numerator); }
};

// Fifth-order inverting band-pass after the delay.
class Flanger117Reconstruction : public SZBase5s
{
public:
    // s-domain prototype, lowest power first
    static constexpr double numerator[] = { 0.0, 60.0, 0.0, 0.0, 0.0, 0.0 };
    static constexpr double denominator[] = {
        -20001.0, -60.763737935, -0.0023368324529875503, -4.5567050520519e-8, -4.533448987311551e-13, -3.7824604907759994e-18
    };

    void update() override { setPrototype (denominator, numerator); }
};

// De-emphasis: the pre-emphasis's reciprocal plus a high-pass near 7.2 Hz.
class Flanger117DeEmphasis : public SZBase2s
{
public:
    // s-domain prototype, lowest power first
    static constexpr double numerator[] = { 0.0, -2200.0, -0.0726 };
    static constexpr double denominator[] = { 150000.0, 3354.45, 1.1979 };

    void update() override { setPrototype (denominator, numerator); }
};

// The regeneration filter: a 31.8 Hz high-pass whose pass-band gain is the Feedback control
// (a 50 kOhm potentiometer split by the reverse audio taper).
class Flanger117FilterRegen : public SZBase1
{
public:
    void setFeedback (float x) noexcept { feedback = x; }
    void update() override;

    struct Prototype
    {
        double num[2], den[2];
    };

    static Prototype prototype (float feedback);

private:
    float feedback = 0.0f;
};
