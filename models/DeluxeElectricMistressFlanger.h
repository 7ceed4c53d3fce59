/*
 * Supplies the circuit's own half of a flanger, while the FlangerModel base handles parameters,
 * the LFO and the block loop. The base writes settings into the members and calls flow() for each
 * sample, or each stereo pair. Between samples the regeneration lives in the base's feedbackState.
 */
#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/ModulatingDelayLine.h"
#include "dsp/NonLinearStages.h"
#include "dsp/OnePole.h"
#include "dsp/TriangleLfo.h"
#include "models/DeluxeElectricMistressFilters.h"
#include "models/FlangerModel.h"

#include <array>

// "Type 1": input band-pass and pre-emphasis before the bucket-brigade delay, subtractive
// regeneration from the delay output through a feedback filter and a second pre-emphasis, a
// high-pass on the delayed signal, and an 800 Hz low-pass after the mix as de-emphasis.
class DeluxeElectricMistressFlanger final : public FlangerModel<DeluxeElectricMistressFlanger>
{
public:
    // The base's Index enum leaves 4 and 5 free for these two; they must match the positions of
    // "Delay" and "Feedback" in both tables below.
    static constexpr int delayIndex = 4;
    static constexpr int feedbackIndex = 5;
    // Negative to undo the inversion of the pre-emphasis, which both the dry and the delayed
    // signal pass.
    static constexpr float outputFactor = -0.667f;
    static constexpr bool smoothsBothChannelsInMonoLfo = false;
    static constexpr std::array<const char*, 10> parameterNames { "Bypass",   "Rate", "RateSync", "Depth",    "Delay",
                                                                  "Feedback", "Mix",  "Level",    "StereoOn", "SyncOn" };
    // Control positions from 0 to 1, not units: Depth 0.2 becomes 0.2 * 9.99 + 0.01 = 2.008 ms,
    // and Level 0.5 a gain of 1.
    static constexpr std::array<float, 10> defaults { 1.0f, 0.2f, 0.16666667f, 0.2f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };

    DeluxeElectricMistressFlanger();

    const DeluxeElectricMistressFeedbackFilter& getFeedbackFilter() const noexcept { return feedbackFilter; }

private:
    // The base calls flow(), forEachMember() and the members below through its cast to the
    // circuit, and they are private.
    friend class FlangerModel<DeluxeElectricMistressFlanger>;

    DeluxeElectricMistressFeedbackFilter& feedbackControl() noexcept { return feedbackFilter; }

    // A member left out here gets no sample rate, clear, initialise or update from the base's
    // loops. levelSmoother is absent because the base addresses it by name and starts its ramp in
    // place of an update.
    template <typename Function>
    void forEachMember (Function&& f)
    {
        f (lfo);
        f (delayLeft);
        f (delayRight);
        f (bbd);
        f (preEmphasis);
        f (feedbackPreEmphasis);
        f (feedbackFilter);
        f (inputFilter);
        f (wetFilter);
        f (toneLowpass);
        f (lfoSmoother);
        f (dcBlocker);
    }

    void startSettings()
    {
        toneLowpass.setCutoff (800.0f);
        lfoSmoother.setCutoff (72.0f);
        dcBlocker.setCutoff (10.0f);
    }

    template <typename Lane>
    WENDREL_ALWAYS_INLINE void flow (Lane& x, float lfoLeft, float lfoRight) noexcept
    {
        const Lane d = preEmphasis.step (inputFilter.step (x));
        // feedback() still holds what the previous sample stored; setFeedback() below replaces it
        // for the next one.
        Lane v = (d - feedback<Lane>()) * 2.0;
        delay (v, lfoLeft, lfoRight);
        v = bbd.step (v);
        // Tapped ahead of the wet filter and the mix, so Mix and Level do not change the
        // regeneration.
        setFeedback (feedbackPreEmphasis.step (feedbackFilter.step (v)));
        v = wetFilter.step (v);
        // The dry share is the filtered d, not the raw input. At Mix 0.5 the delayed signal is
        // weighted 0.375 and d 0.5.
        Lane o = v * mixValue * 0.75 + d * (1.0f - mixValue);
        o = toneLowpass.step (o);
        o = dcBlocker.step (o);
        x = levelSmoother.step (o);
    }

    WavetableTriOscILP30 lfo;
    ModulatingDelayLine delayLeft, delayRight;
    BBDNonLinear bbd;
    DeluxeElectricMistressPreEmphasis preEmphasis;
    DeluxeElectricMistressPreEmphasis feedbackPreEmphasis;
    DeluxeElectricMistressFeedbackFilter feedbackFilter;
    DeluxeElectricMistressInputFilter inputFilter;
    DeluxeElectricMistressWetFilter wetFilter;
    OnePole toneLowpass;
    OnePole lfoSmoother;
    OnePoleHighpass dcBlocker;
    SmoothVolume levelSmoother;
};
