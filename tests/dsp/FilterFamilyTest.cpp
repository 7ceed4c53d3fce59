/*
 * Checks the SZBase filters from their coefficients to their sound. A test hands in an analog
 * prototype as two polynomials in rising powers, denominator first; setPrototype turns them into
 * digital coefficients for the current sample rate, so the rate is set before it, and processMono
 * or processStereo then filters in place. The transform is compared with an independent expansion,
 * and the running filters mostly with a second filter given the same input. The variants differ in
 * how a later prototype takes over: at once, by a linear glide, or by a cross-fade.
 */
#include "dsp/FrequencyResponse.h"
#include "dsp/SZBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
    // Concrete filters: the tests hand in prototypes directly.
    struct Immediate1 final : SZBase1s
    {};
    // The immediate variants swap in new coefficients between two samples and keep their memory.
    struct Immediate2 final : SZBase2s
    {};
    struct Immediate3 final : SZBase3s
    {};
    struct Immediate5 final : SZBase5s
    {};
    // The glide variants move each coefficient linearly to its new target, except for the first
    // prototype, which applies at once.
    struct Glide2 final : SZBase2x
    {};
    struct Glide3 final : SZBase3x
    {};
    // The cross-fading variant runs the old and the new filter side by side for the fade, provided
    // beginTransition was called before the new prototype.
    struct Crossfade1 final : SZBase1
    {};

    // The bilinear transform by plain polynomial algebra: sum of poly[i] (K (1 - z))^i (1 + z)^(N - i),
    // with z standing for z^-1. Independent of the factorial formula under test.
    std::vector<double> referenceTransform (const std::vector<double>& poly, double sampleRate)
    {
        const int order = (int) poly.size() - 1;
        const double K = 2.0 * sampleRate;
        std::vector<double> result ((size_t) order + 1, 0.0);

        // For two coefficients, i = 0 adds p0 (1 + z) and i = 1 adds p1 K (1 - z), which gives p0
        // + p1 K for k = 0 and p0 - p1 K for k = 1.
        for (int i = 0; i <= order; ++i)
        {
            std::vector<double> term { poly[(size_t) i] };

            // Multiplies term by (c0 + c1 z). The product is built in a second vector because each
            // old coefficient feeds two new ones.
            const auto multiply = [&term] (double c0, double c1) {
                std::vector<double> next (term.size() + 1, 0.0);
                for (size_t n = 0; n < term.size(); ++n)
                {
                    next[n] += term[n] * c0;
                    next[n + 1] += term[n] * c1;
                }
                term = next;
            };

            // Together the two loops multiply by exactly order factors, so each term ends with
            // order + 1 entries and fits result.
            for (int p = 0; p < i; ++p)
                multiply (K, -K);
            for (int p = 0; p < order - i; ++p)
                multiply (1.0, 1.0);

            for (size_t n = 0; n < term.size(); ++n)
                result[n] += term[n];
        }

        return result;
    }

    // The prototype is 1 / (1 + s rc). With 2 fs rc = 14.04 the expected values are a0 = 15.04, a1
    // = -0.867 and both b = 0.0665. Everything is divided by a0 except a[0], which keeps the
    // undivided value. No rate is set, so the test also relies on the default of 44100.
    TEST (BilinearTransform, FirstOrderRcLowpass)
    {
        const double fs = 44100.0, rc = 1.0 / (2.0 * M_PI * 1000.0);
        const double den[] = { 1.0, rc }, num[] = { 1.0, 0.0 };

        Immediate1 filter;
        filter.setPrototype (den, num);
        const auto& c = filter.getCoefficients();
        const double a0 = 1.0 + 2.0 * fs * rc;

        EXPECT_DOUBLE_EQ (c.a[0], a0);
        EXPECT_DOUBLE_EQ (c.a[1], (1.0 - 2.0 * fs * rc) / a0);
        EXPECT_DOUBLE_EQ (c.b[0], 1.0 / a0);
        EXPECT_DOUBLE_EQ (c.b[1], 1.0 / a0);
    }

    TEST (BilinearTransform, SecondOrderClosedForm)
    {
        const double p[] = { 3.0, 2.0e-4, 5.0e-9 };
        const double K = 2.0 * 48000.0;

        EXPECT_NEAR (bilinearCoefficient (p, 2, 0, 48000.0), p[0] + p[1] * K + p[2] * K * K, 1e-12);
        // The s term becomes (1 - z)(1 + z) = 1 - z^2, which has no first power, so p[1] is absent
        // here.
        EXPECT_NEAR (bilinearCoefficient (p, 2, 1, 48000.0), 2 * p[0] - 2 * p[2] * K * K, 1e-12);
        EXPECT_NEAR (bilinearCoefficient (p, 2, 2, 48000.0), p[0] - p[1] * K + p[2] * K * K, 1e-12);
    }

    TEST (BilinearTransform, AgreesWithPolynomialExpansionUpToFifthOrder)
    {
        const std::vector<std::vector<double>> prototypes {
            { 1.0, 1.5e-4 },
            { 2.0, 3.0e-4, 7.0e-9 },
            { 1.0, 4.4e-4, 6.1e-8, 2.3e-12 },
            { 1.0, 2.1e-4, 2.2e-8, 1.4e-12, 5.3e-17, 1.1e-21 },
        };

        for (const auto& poly : prototypes)
        {
            for (double fs : { 32000.0, 44100.0, 96000.0, 192000.0 })
            {
                const auto expected = referenceTransform (poly, fs);
                const int order = (int) poly.size() - 1;

                // expected[0] is the sum of p[i] K^i, all positive in these prototypes. It
                // measures the size of the terms that partly cancel in the other coefficients,
                // where a tolerance relative to the small result would be too strict.
                for (int k = 0; k <= order; ++k)
                    EXPECT_NEAR (bilinearCoefficient (poly.data(), order, k, fs), expected[(size_t) k],
                                 1e-12 * std::fabs (expected[0]))
                        << "order " << order << " k " << k << " fs " << fs;
            }
        }
    }

    // The inputs are not zero, so a filter that passed its input through while it has no
    // coefficients would fail.
    template <typename Filter>
    void expectSilentBeforeFirstPrototype()
    {
        Filter filter;
        filter.setSampleRate (48000.0f);
        double l = 0.7, r = -0.3, m = 1.0;
        filter.processStereo (l, r);
        filter.processMono (m);
        EXPECT_EQ (l, 0.0);
        EXPECT_EQ (r, 0.0);
        EXPECT_EQ (m, 0.0);
    }

    TEST (FilterFamily, EveryVariantIsSilentBeforeItsFirstPrototype)
    {
        expectSilentBeforeFirstPrototype<Immediate1>();
        expectSilentBeforeFirstPrototype<Immediate2>();
        expectSilentBeforeFirstPrototype<Immediate3>();
        expectSilentBeforeFirstPrototype<Immediate5>();
        expectSilentBeforeFirstPrototype<Glide2>();
        expectSilentBeforeFirstPrototype<Glide3>();
        expectSilentBeforeFirstPrototype<Crossfade1>();
    }

    // The fixed default seed makes every run use the same samples, so a failure can be reproduced.
    std::vector<double> noise (int n, unsigned seed = 1)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<double> d (-1.0, 1.0);
        std::vector<double> v ((size_t) n);
        for (auto& x : v)
            x = d (random);
        return v;
    }

    // Equal polynomials make a transfer function of 1. The recursion still runs, so the output
    // matches only when the input and output memories cancel each other correctly.
    TEST (FilterFamily, NumeratorEqualToDenominatorPassesThrough)
    {
        const double poly[] = { 1.0, 3.0e-4, 2.0e-8 };
        Immediate2 filter;
        filter.setSampleRate (44100.0f);
        filter.setPrototype (poly, poly);

        const auto& c = filter.getCoefficients();
        EXPECT_DOUBLE_EQ (c.b[0], 1.0);
        EXPECT_DOUBLE_EQ (c.b[1], c.a[1]);
        EXPECT_DOUBLE_EQ (c.b[2], c.a[2]);

        for (double x : noise (1000))
        {
            double y = x;
            filter.processMono (y);
            ASSERT_NEAR (y, x, 1e-12);
        }
    }

    // Compares exact bits, so both paths must do the same arithmetic in the same order. It also
    // needs a memory for each channel: with a shared one, r would already differ from l.
    template <typename Filter>
    void expectStereoEqualsMono (const double* den, const double* num)
    {
        Filter stereo, mono;
        // The casts give the braced list a single element type, which it needs to be looped over.
        for (auto* f : { (SZBase*) &stereo, (SZBase*) &mono })
        {
            f->setSampleRate (48000.0f);
            f->setPrototype (den, num);
        }

        for (double x : noise (500))
        {
            double l = x, r = x, m = x;
            stereo.processStereo (l, r);
            mono.processMono (m);
            ASSERT_EQ (l, r);
            ASSERT_EQ (l, m);
        }
    }

    TEST (FilterFamily, StereoOfIdenticalInputsEqualsMono)
    {
        const double den1[] = { 1.0, 2e-4 }, num1[] = { 1.0, 1e-5 };
        const double den3[] = { 1.0, 4.4e-4, 6.1e-8, 2.3e-12 }, num3[] = { 1.0, 1e-4, 0.0, 0.0 };
        // The arrays carry no length, so a numerator of lower order is filled up with zeros to
        // order + 1 entries.
        const double den5[] = { 1.0, 2.1e-4, 2.2e-8, 1.4e-12, 5.3e-17, 1.1e-21 }, num5[] = { 1.0, 0, 0, 0, 0, 0 };
        expectStereoEqualsMono<Immediate1> (den1, num1);
        expectStereoEqualsMono<Immediate3> (den3, num3);
        expectStereoEqualsMono<Immediate5> (den5, num5);
        expectStereoEqualsMono<Glide3> (den3, num3);
        expectStereoEqualsMono<Crossfade1> (den1, num1);
    }

    TEST (FilterFamily, ImmediateVariantKeepsItsMemoryAcrossAChange)
    {
        const double den[] = { 1.0, 1e-3 }, numA[] = { 1.0, 0.0 }, numB[] = { 2.0, 0.0 };
        Immediate1 filter, reference;
        filter.setPrototype (den, numA);
        reference.setPrototype (den, numA);

        double y = 1.0, r = 1.0;
        filter.processMono (y);
        reference.processMono (r);

        // Only the numerator changes, so a[1] stays the same. The next input is 0, for which a
        // filter with cleared memory would return 0; whatever comes out is the remembered input
        // 1.0 and output r.
        filter.setPrototype (den, numB);
        y = 0.0;
        filter.processMono (y);

        // y[n] = b0 x[n] + b1 x[n-1] - a1 y[n-1], with the new b and the old memory.
        const auto& c = filter.getCoefficients();
        EXPECT_DOUBLE_EQ (y, c.b[1] * 1.0 - c.a[1] * r);
    }

    // Expected glide and fade lengths in samples for one sample rate.
    struct GlideCase
    {
        float sampleRate;
        int glideLength;
        int fadeLength;
    };

    class RateBandLengths : public testing::TestWithParam<GlideCase>
    {};

    TEST_P (RateBandLengths, GlideReachesItsTargetAfterItsLength)
    {
        const auto [rate, glideLength, fadeLength] = GetParam();
        const double den1[] = { 1.0, 1e-4, 1e-9 }, num1[] = { 1.0, 0.0, 0.0 };
        const double den2[] = { 1.0, 3e-4, 4e-9 }, num2[] = { 0.5, 1e-5, 0.0 };

        Glide2 filter;
        filter.setSampleRate (rate);
        EXPECT_EQ (filter.getGlideLength(), glideLength);
        filter.setPrototype (den1, num1); // the first prototype takes effect at once
        EXPECT_EQ (filter.getCoefficients().a[1], filter.getTargetCoefficients().a[1]);
        EXPECT_EQ (filter.getCoefficients().a[2], filter.getTargetCoefficients().a[2]);
        EXPECT_EQ (filter.getCoefficients().b, filter.getTargetCoefficients().b);

        filter.setPrototype (den2, num2);
        // Plain auto copies the coefficients, so start keeps its values while the filter's own set
        // moves during the loop.
        const auto start = filter.getCoefficients();
        const auto target = filter.getTargetCoefficients();

        for (int n = 0; n < glideLength; ++n)
        {
            double x = 0.0;
            filter.processMono (x);

            // n counts from 0, so at glideLength / 2 - 1 exactly half the steps are done: at 32
            // kHz, n = 511 is the 512th sample.
            if (n == glideLength / 2 - 1) // linear: half way after half the samples
            {
                EXPECT_NEAR (filter.getCoefficients().a[1], 0.5 * (start.a[1] + target.a[1]), 1e-9);
            }
        }

        // A glide adds up many small steps, so its end is compared within rounding and not bit for
        // bit.
        for (size_t k = 1; k <= 2; ++k)
            EXPECT_NEAR (filter.getCoefficients().a[k], target.a[k], 1e-12 * std::fabs (target.a[k]) + 1e-15);
        for (size_t k = 0; k <= 2; ++k)
            EXPECT_NEAR (filter.getCoefficients().b[k], target.b[k], 1e-12);

        const auto reached = filter.getCoefficients();
        double x = 0.0;
        filter.processMono (x); // the glide is over: nothing moves any more
        EXPECT_EQ (filter.getCoefficients().a, reached.a);

        Crossfade1 crossfade;
        crossfade.setSampleRate (rate);
        EXPECT_EQ (crossfade.getFadeLength(), fadeLength);
    }

    // Lengths are 1024 and 64 samples times 1, 2, 2, 4 and 8. From 48 kHz upwards the glide
    // therefore lasts the same 42.7 ms; at 44.1 kHz it is 46.4 ms.
    INSTANTIATE_TEST_SUITE_P (Rates, RateBandLengths,
                              testing::Values (GlideCase { 32000.0f, 1024, 64 }, GlideCase { 44100.0f, 2048, 128 },
                                               GlideCase { 48000.0f, 2048, 128 }, GlideCase { 96000.0f, 4096, 256 },
                                               GlideCase { 192000.0f, 8192, 512 }));

    // Filters a and c get the call, b and d are their untouched twins. This lets a caller use
    // beginTransition on any of these variants without knowing how it changes coefficients.
    TEST (FilterFamily, BeginTransitionChangesNothingOnImmediateAndGlideVariants)
    {
        const double den[] = { 1.0, 2e-4, 3e-9 }, num[] = { 1.0, 0.0, 0.0 };
        Immediate2 a, b;
        Glide2 c, d;
        for (auto* f : std::initializer_list<SZBase*> { &a, &b, &c, &d })
        {
            f->setSampleRate (44100.0f);
            f->setPrototype (den, num);
        }

        a.beginTransition();
        c.beginTransition();

        for (double x : noise (300))
        {
            double ya = x, yb = x, yc = x, yd = x;
            a.processMono (ya);
            b.processMono (yb);
            c.processMono (yc);
            d.processMono (yd);
            ASSERT_EQ (ya, yb);
            ASSERT_EQ (yc, yd);
        }
    }

    // First-order low-pass prototypes for the cross-fade tests.
    const double lowDen[] = { 1.0, 1.0 / (2.0 * M_PI * 500.0) }, lowNum[] = { 1.0, 0.0 };
    const double highDen[] = { 1.0, 1.0 / (2.0 * M_PI * 5000.0) }, highNum[] = { 1.0, 0.0 };

    TEST (FilterFamily, CrossfadeWithBeginTransitionFadesFromOldToFreshNewFilter)
    {
        Crossfade1 filter;
        Immediate1 oldReference, newReference;
        filter.setSampleRate (44100.0f);
        oldReference.setSampleRate (44100.0f);
        newReference.setSampleRate (44100.0f);
        filter.setPrototype (lowDen, lowNum);
        oldReference.setPrototype (lowDen, lowNum);
        newReference.setPrototype (highDen, highNum);

        const auto input = noise (600);
        // n runs on through both loops, so the filter and the old reference see one unbroken input
        // across the change at sample 300.
        size_t n = 0;

        // The first 128 samples fade between two identical filters.
        for (; n < 300; ++n)
        {
            double y = input[n], r = input[n];
            filter.processMono (y);
            oldReference.processMono (r);
            ASSERT_NEAR (y, r, 1e-12) << n;
        }

        // This must come before setPrototype: it is what makes the next prototype fade in and not
        // take over at once.
        filter.beginTransition();
        filter.setPrototype (highDen, highNum);

        // c counts samples since the change. The first output is still purely the old filter, c =
        // 64 is an equal mix, and from c = 128 on only the new one is heard. The old filter keeps
        // its memory and receives input throughout the fade.
        for (int c = 0; n < 600; ++n, ++c)
        {
            double y = input[n], yOld = input[n], yNew = input[n];
            filter.processMono (y);
            oldReference.processMono (yOld);
            newReference.processMono (yNew); // the new filter starts from silence here
            const double g = c < 128 ? c / 128.0 : 1.0;
            ASSERT_NEAR (y, yOld * (1.0 - g) + g * yNew, 1e-12) << n;
        }
    }

    TEST (FilterFamily, CrossfadeWithoutBeginTransitionTakesOverAtOnceFromZeroMemory)
    {
        Crossfade1 filter;
        Immediate1 fresh;
        filter.setSampleRate (44100.0f);
        fresh.setSampleRate (44100.0f);
        filter.setPrototype (lowDen, lowNum);

        const auto input = noise (400);
        // 200 samples outlast the fade of 128 that follows the first prototype, so the change
        // below meets a filter at rest on one set of coefficients.
        for (size_t n = 0; n < 200; ++n)
        {
            double y = input[n];
            filter.processMono (y);
        }

        filter.setPrototype (highDen, highNum);
        fresh.setPrototype (highDen, highNum);

        // The match from the very first sample shows both that there is no fade and that the old
        // memory is dropped, unlike in the immediate variants.
        for (size_t n = 200; n < 400; ++n)
        {
            double y = input[n], r = input[n];
            filter.processMono (y);
            fresh.processMono (r);
            ASSERT_NEAR (y, r, 1e-12) << n;
        }
    }

    TEST (FilterFamily, DenormalGuardZeroesDecayingTails)
    {
        const double den[] = { 1.0, 1.0 / (2.0 * M_PI * 20.0) }, num[] = { 1.0, 0.0 };
        Immediate1 filter;
        filter.setSampleRate (44100.0f);
        filter.setPrototype (den, num);

        double y = 1.0;
        filter.processMono (y);

        // The pole of this 20 Hz low-pass is about 0.99715, so an unguarded tail would sink into
        // the subnormal range after roughly 250,000 samples. Two million go well past that point.
        for (int n = 0; n < 2000000; ++n)
        {
            y = 0.0;
            filter.processMono (y);
            ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL) << n;
        }

        // The guard quantises to a grid of about 2e-36, so the tail ends on a tiny normal
        // value or zero, never in the slow subnormal range.
        EXPECT_LT (std::fabs (y), 1e-30);
    }

    TEST (FrequencyResponse, MatchesAnRcLowpass)
    {
        // Well below Nyquist the bilinear RC low-pass agrees with its analog prototype.
        const double fc = 1000.0, rc = 1.0 / (2.0 * M_PI * fc);
        const double den[] = { 1.0, rc }, num[] = { 1.0, 0.0 };
        Immediate1 filter;
        filter.setSampleRate (96000.0f);
        filter.setPrototype (den, num);

        const auto atCutoff = responseAt (filter.getCoefficients(), fc, 96000.0);
        // At the cutoff the power is halved, 10 log10(0.5) = -3.0103 dB, and the phase lags by 45
        // degrees. The tolerances leave room for the slight frequency warping at 1 kHz.
        EXPECT_NEAR (atCutoff.decibels(), -3.0103, 0.02);
        EXPECT_NEAR (atCutoff.phaseRadians(), -M_PI / 4.0, 0.01);
        EXPECT_NEAR (responseAt (filter.getCoefficients(), 10.0, 96000.0).decibels(), 0.0, 1e-3);
        // Higher up the transform's frequency warping shows: 10 kHz behaves like the analog
        // filter at 2 fs tan(pi f / fs) / (2 pi) = 10.37 kHz (-20.36 dB instead of -20.04 dB).
        const double warped = 2.0 * 96000.0 * std::tan (M_PI * 10000.0 / 96000.0) / (2.0 * M_PI);
        EXPECT_NEAR (responseAt (filter.getCoefficients(), 10000.0, 96000.0).decibels(),
                     -10.0 * std::log10 (1.0 + (warped / fc) * (warped / fc)), 1e-6);
        // Measured 1 Hz below Nyquist, because at Nyquist itself the magnitude goes to zero and
        // its decibels to minus infinity.
        EXPECT_LT (responseAt (filter.getCoefficients(), 47999.0, 96000.0).decibels(), -80.0); // zero at Nyquist
    }
}
