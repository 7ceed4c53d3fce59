#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/InstructionSet.h"
#include "dsp/Lanes.h"
#include "dsp/ModuleModel.h"
#include "dsp/TriangleLfo.h"
#include "models/ModelLaws.h"

#include <algorithm>
#include <cmath>
#include <utility>

// What the three flanger circuits share: the ten parameters and their laws, the tempo-synced
// LFO rate, the LFO smoothing and delay modulation, the block frame, start(), and the stereo
// notification. A circuit derives from FlangerModel<Circuit> and supplies, besides its own
// members in its own order:
//   lfo, delayLeft, delayRight, lfoSmoother, levelSmoother   (the shared blocks)
//   feedbackControl()            the filter the Feedback control sets and updates
//   forEachMember (f)            every member the model-wide operations reach, in order
//   startSettings()              its own step of start()
//   flow<Lane> (x, lfoL, lfoR)   one sample of its signal flow, before the output factor, written
//                                once for any lane type: one channel (double) or a stereo
//                                pair (StereoPair, both channels at once); see dsp/Lanes.h
//   parameterNames, defaults     its parameter table
//   delayIndex, feedbackIndex    where Delay and Feedback sit (exchanged in Flanger117)
//   outputFactor                 the circuit's output gain
//   smoothsBothChannelsInMonoLfo whether a mono LFO value advances both smoother states
// The per-sample flow is called without virtual dispatch, so it inlines into the block loop.
template <typename Circuit>
class FlangerModel : public ModuleModel
{
public:
    static constexpr int numModelParameters = 10;
    enum Index
    {
        bypassIndex = 0,
        rateIndex,
        rateSyncIndex,
        depthIndex,
        mixIndex = 6,
        levelIndex,
        stereoIndex,
        syncIndex
    };

    void setSampleRate (float newSampleRate) override
    {
        ModuleModel::setSampleRate (newSampleRate);
        circuit().forEachMember ([newSampleRate] (DspBase& member) { member.setSampleRate (newSampleRate); });
        circuit().levelSmoother.setSampleRate (newSampleRate);
    }

    void clear() override
    {
        feedbackState[0] = feedbackState[1] = 0.0;
        circuit().forEachMember ([] (DspBase& member) { member.clear(); });
    }

    void initialise() override
    {
        circuit().forEachMember ([] (DspBase& member) { member.initialise(); });
        circuit().levelSmoother.initialise();
    }

    void update() override
    {
        updateLfoRate(); // the LFO's own update below then finds nothing new
        circuit().forEachMember ([] (DspBase& member) { member.update(); });
        circuit().levelSmoother.startRamp();
    }

    // The laws below describe the pots' travel, 0..1, and nothing beyond it: there the
    // feedback filter's gain and Type 3's dry share inside its regeneration loop exceed one
    // (the loop grows until it overflows), mix and level scale the output by the value, and the
    // audio taper overflows. So a value is held to the travel, and a non-finite one is ignored.
    void setParameter (int index, float value) override
    {
        if (! std::isfinite (value))
            return;

        value = std::clamp (value, 0.0f, 1.0f);

        if (! storeParameter (index, value))
            return;

        auto& c = circuit();

        switch (index)
        {
            case bypassIndex: enabled = value > 0.0f; break;
            case rateIndex: rateValue = value; break;
            case rateSyncIndex: rateSyncValue = value; break;
            case depthIndex:
                depthMs = value * 9.99f + 0.01f;
                c.delayLeft.setDepthTarget (depthMs);
                c.delayRight.setDepthTarget (depthMs);
                break;
            case mixIndex: mixValue = value; break;
            case levelIndex:
                levelGain = value * 2.0f;
                c.levelSmoother.setTarget (levelGain);
                break;
            case stereoIndex:
                stereoOn = value > 0.0f;
                notifyStereoArrangement();
                break;
            case syncIndex: syncOn = value > 0.0f; break;
            default:
                if (index == Circuit::delayIndex)
                {
                    delayMs = value * delayMillisecondsPerUnit;
                    c.delayLeft.setDelayTarget (delayMs);
                    c.delayRight.setDelayTarget (delayMs);
                }
                else if (index == Circuit::feedbackIndex)
                {
                    feedbackValue = value;
                    c.feedbackControl().setFeedback (value);
                }
                break;
        }
    }

    void parameterChanged (int index) override
    {
        auto& c = circuit();

        if (index == rateIndex || index == rateSyncIndex || index == syncIndex)
        {
            updateLfoRate();
        }
        else if (index == depthIndex)
        {
            c.delayLeft.startDepthGlide();
            c.delayRight.startDepthGlide();
        }
        else if (index == Circuit::delayIndex)
        {
            c.delayLeft.startDelayGlide();
            c.delayRight.startDelayGlide();
        }
        else if (index == Circuit::feedbackIndex)
        {
            c.feedbackControl().update();
        }
        else if (index == levelIndex)
        {
            c.levelSmoother.startRamp();
        }
    }

    float getParameterDefault (int index) override
    {
        return index >= 0 && index < numModelParameters ? Circuit::defaults[(size_t) index] : 0.0f;
    }

    const char* getParameterName (int index) override
    {
        return index >= 0 && index < numModelParameters ? Circuit::parameterNames[(size_t) index] : "";
    }

    void start() override
    {
        auto& c = circuit();
        c.startSettings();
        c.delayLeft.setDepthTarget (depthMs);
        c.delayLeft.setDelayTarget (delayMs);
        c.delayRight.setDepthTarget (depthMs);
        c.delayRight.setDelayTarget (delayMs);
        c.feedbackControl().setFeedback (feedbackValue);
        c.levelSmoother.setTarget (levelGain);
        update();
        c.lfo.snapToTarget();
        c.delayLeft.settle();
        c.delayRight.settle();
        jumpToSongPosition = true; // nothing has been heard of the sweep yet
    }

    void alignWithSongPositionAtOnce() override { jumpToSongPosition = true; }

    void processStereo (float* left, float* right, int numSamples) override
    {
        if (beginBlock())
            run<StereoPair> (left, right, numSamples);
    }

    void processMono (float* buffer, int numSamples) override
    {
        if (beginBlock())
            run<double> (buffer, nullptr, numSamples);
    }

    void process (float* left, float* right, int numSamples) override
    {
        // A mono input with the stereo sweep on still gets two channels of opposite sweeps.
        if (getNumChannels() == 1 && stereoOn)
        {
            std::copy (left, left + numSamples, right);
            processStereo (left, right, numSamples);
            return;
        }

        ModuleModel::process (left, right, numSamples);
    }

    // Derived settings, for inspection.
    bool isEnabled() const noexcept { return enabled; }
    float getDepthMs() const noexcept { return depthMs; }
    float getDelayMs() const noexcept { return delayMs; }
    float getMixValue() const noexcept { return mixValue; }
    float getLevelGain() const noexcept { return levelGain; }
    bool isStereoOn() const noexcept { return stereoOn; }
    bool isSyncOn() const noexcept { return syncOn; }
    float getLfoFrequency() const noexcept { return circuit().lfo.getTargetIncrement() * circuit().getSampleRate() / 1024.0f; }
    const WavetableTriOscILP30& getLfo() const noexcept { return circuit().lfo; }

protected:
    // The constructor sequence every circuit ends its own constructor with (the members exist
    // by then): parameter array, name, defaults, clear, initialise.
    void constructModel (const char* className)
    {
        allocateParameters (numModelParameters);
        name = className;

        for (int i = 0; i < numModelParameters; ++i)
            setParameter (i, getParameterDefault (i));

        clear();
        initialise();
    }

    void updateLfoRate()
    {
        auto& lfo = circuit().lfo;
        lfo.setFrequency (lfoFrequency (syncOn, rateValue, rateSyncValue, tempo));
        lfo.update();
    }

    bool enabled = true;
    float rateValue = 0.0f;
    float rateSyncValue = 0.0f;
    float depthMs = 0.0f;
    float feedbackValue = 0.0f;
    float delayMs = 0.0f;
    float mixValue = 0.0f;
    float levelGain = 0.0f;
    bool syncOn = false;
    bool stereoOn = false;
    bool stereoEffective = false, stereoReported = false;
    bool jumpToSongPosition = true;
    alignas (16) double feedbackState[2] {}; // the regeneration of each channel, left first

    // The regeneration the flow feeds back, of the channels the lane type runs.
    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane feedback() const noexcept
    {
        return Lanes::load<Lane> (feedbackState);
    }

    template <typename Lane>
    WENDREL_ALWAYS_INLINE void setFeedback (Lane value) noexcept
    {
        Lanes::store (value, feedbackState);
    }

    // The delay lines, each at its own LFO value: both for a pair, the left one for one lane.
    template <typename Lane>
    WENDREL_ALWAYS_INLINE void delay (Lane& v, float lfoLeft, float lfoRight) noexcept
    {
        auto& c = circuit();

        if constexpr (Lanes::isPair<Lane>)
        {
            double l = v.left(), r = v.right();
            c.delayLeft.processSample (l, lfoLeft);
            c.delayRight.processSample (r, lfoRight);
            v = StereoPair::of (l, r);
        }
        else
        {
            (void) lfoRight;
            c.delayLeft.processSample (v, lfoLeft);
        }
    }

private:
    Circuit& circuit() noexcept { return static_cast<Circuit&> (*this); }
    const Circuit& circuit() const noexcept { return static_cast<const Circuit&> (*this); }

    // The sample loop in the instructions the processor offers (see InstructionSet.h).
    template <typename Lane>
    void run (float* left, float* right, int numSamples) noexcept
    {
#if defined(__x86_64__)
        if (activeInstructionSet() == InstructionSet::avx)
        {
            sampleLoopAvx<Lane> (left, right, numSamples);
            return;
        }
#endif
        sampleLoop<Lane> (left, right, numSamples);
    }

#if defined(__x86_64__)
    // The same loop, compiled once more with AVX's encodings.
    template <typename Lane>
    [[gnu::target ("avx")]] void sampleLoopAvx (float* __restrict left, float* __restrict right, int numSamples) noexcept
    {
        sampleLoop<Lane> (left, right, numSamples);
    }
#endif

    // The sample loop, for one channel (double: left only) or a stereo pair. The buffers are
    // restrict: no sample written to them changes the model's own state, so the compiler keeps
    // that state in registers across samples instead of reloading it.
    template <typename Lane>
    WENDREL_ALWAYS_INLINE void sampleLoop (float* __restrict left, float* __restrict right, int numSamples) noexcept
    {
        auto& c = circuit();

        for (int i = 0; i < numSamples; ++i)
        {
            float lfoLeft, lfoRight;
            nextLfo<Lane> (lfoLeft, lfoRight);

            auto x = Lanes::fromEach<Lane> ([&] (int channel) { return (double) (channel == 0 ? left[i] : right[i]); });
            c.flow (x, lfoLeft, lfoRight);
            left[i] = (float) Lanes::lane (x, 0) * Circuit::outputFactor;

            if constexpr (Lanes::isPair<Lane>)
                right[i] = (float) x.right() * Circuit::outputFactor;
        }
    }

    // Step 1 of the block frame: a synced rate follows a changed tempo, and a synced sweep the
    // song position. Answers whether the model runs its flow over the block.
    bool beginBlock()
    {
        if (syncOn && tempo != appliedTempo)
        {
            appliedTempo = tempo;
            updateLfoRate();
        }

        followSongPosition();
        return enabled;
    }

    // While the host plays and reports where its song is, a synced sweep is a function of the
    // song position: a cycle of the LFO (c / 2 quarter notes, c the note value's factor) starts
    // at the song's start and at every whole multiple of its length, with the LFO at its table
    // position 0 (the triangle's minimum) there; the LFO's phase lock says how it gets there
    // without a click. Free-running sweeps, a standing transport and hosts that tell no position
    // leave the LFO running free, exactly as it runs without a song.
    //
    // Where the song starts or moves, the delay lines restart their memory at index 0 too: the
    // last bits of their output depend on where their write index stands, so without that two
    // plays of the same song would differ by whatever the instance ran before (an export of a
    // project opened twice, by some -90 dB).
    void followSongPosition()
    {
        auto& c = circuit();
        auto& lfo = c.lfo;
        const auto position = std::exchange (songPosition, std::nullopt);
        const bool jump = std::exchange (jumpToSongPosition, false);

        if (! (syncOn && position))
        {
            lfo.unlockPhase();
            return;
        }

        if (position->moved)
        {
            c.delayLeft.restartAtIndexZero();
            c.delayRight.restartAtIndexZero();
        }

        const double cycle = 0.5 * (double) noteLengthFactor (rateSyncValue);
        const double cycles = position->quarterNotes / cycle;
        lfo.lockPhase (1024.0 * (cycles - std::floor (cycles)), 1024.0 * position->quarterNotesPerSample / cycle, jump);
    }

    // The LFO's values for the delay lines, smoothed: for a pair with the stereo sweep on, two
    // half a period apart; otherwise one for both (for a pair, some circuits advance both
    // smoother states with it, one lane only the left).
    template <typename Lane>
    WENDREL_ALWAYS_INLINE void nextLfo (float& lfoLeft, float& lfoRight) noexcept
    {
        auto& c = circuit();

        if (Lanes::isPair<Lane> && stereoOn)
        {
            float a, b;
            c.lfo.nextStereo (a, b);
            const auto smoothed = c.lfoSmoother.step (StereoPair::of (a, b));
            lfoLeft = (float) smoothed.left();
            lfoRight = (float) smoothed.right();
            return;
        }

        float m;
        c.lfo.nextMono (m);

        if constexpr (Lanes::isPair<Lane> && Circuit::smoothsBothChannelsInMonoLfo)
        {
            const auto smoothed = c.lfoSmoother.step (StereoPair::both (m));
            lfoLeft = (float) smoothed.left();
            lfoRight = (float) smoothed.right();
        }
        else
        {
            lfoLeft = lfoRight = (float) c.lfoSmoother.step ((double) m);
        }
    }

    // The model announces a change of its mono-to-stereo arrangement while it has one channel.
    void notifyStereoArrangement()
    {
        if (getNumChannels() == 1)
        {
            stereoEffective = stereoOn;

            if (stereoEffective != stereoReported)
            {
                sendActionMessage (arrangementChangedMessage);
                stereoReported = stereoEffective;
            }
        }
        else
        {
            stereoReported = ! stereoEffective;
        }
    }
};
