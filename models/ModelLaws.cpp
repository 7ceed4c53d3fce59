/*
 * Turns control positions and tempo into LFO rates, through an exponential taper or the note-value
 * table.
 */
#include "models/ModelLaws.h"

#include "dsp/CorrectlyRounded.h"

#include <cstddef>

// At 0.5, 81^0.5 is 9, giving 8 x 0.0125 = 0.1.
float audioTaper (float x) noexcept { return (correctlyRounded::pow (81.0f, x) - 1.0f) * 0.0125f; }

float reverseAudioTaper (float x) noexcept { return 1.0f - audioTaper (1.0f - x); }

const NoteValue& noteValueFor (float rateSyncValue) noexcept
{
    for (int k = 0; k < noteValueSteps; ++k)
        if (rateSyncValue <= noteValueUpperBound (k))
            return noteValues[(std::size_t) k];

    return noteValues.back();
}

float lfoFrequency (bool syncOn, float rateValue, float rateSyncValue, float tempo) noexcept
{
    // Factor 2 at tempo 120 gives 1 / (2 x 0.5 x 0.5) = 2 Hz.
    const float hz = syncOn ? 1.0f / (noteLengthFactor (rateSyncValue) * 0.5f * (60.0f / tempo)) : audioTaper (rateValue) * 20.0f;

    // A NaN fails this comparison, so it too becomes 0.01.
    return hz >= 0.01f ? hz : 0.01f;
}
