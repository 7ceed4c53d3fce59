/*
 * Synthesises a fixed test signal of 6.75 seconds: a sawtooth chord, a quarter second of silence,
 * then a noise swell. The chord is summed harmonic by harmonic for each side, and the noise uses a
 * fixed seed.
 */
#include "tools/render/DemoSignal.h"

#include <random>

juce::AudioBuffer<float> makeDemoSignal (double sampleRate)
{
    const double chordSeconds = 3.5, gapSeconds = 0.25, noiseSeconds = 3.0;
    const int chordLength = (int) (chordSeconds * sampleRate);
    const int noiseStart = (int) ((chordSeconds + gapSeconds) * sampleRate);
    const int total = noiseStart + (int) (noiseSeconds * sampleRate);

    juce::AudioBuffer<float> audio (2, total);
    audio.clear();

    // Band-limited sawtooth voices (A2, E3, A3, C#4, E4), slightly detuned between the sides.
    const double notes[] = { 110.0, 164.81, 220.0, 277.18, 329.63 };

    for (int ch = 0; ch < 2; ++ch)
    {
        auto* out = audio.getWritePointer (ch);
        const double detune = ch == 0 ? 0.999 : 1.001;

        for (double note : notes)
        {
            const double f0 = note * detune;

            // Stopping below 0.45 of the sample rate prevents aliasing: at 44.1 kHz the left A2,
            // 109.89 Hz, gets 180 harmonics.
            for (int harmonic = 1; f0 * harmonic < sampleRate * 0.45; ++harmonic)
            {
                const double step = juce::MathConstants<double>::twoPi * f0 * harmonic / sampleRate;
                const double amplitude = 0.12 / harmonic;

                for (int i = 0; i < chordLength; ++i)
                    out[i] += (float) (amplitude * std::sin (step * i));
            }
        }

        for (int i = 0; i < chordLength; ++i) // soft attack and release
        {
            const double t = i / sampleRate;
            // The gain climbs over the first 50 ms and falls from 3.2 s to zero at 3.5 s, so
            // neither edge clicks.
            out[i] *= (float) (std::min (1.0, t / 0.05) * std::min (1.0, (chordSeconds - t) / 0.3));
        }
    }

    std::mt19937 random (2090);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    for (int i = noiseStart; i < total; ++i) // rises and falls
    {
        const double t = (i - noiseStart) / sampleRate;
        // Half a sine period: zero at both ends and 0.35 at the middle, 1.5 s in.
        const float envelope = (float) (0.35 * std::sin (juce::MathConstants<double>::pi * t / noiseSeconds));
        // Separate draws give the two sides independent noise.
        audio.setSample (0, i, envelope * noise (random));
        audio.setSample (1, i, envelope * noise (random));
    }

    return audio;
}
