/*
 * Draws a spectrogram and writes it as a PNG, alone or beside its WAV file. analyse makes one FFT
 * frame for each pixel column, spread evenly over the audio; drawSpectrogram gives each row a
 * frequency on a log scale, interpolates between the two nearest bins and colours the level, then
 * adds the axes and the colour scale. Plot, ticks and labels are all placed from the same layout
 * constants and dB range, so they stay aligned when those change.
 */
#include "tools/render/Spectrogram.h"

#include "tools/render/AudioFiles.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
    // 2048 samples per frame give 1025 bins from 0 Hz to half the sample rate, about 21.5 Hz apart
    // at 44100 Hz.
    constexpr int fftOrder = 11;
    constexpr int fftSize = 1 << fftOrder;
    constexpr int plotWidth = 900, plotHeight = 360;
    // Margins for the frequency labels, title, dB scale and time axis. With the plot they make an
    // image of 1080 by 450 pixels.
    constexpr int left = 70, top = 40, right = 110, bottom = 50;
    constexpr float minDb = -100.0f, maxDb = 0.0f;

    // Only the proportions matter, as colours are looked up by position: 0 is minDb and 1 is
    // maxDb, so the stop at 0.5 is the colour of -50 dB.
    juce::ColourGradient levelColours()
    {
        juce::ColourGradient g (juce::Colour (0xff000004), 0.0f, 0.0f, juce::Colour (0xfffcffa4), 1.0f, 0.0f, false);
        g.addColour (0.25, juce::Colour (0xff3b0f70));
        g.addColour (0.5, juce::Colour (0xff8c2981));
        g.addColour (0.7, juce::Colour (0xffde4968));
        g.addColour (0.85, juce::Colour (0xfffe9f6d));
        return g;
    }

    // Level in dB of each FFT bin, one row per analysis frame.
    std::vector<std::vector<float>> analyse (const juce::AudioBuffer<float>& audio, int frames)
    {
        const int length = audio.getNumSamples();
        juce::dsp::FFT fft (fftOrder);
        juce::dsp::WindowingFunction<float> window ((size_t) fftSize, juce::dsp::WindowingFunction<float>::hann, false);
        // Twice the frame length, because the transform works in place and needs the extra room.
        std::vector<float> work ((size_t) fftSize * 2);
        std::vector<std::vector<float>> levels ((size_t) frames);
        // The Hann window sums to about fftSize / 2 = 1024 and a real sine puts half its amplitude
        // in the positive bin, so it reads about 512; times 2 / 1024 that is 1, or 0 dB.
        const float scale = 2.0f / (fftSize * 0.5f); // a full-scale sine reads 0 dB

        for (int f = 0; f < frames; ++f)
        {
            // The first frame is centred on the first sample and the last on the final one. A
            // single frame is handled apart to avoid dividing by zero.
            const int centre = frames > 1 ? (int) ((double) f / (frames - 1) * (length - 1)) : 0;
            // The previous transform left its result here, and samples beyond either end of the
            // audio are skipped below, so they must already be zero.
            std::fill (work.begin(), work.end(), 0.0f);

            for (int i = 0; i < fftSize; ++i)
            {
                const int s = centre - fftSize / 2 + i;
                if (s < 0 || s >= length)
                    continue;

                // Channels are averaged into one, so content in opposite phase on the two sides
                // cancels and does not show.
                float sum = 0.0f;
                for (int ch = 0; ch < audio.getNumChannels(); ++ch)
                    sum += audio.getSample (ch, s);
                work[(size_t) i] = sum / (float) audio.getNumChannels();
            }

            window.multiplyWithWindowingTable (work.data(), (size_t) fftSize);
            fft.performFrequencyOnlyForwardTransform (work.data());

            auto& row = levels[(size_t) f];
            row.resize (fftSize / 2 + 1);
            for (size_t bin = 0; bin < row.size(); ++bin)
                row[bin] = juce::Decibels::gainToDecibels (work[bin] * scale, minDb);
        }

        return levels;
    }

    juce::String frequencyLabel (double hz)
    {
        return hz >= 1000.0 ? juce::String (hz / 1000.0, hz < 10000.0 && std::fmod (hz, 1000.0) != 0.0 ? 1 : 0) + "k"
                            : juce::String ((int) hz);
    }
}

juce::Image drawSpectrogram (const juce::AudioBuffer<float>& audio, double sampleRate, const juce::String& title)
{
    juce::Image image (juce::Image::RGB, left + plotWidth + right, top + plotHeight + bottom, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff101018));

    const auto levels = analyse (audio, plotWidth);
    const auto colours = levelColours();
    const double nyquist = sampleRate / 2.0, lowest = 20.0;
    const double binHz = sampleRate / fftSize;

    // Frequency up on a log axis: row y shows lowest * (nyquist / lowest)^(1 - y / height).
    const auto frequencyAtRow = [&] (int y) { return lowest * std::pow (nyquist / lowest, 1.0 - (double) y / (plotHeight - 1)); };
    // The inverse of frequencyAtRow, so ticks land on the rows they name: at 44100 Hz, 1000 Hz
    // falls on row 159 of 0 to 359.
    const auto rowOfFrequency = [&] (double hz) {
        return (int) std::lround ((1.0 - std::log (hz / lowest) / std::log (nyquist / lowest)) * (plotHeight - 1));
    };

    for (int x = 0; x < plotWidth; ++x)
    {
        const auto& row = levels[(size_t) x];

        for (int y = 0; y < plotHeight; ++y)
        {
            const double bin = frequencyAtRow (y) / binHz;
            // The top row is at bin 1024, the last one. Holding i to 1023 makes frac about 1 and
            // keeps row[i + 1] inside the row.
            const auto i = (size_t) std::min ((double) row.size() - 2, std::floor (bin));
            const float frac = (float) (bin - (double) i);
            const float db = row[i] + frac * (row[i + 1] - row[i]);
            image.setPixelAt (left + x, top + y,
                              colours.getColourAtPosition (juce::jlimit (0.0, 1.0, (double) ((db - minDb) / (maxDb - minDb)))));
        }
    }

    g.setColour (juce::Colours::white);
    g.setFont (16.0f);
    g.drawText (title, left, 8, plotWidth, 24, juce::Justification::centredLeft);
    g.setFont (12.0f);

    // Frequency axis.
    for (double hz : { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
    {
        // The list rises, so the first frequency above Nyquist ends the axis.
        if (hz > nyquist)
            break;

        const int y = top + rowOfFrequency (hz);
        g.drawHorizontalLine (y, (float) left - 5.0f, (float) left);
        g.drawText (frequencyLabel (hz), 0, y - 8, left - 8, 16, juce::Justification::centredRight);
    }

    // The text box is centred on the pivot at x = 14, so the quarter turn leaves it centred beside
    // the plot. Restoring the state keeps the later text upright.
    g.saveState();
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 14.0f, (float) (top + plotHeight / 2)));
    g.drawText ("frequency (Hz)", -86, top + plotHeight / 2 - 10, 200, 20, juce::Justification::centred);
    g.restoreState();

    // Time axis: a tick every second, or a finer step for short audio.
    const double seconds = audio.getNumSamples() / sampleRate;
    const double step = seconds > 20.0 ? 5.0 : (seconds > 4.0 ? 1.0 : 0.25);

    // The small allowance keeps a tick that falls exactly on the end from being lost to rounding.
    for (double t = 0.0; t <= seconds + 1e-9; t += step)
    {
        // The lower limit on seconds avoids 0 / 0 for empty audio, which still gets its tick at 0.
        const int x = left + (int) std::lround (t / std::max (seconds, 1e-9) * (plotWidth - 1));
        g.drawVerticalLine (x, (float) (top + plotHeight), (float) (top + plotHeight + 5));
        g.drawText (juce::String (t, step < 1.0 ? 2 : 0), x - 30, top + plotHeight + 6, 60, 16, juce::Justification::centred);
    }

    g.drawText ("time (s)", left, top + plotHeight + 26, plotWidth, 18, juce::Justification::centred);
    g.drawRect (left - 1, top - 1, plotWidth + 2, plotHeight + 2);

    // Colour scale.
    const int barX = left + plotWidth + 20, barWidth = 16;
    for (int y = 0; y < plotHeight; ++y)
    {
        g.setColour (colours.getColourAtPosition (1.0 - (double) y / (plotHeight - 1)));
        g.drawHorizontalLine (top + y, (float) barX, (float) (barX + barWidth));
    }

    g.setColour (juce::Colours::white);
    // Uses the same linear scale as the colours: -20 dB sits at row 72, a fifth of the way down.
    for (float db = maxDb; db >= minDb; db -= 20.0f)
    {
        const int y = top + (int) std::lround ((maxDb - db) / (maxDb - minDb) * (plotHeight - 1));
        g.drawText (juce::String ((int) db) + " dB", barX + barWidth + 4, y - 8, 60, 16, juce::Justification::centredLeft);
    }

    return image;
}

juce::String writePng (const juce::Image& image, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory())
        return "cannot create the folder " + file.getParentDirectory().getFullPathName();

    // A FileOutputStream opens an existing file at its end, so without this the new picture would
    // be appended to the old one.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
        return "cannot write " + file.getFullPathName();

    return {};
}

// Both files share the stem. The WAV goes first, and if it fails no picture is drawn.
juce::String writeWavAndSpectrogram (const juce::File& folder, const juce::String& stem, const juce::AudioBuffer<float>& audio,
                                     double sampleRate, int bitDepth, const juce::String& title)
{
    if (const auto error = writeWavFile (folder.getChildFile (stem + ".wav"), audio, sampleRate, bitDepth); error.isNotEmpty())
        return error;

    return writePng (drawSpectrogram (audio, sampleRate, title), folder.getChildFile (stem + ".png"));
}
