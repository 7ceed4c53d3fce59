/*
 * Plays the whole input through an engine of its own and returns the processed audio with the
 * settings behind it. The bank joins the steps: preset values go in first, single parameters over
 * them, both before the engine is prepared, and the settings text and preset document are read
 * back from it after the last block. The engine works in place on the result buffer, which already
 * holds the input followed by silence.
 */
#include "tools/render/OfflineRender.h"

#include "plugin/AudioEngine.h"
#include "plugin/PatchDocuments.h"
#include "plugin/ProgramBank.h"

RenderResult renderThroughProcessor (const juce::AudioBuffer<float>& input, double sampleRate, const RenderSettings& settings,
                                     const std::function<void (double)>& progress)
{
    ProgramBank bank;
    PatchDocuments documents { bank };
    AudioEngine engine { bank };

    if (settings.preset != nullptr)
        documents.readPresetFile (settings.preset.get(), [&bank] (int index, float value) { bank.setValue (index, value); });

    for (int i = 0; i < numHostParameters; ++i)
        if (const auto& value = settings.parameters[(size_t) i])
            bank.setValue (i, *value);

    engine.prepare (sampleRate, settings.blockSize, settings.tempo);

    const int inputLength = input.getNumSamples();
    const int total = inputLength + (int) std::lround (settings.tailSeconds * sampleRate);

    RenderResult result;
    result.audio.setSize (2, total);
    result.audio.clear();

    // A mono input feeds both sides of the stereo output, as in a host.
    for (int ch = 0; ch < 2; ++ch)
        result.audio.copyFrom (ch, 0, input, std::min (ch, input.getNumChannels() - 1), 0, inputLength);

    float* left = result.audio.getWritePointer (0);
    float* right = result.audio.getWritePointer (1);

    for (int start = 0; start < total; start += settings.blockSize)
    {
        // The last block is cut to fit: a total of 1300 samples with blocks of 512 runs as 512,
        // 512 and 276.
        const int length = std::min (settings.blockSize, total - start);
        HostTransport transport { settings.tempo, std::nullopt };
        // Worked out from the sample index, not summed per block, so rounding errors do not build
        // up. At 120 BPM and 48000 Hz, sample 24000 lies one quarter note after startBeats.
        if (settings.startBeats)
            transport.playingPosition = *settings.startBeats + (double) start * settings.tempo / 60.0 / sampleRate;

        engine.process (left + start, right + start, length, true, transport);

        if (progress)
            progress ((double) (start + length) / (double) total);
    }

    engine.release();

    for (int i = 0; i < numHostParameters; ++i)
        result.settings.add (juce::String (parameterTable[(size_t) i].identifier) + ": "
                             + parameterValueText (i, bank.getLiveValue (i)));

    result.presetDocument = documents.createPatchXml (true);

    return result;
}
