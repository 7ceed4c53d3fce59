/*
 * Synthesises the musical input for the gallery and a click track for the synced demonstration.
 * Plucked strings, drums and a pad are each built in a cleared stereo buffer by adding voices,
 * then scaled to the same peak; makeGallerySignal joins the three with short silences. Each
 * function that draws noise seeds its own generator with a constant, so a given sample rate
 * produces the same signal on every run, provided the voices are still added in the same order.
 */
#include "tools/render/MusicalSignals.h"

#include <cmath>
#include <random>
#include <vector>

namespace
{
    constexpr double twoPi = juce::MathConstants<double>::twoPi;

    // Scales the buffer so that its largest sample is 0.5 (-6 dBFS).
    void normalise (juce::AudioBuffer<float>& audio)
    {
        // The peak is taken over both channels together, so one gain serves both and their balance
        // is kept. A peak of 0.8 gives a gain of 0.625.
        const float peak = audio.getMagnitude (0, audio.getNumSamples());
        // A silent buffer stays as it is, since its peak of zero would be a division by zero.
        if (peak > 0.0f)
            audio.applyGain (0.5f / peak);
    }

    // One plucked string: a noise burst circulating through a delay line with an averaging
    // low-pass, which loses the high partials first as a real string does.
    void addPluck (float* out, int length, double sampleRate, double frequency, int start, float gain, std::mt19937& random)
    {
        // The delay line's length sets the pitch, rounded to whole samples: 164.81 Hz at 44.1 kHz
        // is 267.58, so 268. The minimum of 2 keeps the line from being empty at very high
        // frequencies.
        const int period = std::max (2, (int) std::lround (sampleRate / frequency));
        std::vector<float> line ((size_t) period);
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        for (auto& sample : line)
            sample = noise (random);

        float previous = 0.0f;
        for (int i = start, position = 0; i < length; ++i, position = (position + 1) % period)
        {
            const float current = line[(size_t) position];
            // Averaging two neighbouring samples weakens fast changes most. The two factors add up
            // to 0.996, just under one, so even the lowest partials die away instead of
            // circulating for ever.
            line[(size_t) position] = 0.498f * (current + previous);
            previous = current;
            out[i] += gain * current;
        }
    }

    void appendWithGap (juce::AudioBuffer<float>& target, int& position, const juce::AudioBuffer<float>& part, int gap)
    {
        // Copies over the target instead of adding, so the target must have room for the whole
        // part, and the part at least as many channels as the target.
        for (int ch = 0; ch < target.getNumChannels(); ++ch)
            target.copyFrom (ch, position, part, ch, 0, part.getNumSamples());
        // The gap is only skipped, never written, and is silent because the caller cleared the
        // target first.
        position += part.getNumSamples() + gap;
    }
}

juce::AudioBuffer<float> makePluckSignal (double sampleRate)
{
    const int length = (int) (3.0 * sampleRate);
    juce::AudioBuffer<float> audio (2, length);
    audio.clear();

    // E2 B2 E3 G#3 B3 E4, strummed down and then up, each string 12 ms after the last.
    const double strings[] = { 82.41, 123.47, 164.81, 207.65, 246.94, 329.63 };
    std::mt19937 random (2090);

    for (int ch = 0; ch < 2; ++ch)
    {
        auto* out = audio.getWritePointer (ch);
        for (int strum = 0; strum < 2; ++strum)
        {
            // The second strum begins 1.5 s in, while the strings of the first still ring beneath
            // it.
            const int strumStart = (int) (strum * 1.5 * sampleRate);
            for (int s = 0; s < 6; ++s)
            {
                // The up-strum reverses the delays: the highest string, s = 5, gets order 0 and
                // starts at once, and the lowest follows 60 ms later.
                const int order = strum == 0 ? s : 5 - s;
                const int start = strumStart + (int) (order * 0.012 * sampleRate);
                addPluck (out, length, sampleRate, strings[s] * (ch == 0 ? 0.9995 : 1.0005), start, 0.3f, random);
            }
        }
    }

    normalise (audio);
    return audio;
}

juce::AudioBuffer<float> makeDrumSignal (double sampleRate)
{
    const double beat = 0.5; // 120 beats per minute
    // Eight beats of half a second make two bars of 4/4, four seconds in all.
    const int length = (int) (8 * beat * sampleRate);
    juce::AudioBuffer<float> audio (2, length);
    audio.clear();

    std::mt19937 random (117);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    // Mixes one hit into both channels alike. The voice is called once per sample in rising time,
    // which matters because the snare and the hat draw from the shared generator; changing the
    // order of the hits changes their noise.
    auto add = [&] (double startBeat, double seconds, auto&& voice) {
        const int start = (int) (startBeat * beat * sampleRate);
        // Cuts a hit short at the end of the buffer instead of writing past it.
        const int end = std::min (length, start + (int) (seconds * sampleRate));
        for (int i = start; i < end; ++i)
        {
            const double t = (i - start) / sampleRate;
            const float sample = voice (t);
            audio.addSample (0, i, sample);
            audio.addSample (1, i, sample);
        }
    };

    const auto kick = [] (double t) {
        // The phase is the integral of a falling frequency, 45 + 110 * exp(-30 t) Hz, so the drum
        // drops smoothly from 155 Hz towards 45 Hz.
        const double phase = twoPi * (45.0 * t + (110.0 / 30.0) * (1.0 - std::exp (-30.0 * t)));
        return (float) (std::sin (phase) * std::exp (-7.0 * t));
    };
    const auto snare = [&] (double t) {
        // Noise for the rattle and a 190 Hz tone for the body share one decay, down to about 0.5 %
        // when the hit ends at 0.3 s.
        return (float) ((0.6 * noise (random) + 0.4 * std::sin (twoPi * 190.0 * t)) * std::exp (-18.0 * t) * 0.8);
    };
    // Lives outside the lambda because the difference needs the previous noise sample from one
    // call to the next.
    float highPassState = 0.0f;
    const auto hat = [&] (double t) {
        const float white = noise (random);
        const float high = white - highPassState; // a first difference keeps the top of the noise
        highPassState = white;
        return (float) (high * std::exp (-60.0 * t) * 0.25);
    };

    for (int bar = 0; bar < 2; ++bar)
    {
        // Bar offset in beats: the off-beat kick at 1.5 falls on beat 5.5 in the second bar, 2.75
        // s in.
        const double first = bar * 4.0;
        for (double kickBeat : { 0.0, 1.5, 2.0 })
            add (first + kickBeat, 0.45, kick);
        for (double snareBeat : { 1.0, 3.0 })
            add (first + snareBeat, 0.3, snare);
        for (int eighth = 0; eighth < 8; ++eighth)
            add (first + eighth * 0.5, 0.08, hat);
    }

    normalise (audio);
    return audio;
}

juce::AudioBuffer<float> makePadSignal (double sampleRate)
{
    const double seconds = 4.0;
    const int length = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> audio (2, length);
    audio.clear();

    // A2 C4 E4 G4 B4: an A minor ninth, two detuned band-limited sawtooth voices per note.
    const double notes[] = { 110.0, 261.63, 329.63, 392.0, 493.88 };
    // Coefficient of a one-pole low-pass at 1800 Hz, about 0.226 at 44.1 kHz: the share of the
    // remaining distance that the state covers with each sample.
    const double lowPass = 1.0 - std::exp (-twoPi * 1800.0 / sampleRate);

    for (int ch = 0; ch < 2; ++ch)
    {
        auto* out = audio.getWritePointer (ch);
        for (double note : notes)
            for (double detune : { 0.997, 1.003 })
            {
                const double f0 = note * (ch == 0 ? detune : 2.0 - detune);
                // At 44.1 kHz the 8 kHz limit is the lower one; at low sample rates the other
                // takes over and prevents aliasing.
                for (int harmonic = 1; f0 * harmonic < std::min (8000.0, sampleRate * 0.45); ++harmonic)
                {
                    const double step = twoPi * f0 * harmonic / sampleRate;
                    const double amplitude = 0.05 / harmonic;
                    for (int i = 0; i < length; ++i)
                        out[i] += (float) (amplitude * std::sin (step * i));
                }
            }

        // Starts afresh for each channel, so the right side does not begin with the left side's
        // last value.
        double state = 0.0;
        for (int i = 0; i < length; ++i) // low-pass, one-second swell, half-second release
        {
            state += lowPass * (out[i] - state);
            const double t = i / sampleRate;
            // The envelope scales the output but not the filter state. It is at half gain at 0.5
            // s, full from 1 s to 3.5 s, and back at half by 3.75 s.
            out[i] = (float) (state * std::min (1.0, t / 1.0) * std::min (1.0, (seconds - t) / 0.5));
        }
    }

    normalise (audio);
    return audio;
}

juce::AudioBuffer<float> makeGallerySignal (double sampleRate)
{
    const auto pluck = makePluckSignal (sampleRate), drums = makeDrumSignal (sampleRate), pad = makePadSignal (sampleRate);
    const int gap = (int) (0.25 * sampleRate);
    // Three parts need only two gaps between them; at 44.1 kHz this comes to 507150 samples, or
    // 11.5 s. The last append still moves position past the end, but nothing is copied after it.
    juce::AudioBuffer<float> audio (2, pluck.getNumSamples() + drums.getNumSamples() + pad.getNumSamples() + 2 * gap);
    audio.clear();

    int position = 0;
    appendWithGap (audio, position, pluck, gap);
    appendWithGap (audio, position, drums, gap);
    appendWithGap (audio, position, pad, gap);
    return audio;
}

juce::AudioBuffer<float> makeClickTrack (double sampleRate, int beats, double bpm)
{
    // Rounded to whole samples: 22050 at 120 beats per minute and 44.1 kHz. A tempo that does not
    // divide evenly, such as 130, gets 20354 instead of 20353.8.
    const int beatLength = (int) std::lround (sampleRate * 60.0 / bpm);
    // Not cleared, because the loop below sets every sample of both channels.
    juce::AudioBuffer<float> audio (2, beats * beatLength);
    std::mt19937 random (2090);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        // A quiet bed of noise, where the comb's notches show, and a click on every beat: a
        // short burst, louder and higher on the first beat of each bar.
        const int beat = i / beatLength, sinceBeat = i % beatLength;
        // Beats count from zero, so 0, 4, 8 and 12 open the bars.
        const bool barStart = beat % 4 == 0;
        // Decays with a time constant of 4 ms. The sine starts at zero on the beat, so the click
        // sets in without a jump.
        const double decay = std::exp (-(double) sinceBeat / (0.004 * sampleRate));
        const double click =
            (barStart ? 1.0 : 0.5) * decay * std::sin (twoPi * (barStart ? 2000.0 : 1000.0) * sinceBeat / sampleRate);

        // The noise is drawn anew for each channel, while the click is the same in both.
        for (int ch = 0; ch < 2; ++ch)
            audio.setSample (ch, i, 0.05f * noise (random) + (float) click);
    }

    normalise (audio);
    return audio;
}
