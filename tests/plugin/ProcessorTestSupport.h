/*
 * Shared helpers for tests that run the processor as a host would. A test picks a layout, attaches
 * a play head if tempo or song position matter, prepares the processor and feeds it repeatable
 * noise block by block. A single model can be brought to matching settings, and the two outputs
 * are then compared by their largest difference.
 */
#pragma once

#include "plugin/WendrelQT2090AudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

// A host's play head that reports a tempo, or nothing, and a song position (quarter notes)
// with its transport playing or standing.
struct TestPlayHead final : juce::AudioPlayHead
{
    // An empty optional leaves the field out of the reported position, which is how a host without
    // that information looks to the processor.
    std::optional<double> bpm;
    std::optional<double> quarterNotes;
    bool playing = false;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        if (bpm)
            info.setBpm (*bpm);
        if (quarterNotes)
            info.setPpqPosition (*quarterNotes);
        info.setIsPlaying (playing);
        return info;
    }
};

// One channel means mono, any other count stereo. Returns false if the processor refuses the
// layout; callers set it before prepareToPlay.
inline bool setLayout (WendrelQT2090AudioProcessor& p, int inputs, int outputs)
{
    const auto set = [] (int channels) {
        return channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    };
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set (inputs));
    layout.outputBuses.add (set (outputs));
    return p.setBusesLayout (layout);
}

// The seed fixes the sequence, so equal arguments give equal buffers within a build. Channels are
// filled one after the other from the same generator and therefore differ.
inline juce::AudioBuffer<float> noiseBuffer (int channels, int samples, unsigned seed = 5, float amplitude = 0.5f)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> d (-amplitude, amplitude);
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, d (random));
    return buffer;
}

// Runs a long buffer through the processor in blocks of the given size, in place.
inline void processInBlocks (WendrelQT2090AudioProcessor& p, juce::AudioBuffer<float>& buffer, int blockSize, int from = 0,
                             int to = -1)
{
    juce::MidiBuffer midi;
    // A negative end stands for the whole buffer.
    const int end = to < 0 ? buffer.getNumSamples() : to;

    for (int start = from; start < end; start += blockSize)
    {
        // A view into the buffer, shortened at the end: 1000 samples in blocks of 512 give 512 and
        // 488.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        std::min (blockSize, end - start));
        p.processBlock (block, midi);
    }
}

// Brings a stand-alone model to the state the processor gives it in prepareToPlay, from the
// processor's current parameter values (the processor-to-model index map of the audio path).
inline void prepareLikeProcessor (FxBase& model, int modelIndex, WendrelQT2090AudioProcessor& p, float sampleRate,
                                  std::optional<float> tempo = {})
{
    // Model 1 takes these two in swapped places: processor parameter 5 goes to its parameter 5,
    // but to parameter 4 of the other models.
    const int delayIndex = modelIndex == 1 ? 5 : 4, feedbackIndex = modelIndex == 1 ? 4 : 5;
    const std::pair<int, int> map[] = {
        { 2, 1 }, { 3, 2 }, { 4, 3 }, { 5, delayIndex }, { 6, feedbackIndex }, { 7, 6 }, { 8, 7 }
    };

    model.setSampleRate (sampleRate);
    model.setMaxBlockSize (16384);
    model.reset();
    model.setParameter (0, 1.0f);
    if (tempo)
        model.setTempo (*tempo);
    for (const auto& [processorIndex, modelParameter] : map)
        model.setParameter (modelParameter, p.getParameter (processorIndex));
    // Switches are passed as exactly 0 or 1, any value above 0 being on, while the mapped values
    // above go through unchanged.
    model.setParameter (8, p.getParameter (9) > 0.0f ? 1.0f : 0.0f);
    model.setParameter (9, p.getParameter (10) > 0.0f ? 1.0f : 0.0f);
    model.start();
}

// Compares samples from up to but not including to, which must lie within both buffers. An empty
// range gives 0.
inline float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel, int from,
                               int to)
{
    float worst = 0.0f;
    for (int i = from; i < to; ++i)
        worst = std::max (worst, std::fabs (a.getSample (channel, i) - b.getSample (channel, i)));
    return worst;
}
