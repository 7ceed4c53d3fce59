/*
 * Computes the second-order regeneration prototype from the Feedback setting and the series
 * factor, lowest power first.
 */
#include "models/ElectricMistressFilters.h"

#include "models/ModelLaws.h"

ElectricMistressFeedbackPreEmphasisFilter::Prototype ElectricMistressFeedbackPreEmphasisFilter::prototype (float feedback,
                                                                                                           float seriesFactor)
{
    const double t = reverseAudioTaper (feedback);
    const double ra = (1.0 - t) * 10000.0; // the two sides of the potentiometer
    const double rb = 10000.0 - ra;
    const double b1 = rb * 3.3e-5 + 0.002244;
    const double b2 = rb * 7.4052e-8;
    // Factor 0 adds the full 100000 to ra and factor 1 adds nothing: with ra = 4000, rs is 104000
    // or 4000.
    const double rs = (1.0 - seriesFactor) * 100000.0 + ra;
    const double a1 = rs * 3.3e-5 + b1 + 2.244;
    // rs and rb reach the denominator separately, so the series factor leaves the numerator alone.
    const double a2 = rs * 7.4052e-8 + b2;
    return { { 1.0, b1, b2 }, { 1.0, a1, a2 } };
}

void ElectricMistressFeedbackPreEmphasisFilter::update()
{
    const auto p = prototype (feedback, seriesFactor);
    setPrototype (p.den, p.num);
}
