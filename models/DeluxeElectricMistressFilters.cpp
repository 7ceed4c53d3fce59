/*
 * Turns the Feedback setting into the coefficients of a third-order s-domain prototype, lowest
 * power first, and hands them on for conversion.
 */
#include "models/DeluxeElectricMistressFilters.h"

#include "models/ModelLaws.h"

DeluxeElectricMistressFeedbackFilter::Prototype DeluxeElectricMistressFeedbackFilter::prototype (float feedback)
{
    const double t = reverseAudioTaper (feedback);
    const double ra = (1.0 - t) * 10000.0; // the two sides of the potentiometer
    // The two sides always add up to 10000: t = 0.25 gives ra = 7500 and rb = 2500.
    const double rb = 10000.0 - ra;

    // b2 and b3 are the whole numerator and both scale with rb, so rb = 0 silences the filter.
    // They are also summands of a2 and a3, so a change here moves the denominator too.
    const double b2 = rb * 4.84e-16 * 100000.0;
    const double b3 = rb * 2.2748e-23 * 470.0 * 100000.0;
    const double a1 = rb * 2.2e-7 + ra * 2.2e-7 + 0.0022 + 0.00022 + 2.209e-5 + rb * 4.7e-8 + rb * 2.2e-9 + ra * 4.7e-8;
    const double a2 = rb * 1.034e-14 * 470.0 + b2 + ra * 4.84e-16 * 100000.0 + ra * 1.034e-14 * 470.0 + ra * rb * 4.84e-16
        + 4.84e-7 + 4.8598e-8 + rb * 1.034e-10 + rb * 4.84e-12 + ra * 1.034e-10 + 4.8598e-9 + rb * 1.034e-16 * 100000.0
        + rb * 1.034e-16 * 470.0 + ra * 1.034e-16 * 100000.0 + ra * rb * 1.034e-16;
    const double a3 = ra * 2.2748e-23 * 470.0 * 100000.0 + b3 + ra * rb * 2.2748e-23 * 470.0 + 1.069156e-11
        + rb * 2.2748e-19 * 100000.0 + rb * 2.2748e-19 * 470.0 + ra * 2.2748e-19 * 100000.0 + ra * rb * 2.2748e-19;

    return { { 0.0, 0.0, b2, b3 }, { 1.0, a1, a2, a3 } };
}

void DeluxeElectricMistressFeedbackFilter::update()
{
    const auto p = prototype (feedback);
    // The denominator goes first, the reverse of the order in Prototype.
    setPrototype (p.den, p.num);
}
