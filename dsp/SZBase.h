#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/BilinearTransform.h"
#include "dsp/DenormalGuard.h"
#include "dsp/LaneModule.h"
#include "dsp/Lanes.h"
#include "dsp/ModuleBase.h"
#include "dsp/RateBand.h"

#include <array>
#include <cstddef>

// A digital copy of an analog filter: a concrete filter computes its s-domain prototype
// (denominator and numerator, lowest power first) in update() and hands it to setPrototype,
// which turns it into a direct-form-I filter by the bilinear transform. Three variants differ
// in how a new prototype takes over while audio runs: at once, by a coefficient glide, or by
// a cross-fade from the old filter to a fresh one.
class SZBase : public ModuleBase
{
public:
    // Makes the next setPrototype cross-fade from the running filter (cross-fade variant only).
    virtual void beginTransition() {}
    // den and num hold order + 1 values each.
    virtual void setPrototype (const double* den, const double* num) = 0;
};

namespace SZDetail
{
    // z-domain coefficients of an order-N prototype; a[0] is the raw constant term a0 of the
    // transformed denominator, a[1..N] and b[0..N] are normalised by it.
    template <int N>
    struct Coefficients
    {
        std::array<double, N + 1> a {};
        std::array<double, N + 1> b {};

        void makeSilent() noexcept
        {
            a.fill (0.0);
            b.fill (0.0);
            a[0] = 1.0;
        }

        void transform (const double* den, const double* num, double sampleRate) noexcept
        {
            a[0] = bilinearCoefficient (den, N, 0, sampleRate);

            for (int k = 1; k <= N; ++k)
                a[(std::size_t) k] = bilinearCoefficient (den, N, k, sampleRate) / a[0];

            for (int k = 0; k <= N; ++k)
                b[(std::size_t) k] = bilinearCoefficient (num, N, k, sampleRate) / a[0];
        }
    };

    // Previous inputs and outputs of both channels side by side, x[0] and y[0] the most recent
    // ([k][0] left, [k][1] right): a pair runs both channels at once, one lane the left one.
    template <int N>
    struct StereoMemory
    {
        alignas (16) double x[N][2] {};
        alignas (16) double y[N][2] {};

        void clear() noexcept { *this = {}; }

        // Clears or copies the channels the lane type runs.
        template <typename Lane>
        WENDREL_ALWAYS_INLINE void clearLanes() noexcept
        {
            for (int k = 0; k < N; ++k)
            {
                Lanes::store (Lanes::broadcast<Lane> (0.0), x[k]);
                Lanes::store (Lanes::broadcast<Lane> (0.0), y[k]);
            }
        }

        template <typename Lane>
        WENDREL_ALWAYS_INLINE void copyLanesFrom (const StereoMemory& other) noexcept
        {
            for (int k = 0; k < N; ++k)
            {
                Lanes::store (Lanes::load<Lane> (other.x[k]), x[k]);
                Lanes::store (Lanes::load<Lane> (other.y[k]), y[k]);
            }
        }

        // Direct form I: the feed-forward sum, the feedback sum, their difference through the
        // denormal guard; then the memories move on.
        template <typename Lane>
        WENDREL_ALWAYS_INLINE Lane filter (Lane input, const Coefficients<N>& c) noexcept
        {
            Lane feedForward = c.b[0] * input;
            for (int k = 1; k <= N; ++k)
                feedForward += c.b[(std::size_t) k] * Lanes::load<Lane> (x[k - 1]);

            Lane feedBack = Lanes::broadcast<Lane> (0.0);
            for (int k = 1; k <= N; ++k)
                feedBack += c.a[(std::size_t) k] * Lanes::load<Lane> (y[k - 1]);

            const Lane output = denormalGuard (feedForward - feedBack);

            for (int k = N - 1; k > 0; --k)
            {
                Lanes::store (Lanes::load<Lane> (x[k - 1]), x[k]);
                Lanes::store (Lanes::load<Lane> (y[k - 1]), y[k]);
            }

            Lanes::store (input, x[0]);
            Lanes::store (output, y[0]);
            return output;
        }
    };
}

// New coefficients take effect with the next sample; the memory is kept.
template <int N>
class SZBaseImmediate : public LaneModule<SZBaseImmediate<N>, SZBase>
{
public:
    static constexpr int order = N;

    void clear() override { memory.clear(); }

    void initialise() override { coefficients.makeSilent(); }

    void setPrototype (const double* den, const double* num) override { coefficients.transform (den, num, this->sampleRate); }

    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane step (Lane sample) noexcept
    {
        return memory.filter (sample, coefficients);
    }

    const SZDetail::Coefficients<N>& getCoefficients() const noexcept { return coefficients; }

protected:
    SZBaseImmediate()
    {
        SZBaseImmediate::clear();
        SZBaseImmediate::initialise();
    }

    SZDetail::Coefficients<N> coefficients;
    SZDetail::StereoMemory<N> memory;
};

// Every coefficient moves linearly from its current value to the new one over
// 1024 x rateBandFactor samples; the memory is kept.
template <int N>
class SZBaseGlide : public LaneModule<SZBaseGlide<N>, SZBase>
{
public:
    static constexpr int order = N;

    void setSampleRate (float newSampleRate) override
    {
        SZBase::setSampleRate (newSampleRate);
        glideLength = 1024 * rateBandFactor (newSampleRate);
        glideLengthD = (double) glideLength;
    }

    void clear() override { memory.clear(); }

    void initialise() override
    {
        target.makeSilent();
        current.makeSilent();
        increment.makeSilent();
        glideCount = 0;
        firstPrototype = true;
    }

    void setPrototype (const double* den, const double* num) override
    {
        target.transform (den, num, this->sampleRate);

        if (firstPrototype)
        {
            for (int k = 1; k <= N; ++k)
                current.a[(std::size_t) k] = target.a[(std::size_t) k];

            current.b = target.b;
            firstPrototype = false;
        }

        glideCount = 0;

        for (int k = 1; k <= N; ++k)
            increment.a[(std::size_t) k] = (target.a[(std::size_t) k] - current.a[(std::size_t) k]) / glideLengthD;

        for (int k = 0; k <= N; ++k)
            increment.b[(std::size_t) k] = (target.b[(std::size_t) k] - current.b[(std::size_t) k]) / glideLengthD;
    }

    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane step (Lane sample) noexcept
    {
        glideStep();
        return memory.filter (sample, current);
    }

    const SZDetail::Coefficients<N>& getCoefficients() const noexcept { return current; }
    const SZDetail::Coefficients<N>& getTargetCoefficients() const noexcept { return target; }
    int getGlideLength() const noexcept { return glideLength; }

protected:
    SZBaseGlide()
    {
        SZBaseGlide::clear();
        SZBaseGlide::initialise();
    }

private:
    // The glide does not snap to the target at its end.
    WENDREL_ALWAYS_INLINE void glideStep() noexcept
    {
        if (glideCount >= glideLength)
            return;

        ++glideCount;

        for (int k = 1; k <= N; ++k)
            current.a[(std::size_t) k] += increment.a[(std::size_t) k];

        for (int k = 0; k <= N; ++k)
            current.b[(std::size_t) k] += increment.b[(std::size_t) k];
    }

    SZDetail::Coefficients<N> target, current, increment;
    SZDetail::StereoMemory<N> memory;
    int glideCount = 0;
    bool firstPrototype = true;
    int glideLength = 2048;
    double glideLengthD = 2048.0;
};

using SZBase1s = SZBaseImmediate<1>;
using SZBase2s = SZBaseImmediate<2>;
using SZBase3s = SZBaseImmediate<3>;
using SZBase5s = SZBaseImmediate<5>;
using SZBase2x = SZBaseGlide<2>;
using SZBase3x = SZBaseGlide<3>;

// First order with a cross-fade: a new prototype starts a second filter from silence beside
// the old one, and the output fades from old to new over 64 x rateBandFactor samples. Once a
// fade has run out, a further prototype takes over at once (from zero memory) unless
// beginTransition() is called first.
class SZBase1 : public LaneModule<SZBase1, SZBase>
{
public:
    static constexpr int order = 1;

    void setSampleRate (float newSampleRate) override;
    void clear() override;
    void initialise() override;
    void beginTransition() override;
    void setPrototype (const double* den, const double* num) override;

    template <typename Lane>
    WENDREL_ALWAYS_INLINE Lane step (Lane input) noexcept
    {
        const auto fade = advanceFade();
        Lane newOutput;

        if (newRunning)
        {
            newOutput = newMemory.filter (input, newSet);
            Lanes::store (newOutput, lastNew);
        }
        else
        {
            newOutput = Lanes::load<Lane> (lastNew);
            newMemory.clearLanes<Lane>();
        }

        if (fade.fading)
        {
            const Lane oldOutput = oldMemory.filter (input, oldSet);
            return oldOutput * (1.0 - fade.g) + fade.g * newOutput;
        }

        oldMemory.copyLanesFrom<Lane> (newMemory);
        return newOutput;
    }

    const SZDetail::Coefficients<1>& getCoefficients() const noexcept { return newSet; }
    int getFadeLength() const noexcept { return fadeLength; }

protected:
    SZBase1();

private:
    struct FadeStep
    {
        bool fading;
        double g; // weight of the new filter
    };

    WENDREL_ALWAYS_INLINE FadeStep advanceFade() noexcept
    {
        if (fadeCount < fadeLength)
        {
            const double g = (double) fadeCount / fadeLengthD;
            ++fadeCount;
            return { true, g };
        }

        // The fade has run out: the new filter's coefficients become the old ones.
        oldSet.a[1] = newSet.a[1];
        oldSet.b = newSet.b;
        return { false, 1.0 };
    }

    SZDetail::Coefficients<1> newSet, oldSet;
    // Both channels' memories of the new and the old filter, and the new filter's last output.
    SZDetail::StereoMemory<1> newMemory, oldMemory;
    alignas (16) double lastNew[2] {};
    bool newRunning = false;
    int fadeCount = 0;
    bool firstPrototype = true;
    int fadeLength = 64;
    double fadeLengthD = 64.0;
};
