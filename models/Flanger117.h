#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/ModulatingDelayLine.h"
#include "dsp/NonLinearStages.h"
#include "dsp/OnePole.h"
#include "dsp/TriangleLfo.h"
#include "models/Flanger117Filters.h"
#include "models/FlangerModel.h"

#include <array>

// "Type 2": a bucket-brigade flanger with the full companion chain: pre-emphasis, an
// anti-aliasing low-pass and an op-amp stage ahead of the delay, a fifth-order reconstruction
// filter after it, regeneration through a high-pass whose gain is the Feedback control, and
// de-emphasis after the mix. Its Feedback and Delay parameters sit at 4 and 5.
class Flanger117 final : public FlangerModel<Flanger117>
{
public:
    static constexpr int delayIndex = 5;
    static constexpr int feedbackIndex = 4;
    static constexpr float outputFactor = -1.47f;
    static constexpr bool smoothsBothChannelsInMonoLfo = true;
    static constexpr std::array<const char*, 10> parameterNames { "Bypass", "Rate", "RateSync", "Depth",    "Feedback",
                                                                  "Delay",  "Mix",  "Level",    "StereoOn", "SyncOn" };
    static constexpr std::array<float, 10> defaults { 1.0f, 0.2f, 0.16666667f, 0.2f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f };

    Flanger117();

    const Flanger117FilterRegen& getRegenFilter() const noexcept { return regenFilter; }

private:
    friend class FlangerModel<Flanger117>;

    Flanger117FilterRegen& feedbackControl() noexcept { return regenFilter; }

    // The op-amp stage and the bucket-brigade curve have no settings or memory: the
    // model-wide operations pass them by.
    template <typename Function>
    void forEachMember (Function&& f)
    {
        f (lfo);
        f (delayLeft);
        f (delayRight);
        f (preEmphasis);
        f (antiAliasing);
        f (reconstruction);
        f (deEmphasis);
        f (regenFilter);
        f (lfoSmoother);
    }

    void startSettings() { lfoSmoother.setCutoff (72.0f); }

    template <typename Lane>
    WENDREL_ALWAYS_INLINE void flow (Lane& x, float lfoLeft, float lfoRight) noexcept
    {
        const Lane d = preEmphasis.step (x);
        Lane v = antiAliasing.step (feedback<Lane>() * 1.25 + d);
        v = opampStage.shape (v);
        delay (v, lfoLeft, lfoRight);
        v = reconstruction.step (bbd.step (v));
        setFeedback (regenFilter.step (v));
        Lane o = v * mixValue * 1.8292683 + d * (1.0f - mixValue);
        o = deEmphasis.step (o);
        x = levelSmoother.step (o);
    }

    WavetableTriOscILP30 lfo;
    ModulatingDelayLine delayLeft, delayRight;
    Flanger117PreEmphasis preEmphasis;
    Flanger117AntiAliasing antiAliasing;
    OpampLimiter opampStage;
    BBDNonLinear bbd;
    Flanger117Reconstruction reconstruction;
    Flanger117DeEmphasis deEmphasis;
    Flanger117FilterRegen regenFilter;
    OnePole lfoSmoother;
    SmoothVolume levelSmoother;
};
