/*
 * Checks the circuit filters at two levels: the s-domain coefficients that prototype() gives for a
 * control position, and the gains that follow from them. Coefficients stand lowest power of s
 * first, so index 0 is the constant term. Gains are worked out from the analog numerator and
 * denominator and held against stated figures; the digital filters, run at 48 kHz, are then
 * compared with that analog result. A digital filter gets its sample rate, then update(), before
 * its coefficients are read.
 */
#include "dsp/FrequencyResponse.h"
#include "models/DeluxeElectricMistressFilters.h"
#include "models/ElectricMistressFilters.h"
#include "models/Flanger117Filters.h"
#include "tests/models/AnalogResponse.h"

#include <gtest/gtest.h>

namespace
{
    //==============================================================================
    // The feedback filters' coefficients at Feedback 0, 0.5 and 1.

    TEST (CircuitFilters, ElectricMistressFeedbackCoefficients)
    {
        struct Case
        {
            float x;
            double b1, b2;
        };

        // The middle row shows the control's taper: Feedback 0.5 acts as 0.9 of full. b1 is
        // 0.002244 + 0.9 x 0.33 = 0.299244 and b2 is 0.9 x 7.4052e-4 = 6.66468e-4.
        for (const auto c :
             { Case { 0.0f, 0.002244, 0.0 }, Case { 0.5f, 0.299244, 6.66468e-4 }, Case { 1.0f, 0.332244, 7.4052e-4 } })
        {
            const auto p = ElectricMistressFeedbackPreEmphasisFilter::prototype (c.x, 1.0f);
            EXPECT_EQ (p.num[0], 1.0);
            EXPECT_NEAR (p.num[1], c.b1, 1e-7) << c.x;
            EXPECT_NEAR (p.num[2], c.b2, 1e-10) << c.x;
            EXPECT_EQ (p.den[0], 1.0);
            EXPECT_NEAR (p.den[1], 2.576244, 1e-7) << c.x; // k = 1: the same denominator for every x
            EXPECT_NEAR (p.den[2], 7.4052e-4, 1e-10) << c.x;
        }

        // With k = 0 the 100 kOhm series resistor is in circuit.
        const auto open = ElectricMistressFeedbackPreEmphasisFilter::prototype (1.0f, 0.0f);
        // The resistor adds 100000 x 3.3e-5 = 3.3 to the 2.576244 of the k = 1 case, which makes
        // 5.876244.
        EXPECT_NEAR (open.den[1], 100000.0 * 3.3e-5 + 0.332244 + 2.244, 1e-7);
    }

    TEST (CircuitFilters, DeluxeFeedbackCoefficients)
    {
        const auto silent = DeluxeElectricMistressFeedbackFilter::prototype (0.0f);
        // At Feedback 0 the terms in s squared and s cubed must be exactly zero, not just small,
        // or the loop would still pass some signal.
        EXPECT_EQ (silent.num[2], 0.0);
        EXPECT_EQ (silent.num[3], 0.0);
        EXPECT_NEAR (silent.den[1], 0.00511209, 1e-11);
        EXPECT_NEAR (silent.den[2], 2.2074558e-6, 1e-13);
        EXPECT_NEAR (silent.den[3], 2.4886312e-10, 1e-17);

        const auto full = DeluxeElectricMistressFeedbackFilter::prototype (1.0f);
        EXPECT_NEAR (full.num[2], 4.84e-7, 1e-15);
        EXPECT_NEAR (full.num[3], 1.069156e-11, 1e-18);
        EXPECT_NEAR (full.den[1], 0.00513409, 1e-11);
        EXPECT_NEAR (full.den[2], 2.25634178e-6, 1e-14);
        EXPECT_NEAR (full.den[3], 2.49932276e-10, 1e-17);

        const auto half = DeluxeElectricMistressFeedbackFilter::prototype (0.5f); // t = 0.9: Rb = 9000
        // Checked as a ratio to 1, which makes the tolerance relative. The expected value is 9000
        // x 4.84e-16 x 100000 = 4.356e-7, or 0.9 of the coefficient at full feedback.
        EXPECT_NEAR (half.num[2] / (9000.0 * 4.84e-16 * 100000.0), 1.0, 1e-6);    // t in single precision
        EXPECT_NEAR (half.num[3] / (9000.0 * 2.2748e-23 * 470.0 * 100000.0), 1.0, 1e-6);
    }

    TEST (CircuitFilters, Flanger117RegenCoefficients)
    {
        struct Case
        {
            float x;
            double b1;
        };

        // The same taper as in the other models: 0.9 x 0.005 = 0.0045 at the middle position. At 0
        // the whole numerator vanishes and nothing is fed back.
        for (const auto c : { Case { 0.0f, 0.0 }, Case { 0.5f, 0.0045 }, Case { 1.0f, 0.005 } })
        {
            const auto p = Flanger117FilterRegen::prototype (c.x);
            EXPECT_EQ (p.num[0], 0.0);
            EXPECT_NEAR (p.num[1], c.b1, 1e-9) << c.x;
            EXPECT_EQ (p.den[0], 1.0);
            // The corner is 1 / (2 pi x 0.005 s) = 31.8 Hz. The control changes only the
            // numerator, so it scales the gain and leaves the corner where it is.
            EXPECT_NEAR (p.den[1], 0.005, 1e-12) << c.x; // a 31.8 Hz high-pass for every x
        }
    }

    //==============================================================================
    // The stated responses hold for the analog prototypes; the digital filters follow them
    // closely at low and mid frequencies and bend away near the top of the band.

    struct Figure
    {
        // The tolerance belongs to the analog gain alone; the digital comparison has its own fixed
        // one.
        double hz, decibels, tolerance;
    };

    // Filter has to offer static numerator and denominator arrays beside the digital interface. A
    // figure above digitalUpTo is checked on the analog prototype only, because the bilinear
    // transform squeezes the top of the band.
    template <typename Filter>
    void expectFigures (std::initializer_list<Figure> figures, double digitalUpTo = 5000.0)
    {
        Filter filter;
        filter.setSampleRate (48000.0f);
        filter.update();

        for (const auto f : figures)
        {
            const double analog = analogDecibels (Filter::numerator, Filter::denominator, f.hz);
            EXPECT_NEAR (analog, f.decibels, f.tolerance) << f.hz << " Hz";

            if (f.hz <= digitalUpTo)
            {
                // Compared with the computed analog gain, not with the rounded figure, so 0.05 dB
                // can hold even where the figure itself allows 0.6 dB.
                EXPECT_NEAR (responseAt (filter.getCoefficients(), f.hz, 48000.0).decibels(), analog, 0.05) << f.hz << " Hz";
            }
        }
    }

    TEST (CircuitFilters, ElectricMistressResponses)
    {
        expectFigures<ElectricMistresDryPreEmphasisFilter> ({ { 1.0, -34.0, 0.5 },
                                                              { 100.0, -1.0, 0.1 },
                                                              { 3000.0, 6.5, 0.3 },
                                                              { 5000.0, 6.5, 0.6 },
                                                              { 10000.0, 6.5, 0.3 },
                                                              { 20000.0, 4.0, 0.1 } });
        expectFigures<ElectricMistressDryDeEmphasisFilter> ({ { 1.0, -4.1, 0.05 }, { 20000.0, -11.9, 0.05 } });

        // Inverting: the pre-emphasis is negative at mid frequencies, the de-emphasis at DC.
        ElectricMistressDryDeEmphasisFilter deEmphasis;
        deEmphasis.setSampleRate (48000.0f);
        deEmphasis.update();
        // Reads the complex value because decibels drop the sign. At 0 Hz the response is real,
        // and a magnitude of 0.625 is -4.08 dB, in line with the -4.1 dB stated at 1 Hz.
        EXPECT_NEAR (responseAt (deEmphasis.getCoefficients(), 0.0, 48000.0).value.real(), -0.625, 1e-9);
    }

    TEST (CircuitFilters, ElectricMistressFeedbackResponses)
    {
        struct Case
        {
            float x;
            double at100, at1k, at10k;
        };

        // Feedback 0 is left out of the table: its response has another shape and is checked on
        // its own below.
        for (const auto c : { Case { 0.5f, -14.0, -2.0, -0.9 }, Case { 1.0f, -13.0, -1.0, 0.0 } })
        {
            const auto p = ElectricMistressFeedbackPreEmphasisFilter::prototype (c.x, 1.0f);
            EXPECT_NEAR (analogDecibels (p.num, p.den, 100.0), c.at100, 0.3) << c.x;
            EXPECT_NEAR (analogDecibels (p.num, p.den, 1000.0), c.at1k, 0.2) << c.x;
            EXPECT_NEAR (analogDecibels (p.num, p.den, 10000.0), c.at10k, 0.1) << c.x;
        }

        // At Feedback 0 the numerator is 1 + 0.002244 s: 0 dB at DC, falling to -50 dB at
        // 20 Hz and below -60 dB only from about 120 Hz up.
        const auto silent = ElectricMistressFeedbackPreEmphasisFilter::prototype (0.0f, 1.0f);
        EXPECT_NEAR (analogDecibels (silent.num, silent.den, 20.0), -49.9, 0.1);
        // The gain is closest to the limit at the first step, about -60.1 dB at 120 Hz, so
        // starting the sweep any lower would fail.
        for (double hz = 120.0; hz <= 20000.0; hz *= 1.1)
            EXPECT_LT (analogDecibels (silent.num, silent.den, hz), -60.0) << hz;
    }

    TEST (CircuitFilters, DeluxeResponses)
    {
        expectFigures<DeluxeElectricMistressPreEmphasis> ({ { 1.0, 0.7, 0.05 }, { 10000.0, 19.0, 0.2 }, { 20000.0, 19.0, 0.2 } });
        expectFigures<DeluxeElectricMistressInputFilter> ({ { 1.0, -0.1, 0.05 },
                                                            { 100.0, 2.5, 0.05 },
                                                            { 1000.0, 2.5, 0.05 },
                                                            { 10000.0, -0.2, 0.05 },
                                                            { 20000.0, -3.9, 0.1 } });
        expectFigures<DeluxeElectricMistressWetFilter> (
            { { 50.0, -2.1, 0.1 }, { 100.0, -1.0, 0.1 }, { 3000.0, 0.0, 0.05 }, { 10000.0, 0.0, 0.05 } });

        // Pre-emphasis then the 800 Hz tone low-pass: flat within 1.25 dB up to 5 kHz (the
        // bump peaks at 1.253 dB near 1.5 kHz), -3 dB at 10 kHz.
        const auto combined = [] (double hz) {
            const std::complex<double> s (0.0, 2.0 * M_PI * hz);
            // A one-pole low-pass written out directly. At 10 kHz it gives about -22 dB, which
            // with the +19 dB of the pre-emphasis makes the -3 dB expected below.
            const double lowpass = 20.0 * std::log10 (std::abs (1.0 / (1.0 + s / (2.0 * M_PI * 800.0))));
            return analogDecibels (DeluxeElectricMistressPreEmphasis::numerator, DeluxeElectricMistressPreEmphasis::denominator,
                                   hz)
                + lowpass;
        };

        // Steps of 5 % are fine enough for such a broad bump, and the limit leaves less than 0.01
        // dB above its peak.
        for (double hz = 20.0; hz <= 5000.0; hz *= 1.05)
            EXPECT_LE (std::fabs (combined (hz)), 1.26) << hz;
        EXPECT_NEAR (combined (10000.0), -3.0, 0.1);
    }

    TEST (CircuitFilters, DeluxeFeedbackResponses)
    {
        // The stated -13.7 dB (Feedback 1) and -14.6 dB (0.5) are the gains at 1 kHz; the
        // band-pass actually peaks near 700 Hz, about half a dB higher.
        for (const auto& [x, at1k] : { std::pair { 1.0f, -13.7 }, std::pair { 0.5f, -14.6 } })
        {
            const auto p = DeluxeElectricMistressFeedbackFilter::prototype (x);
            EXPECT_NEAR (analogDecibels (p.num, p.den, 1000.0), at1k, 0.1) << x;
            // One offset serves both settings: -13.17 dB at Feedback 1 and -14.07 dB at 0.5.
            EXPECT_NEAR (analogDecibels (p.num, p.den, 700.0), at1k + 0.53, 0.1) << x;
        }

        // Loop gain 2 x feedback filter x pre-emphasis stays below unity: at most about
        // -0.6 dB near 7 kHz at Feedback 1, -1.6 dB at 0.5.
        for (const auto& [x, maximum] : { std::pair { 1.0f, -0.6 }, std::pair { 0.5f, -1.6 } })
        {
            const auto p = DeluxeElectricMistressFeedbackFilter::prototype (x);
            double highest = -1e9;

            // Searches the peak in 1 % steps, adding the three gains in decibels; the factor 2
            // counts as 6.02 dB. A loop gain below 0 dB at every frequency means that the feedback
            // dies away whatever its phase.
            for (double hz = 20.0; hz < 20000.0; hz *= 1.01)
                highest = std::max (highest,
                                    20.0 * std::log10 (2.0) + analogDecibels (p.num, p.den, hz)
                                        + analogDecibels (DeluxeElectricMistressPreEmphasis::numerator,
                                                          DeluxeElectricMistressPreEmphasis::denominator, hz));

            EXPECT_NEAR (highest, maximum, 0.05) << x;
            EXPECT_LT (highest, 0.0);
        }
    }

    TEST (CircuitFilters, Flanger117Responses)
    {
        expectFigures<Flanger117PreEmphasis> ({ { 10000.0, 20.0, 0.1 } });
        // 0.667 is -3.52 dB, the level of the pass band. At the corner, 15915.5 Hz, a one-pole
        // filter is a further 3.01 dB down.
        expectFigures<Flanger117AntiAliasing> ({ { 100.0, -3.52, 0.01 }, { 15915.5, -3.52 - 3.01, 0.02 } });
        expectFigures<Flanger117Reconstruction> ({ { 100.0, -1.1, 0.05 },
                                                   { 1000.0, 0.0, 0.05 },
                                                   { 3000.0, 0.0, 0.05 },
                                                   { 10000.0, -1.2, 0.05 },
                                                   { 20000.0, -21.0, 0.1 } });

        // Pre-emphasis then de-emphasis: a flat -0.667 (-3.5 dB, inverting) above about 50 Hz,
        // in the analog prototypes and, at 48 kHz, in the digital filters up to 10 kHz.
        Flanger117PreEmphasis pre;
        Flanger117DeEmphasis de;
        pre.setSampleRate (48000.0f);
        de.setSampleRate (48000.0f);
        pre.update();
        de.update();

        for (double hz = 60.0; hz <= 20000.0; hz *= 1.1)
        {
            // Gains of filters in series add in decibels, as their responses multiply.
            const double analog = analogDecibels (Flanger117PreEmphasis::numerator, Flanger117PreEmphasis::denominator, hz)
                + analogDecibels (Flanger117DeEmphasis::numerator, Flanger117DeEmphasis::denominator, hz);
            EXPECT_NEAR (analog, 20.0 * std::log10 (0.667), 0.1) << hz;

            if (hz <= 10000.0)
            {
                // The complex responses are multiplied, not their decibels added, so that the sign
                // survives for the polarity check.
                const auto digital =
                    responseAt (pre.getCoefficients(), hz, 48000.0) * responseAt (de.getCoefficients(), hz, 48000.0);
                EXPECT_NEAR (digital.decibels(), analog, 0.05) << hz;
                EXPECT_LT (digital.value.real(), 0.0) << hz; // inverting
            }
        }
    }
}
