#include "OfflineRender.h"

#include "plugin/WendrelQT2090AudioProcessor.h"

namespace
{
    // A transport that plays at a fixed tempo.
    struct FixedTempoPlayHead final : juce::AudioPlayHead
    {
        double bpm = 120.0;
        juce::int64 position = 0;

        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (bpm);
            info.setIsPlaying (true);
            info.setTimeInSamples (position);
            return info;
        }
    };
}

RenderResult renderThroughProcessor (const juce::AudioBuffer<float>& input, double sampleRate, const RenderSettings& settings,
                                     const std::function<void (double)>& progress)
{
    WendrelQT2090AudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input.getNumChannels() == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    processor.setBusesLayout (layout);
    processor.setNonRealtime (true);

    if (settings.preset != nullptr)
        processor.loadPatchXml (std::make_unique<juce::XmlElement> (*settings.preset), true);

    for (int i = 0; i < numHostParameters; ++i)
        if (const auto& value = settings.parameters[(size_t) i])
            processor.setParameter (i, *value);

    FixedTempoPlayHead playHead;
    playHead.bpm = settings.tempo;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (sampleRate, settings.blockSize);

    const int inputLength = input.getNumSamples();
    const int total = inputLength + (int) std::lround (settings.tailSeconds * sampleRate);

    RenderResult result;
    result.audio.setSize (2, total);
    result.audio.clear();

    for (int ch = 0; ch < std::min (2, input.getNumChannels()); ++ch)
        result.audio.copyFrom (ch, 0, input, ch, 0, inputLength);

    juce::MidiBuffer midi;

    for (int start = 0; start < total; start += settings.blockSize)
    {
        const int length = std::min (settings.blockSize, total - start);
        juce::AudioBuffer<float> block (result.audio.getArrayOfWritePointers(), 2, start, length);
        playHead.position = start;
        processor.processBlock (block, midi);

        if (progress)
            progress ((double) (start + length) / (double) total);
    }

    processor.releaseResources();
    processor.setPlayHead (nullptr);

    for (int i = 0; i < numHostParameters; ++i)
        result.settings.add (processor.getParameterName (i) + ": " + processor.getParameterText (i));

    result.presetDocument = processor.createPatchXml (true);

    return result;
}
