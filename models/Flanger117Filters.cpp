/*
 * Derives the first-order regeneration high-pass from the Feedback setting.
 */
#include "models/Flanger117Filters.h"

#include "models/ModelLaws.h"

Flanger117FilterRegen::Prototype Flanger117FilterRegen::prototype (float feedback)
{
    const float t = reverseAudioTaper (feedback);
    const double ra = (double) ((1.0f - t) * 50000.0f); // the two sides of the potentiometer
    const double rb = 50000.0 - ra;
    // ra + rb is always 50000, so the corner stays put and only the gain, rb / 50000, moves: rb =
    // 12500 gives 0.25.
    return { { 0.0, rb * 1e-7 }, { 1.0, ra * 1e-7 + rb * 1e-7 } };
}

void Flanger117FilterRegen::update()
{
    const auto p = prototype (feedback);
    setPrototype (p.den, p.num);
}
