/*
 * Describes one flanger circuit to the FlangerModel base, which owns the parameter laws, the LFO
 * handling and the sample loop. Each pass through flow() filters the regeneration stored by the
 * previous one, adds it to the input, and stores the new de-emphasised mix. The dry and delayed
 * signals share both emphasis filters, so the loop contains the mix itself.
 */
#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/ModulatingDelayLine.h"
#include "dsp/NonLinearStages.h"
#include "dsp/OnePole.h"
#include "dsp/TriangleLfo.h"
#include "models/ElectricMistressFilters.h"
#include "models/FlangerModel.h"

#include <array>

// "Type 3": the whole signal, dry and delayed, runs through a pre-emphasis before the
// bucket-brigade delay and a de-emphasis after the mix; the regeneration is taken from the
// de-emphasised mix and fed back through a filter whose gain is the Feedback control.
class ElectricMistressFlanger final : public FlangerModel<ElectricMistressFlanger>
{
public:
    static constexpr int delayIndex = 4;
    static constexpr int feedbackIndex = 5;
    // Positive, because the inverting pre-emphasis and the inverting de-emphasis cancel each
    // other's sign.
    static constexpr float outputFactor = 1.57f;
    static constexpr bool smoothsBothChannelsInMonoLfo = false;
    // The order is the parameter index: the base's Index enum, delayIndex, feedbackIndex and the
    // defaults all have to agree with it.
    static constexpr std::array<const char*, 10> parameterNames { "Bypass",   "Rate", "RateSync", "Depth",    "Delay",
                                                                  "Feedback", "Mix",  "Level",    "StereoOn", "SyncOn" };
    static constexpr std::array<float, 10> defaults { 1.0f, 0.2f, 0.16666667f, 0.2f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };

    ElectricMistressFlanger();

    const ElectricMistressFeedbackPreEmphasisFilter& getFeedbackFilter() const noexcept { return feedbackFilter; }

private:
    friend class FlangerModel<ElectricMistressFlanger>;

    ElectricMistressFeedbackPreEmphasisFilter& feedbackControl() noexcept { return feedbackFilter; }

    // The base's model-wide loops reach just the members named here, so a new filter with state
    // belongs in the list. delayDeEmphasis is included although flow() never steps it;
    // levelSmoother is handled by the base directly.
    template <typename Function>
    void forEachMember (Function&& f)
    {
        f (lfo);
        f (delayLeft);
        f (delayRight);
        f (bbd);
        f (dryPreEmphasis);
        f (feedbackFilter);
        f (dryDeEmphasis);
        f (delayDeEmphasis);
        f (lfoSmoother);
        f (dcBlocker);
    }

    void startSettings()
    {
        // The filter's own initialise() sets this factor to 0, so start() has to set it again. It
        // must happen before the base's update(), which computes the coefficients from it.
        feedbackFilter.setSeriesFactor (1.0f);
        lfoSmoother.setCutoff (72.0f);
        dcBlocker.setCutoff (10.0f);
    }

    template <typename Lane>
    WENDREL_ALWAYS_INLINE void flow (Lane& x, float lfoLeft, float lfoRight) noexcept
    {
        // The filter runs on the stored value as it is read, not before it is stored, so
        // feedbackState holds the unfiltered mix.
        const Lane fed = feedbackFilter.step (feedback<Lane>());
        const Lane u = dryPreEmphasis.step (x + 1.4 * fed);
        Lane w = u;
        delay (w, lfoLeft, lfoRight);
        w = bbd.step (w);
        // The two shares add up to one: Mix 0.25 takes 0.75 of u and 0.25 of the delayed signal.
        Lane v = u * (1.0f - mixValue) + w * mixValue;
        v = dryDeEmphasis.step (v);
        // Stored after the mix, so Mix shapes the regeneration, and at Mix 0 only the dry path
        // feeds back. The DC blocker and the level come later and stay outside the loop.
        setFeedback (v);
        v = dcBlocker.step (v);
        x = levelSmoother.step (v);
    }

    WavetableTriOscILP30 lfo;
    ModulatingDelayLine delayLeft, delayRight;
    BBDNonLinear bbd;
    ElectricMistresDryPreEmphasisFilter dryPreEmphasis;
    ElectricMistressFeedbackPreEmphasisFilter feedbackFilter;
    ElectricMistressDryDeEmphasisFilter dryDeEmphasis;
    ElectricMistressDelayDeEmphasisFilter delayDeEmphasis;
    OnePole lfoSmoother;
    OnePoleHighpass dcBlocker;
    SmoothVolume levelSmoother;
};
