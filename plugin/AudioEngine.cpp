#include "plugin/AudioEngine.h"

#include "dsp/RateBand.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace
{
    bool isValidModel (int modelIndex) noexcept { return modelIndex >= 0 && modelIndex < AudioEngine::numModels; }

    // Where processor parameters 2..8 sit in each model; Flanger117 (model 1) has Delay and
    // Feedback exchanged.
    int modelParameterIndex (int processorIndex, int modelIndex) noexcept
    {
        switch (processorIndex)
        {
            case ParameterIndex::rate: return 1;
            case ParameterIndex::rateSync: return 2;
            case ParameterIndex::depth: return 3;
            case ParameterIndex::delay: return modelIndex == 1 ? 5 : 4;
            case ParameterIndex::feedback: return modelIndex == 1 ? 4 : 5;
            case ParameterIndex::mix: return 6;
            case ParameterIndex::level: return 7;
            default: return -1;
        }
    }

    constexpr int modelStereoIndex = 8, modelSyncIndex = 9;

    // Copies the input into the dry array; a non-finite input sample becomes silence in both,
    // so that it never reaches a model's feedback loop or filter memory.
    void keepDrySignal (float* samples, float* dry, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = std::isfinite (samples[i]) ? samples[i] : 0.0f;
            samples[i] = x;
            dry[i] = x;
        }
    }
}

FxBase& AudioEngine::getModel (int modelIndex) { return *models[(size_t) juce::jlimit (0, numModels - 1, modelIndex)]; }

void AudioEngine::prepare (double sampleRate, int samplesPerBlock, std::optional<double> tempo)
{
    release();

    if (! (sampleRate >= minSampleRate && sampleRate <= maxSampleRate))
        return; // not a rate the circuits can run at: audio passes through dry

    preparedSampleRate = sampleRate;
    fadeLength = (short) (1024 * rateBandFactor (sampleRate));
    fadeCounter = fadeLength;
    arraySize = juce::jlimit (minArraySize, maxArraySize, samplesPerBlock);

    for (auto* array : { &dryLeft, &dryRight, &switchLeft, &switchRight })
        array->assign ((size_t) arraySize, 0.0f);

    for (auto* model : models)
    {
        model->setSampleRate ((float) sampleRate);
        model->setMaxBlockSize (std::max (minArraySize, samplesPerBlock));
    }

    resetProcessingState (tempo);
}

void AudioEngine::release()
{
    arraySize = 0;

    for (auto* array : { &dryLeft, &dryRight, &switchLeft, &switchRight })
        std::vector<float>().swap (*array);
}

void AudioEngine::reset (std::optional<double> tempo)
{
    if (arraySize > 0)
        resetProcessingState (tempo);
}

void AudioEngine::resetProcessingState (std::optional<double> tempo)
{
    effectOn = bank.getLiveValue (ParameterIndex::onBypass) > 0.0f;
    fadeStep = 0.0f;
    fadeCounter = fadeLength;
    wetTarget = wetGain = effectOn ? 1.0f : 0.0f;
    modelsFrozen = false;
    expectedSongPosition.reset();

    const int t = modelIndexForType (bank.getLiveValue (ParameterIndex::flangerType));
    typeCrossfadeActive = false;
    typeFadeGain = 1.0f;
    typeFadeStep = 0.0f;
    selectedType = runningType = t;
    typeChangesSeen = bank.getTypeChangeCount();
    samplesUntilTypeSwitch = -1;

    for (auto* model : models)
        model->reset();

    for (auto* model : models)
        model->setParameter (0, 1.0f);

    // Without a tempo from the host, the tempo a new instance starts with: none from an earlier
    // run lingers.
    applyTempo (tempo.value_or (defaultTempo), true);

    for (int p = ParameterIndex::rate; p <= ParameterIndex::level; ++p)
    {
        const float v = bank.getLiveValue (p);

        for (int m = 0; m < numModels; ++m)
            models[(size_t) m]->setParameter (modelParameterIndex (p, m), v);

        sentValues[(size_t) p] = v;
    }

    sentStereo = bank.getLiveValue (ParameterIndex::stereo) > 0.0f;
    sentSync = bank.getLiveValue (ParameterIndex::sync) > 0.0f;

    for (auto* model : models)
    {
        model->setParameter (modelStereoIndex, sentStereo ? 1.0f : 0.0f);
        model->setParameter (modelSyncIndex, sentSync ? 1.0f : 0.0f);
    }

    for (auto* model : models)
        model->start();
}

void AudioEngine::process (float* left, float* right, int numSamples, bool outStereo, const HostTransport& transport)
{
    juce::ScopedNoDenormals noDenormals;

    if (arraySize == 0) // not prepared: audio passes through
        return;

    const float onBypass = bank.getLiveValue (ParameterIndex::onBypass);
    effectOn = onBypass > 0.0f;

    if (onBypass == 0.0f && wetGain < 1e-15f) // fully bypassed: the models stay frozen
    {
        modelsFrozen = true;
        expectedSongPosition.reset();
        return;
    }

    // Engaged again: the processed signal fades in from silence, under which a synced sweep
    // takes up the song position at once, so that it lands on the beat.
    if (std::exchange (modelsFrozen, false))
        for (auto* model : models)
            model->alignWithSongPositionAtOnce();

    applyTempo (transport.bpm, false);

    // The song position at the block's first sample, moving at the host's tempo (or the last
    // one it told).
    std::optional<SongPosition> position;
    if (transport.playingPosition && std::isfinite (*transport.playingPosition))
    {
        const double bpm = transport.bpm && *transport.bpm > 0.0 ? *transport.bpm : (double) lastTempo;
        const double quarterNotesPerSample = bpm / 60.0 / preparedSampleRate;
        double quarterNotes = *transport.playingPosition;

        // Some hosts tell the position rounded (Ardour to 1/1920 of a beat): one this close to
        // where the song should stand is that place, so that a steady song moves the sweep
        // steadily; one farther away is a move of the song (a seek, a loop, a restart).
        const bool goesOn =
            expectedSongPosition && std::abs (quarterNotes - *expectedSongPosition) <= songPositionJitter * bpm / 60.0;

        if (goesOn)
            quarterNotes = *expectedSongPosition;

        position = SongPosition { quarterNotes, quarterNotesPerSample, ! goesOn };
        expectedSongPosition = quarterNotes + numSamples * quarterNotesPerSample;
    }
    else
    {
        expectedSongPosition.reset();
    }

    const auto typeChanges = bank.getTypeChangeCount();

    if (typeChanges != typeChangesSeen)
    {
        typeChangesSeen = typeChanges;
        samplesUntilTypeSwitch = juce::roundToInt (0.05 * preparedSampleRate);
    }

    forwardParameters (selectedType);

    // Slices: no longer than the scratch arrays, and ending where a type switch is due, so
    // that the switch lands on its sample.
    for (int offset = 0; offset < numSamples;)
    {
        if (samplesUntilTypeSwitch == 0)
            performTypeSwitch();

        int length = std::min (numSamples - offset, arraySize);

        if (samplesUntilTypeSwitch > 0)
        {
            length = std::min (length, samplesUntilTypeSwitch);
            samplesUntilTypeSwitch -= length;
        }

        std::optional<SongPosition> slicePosition;
        if (position)
            slicePosition = SongPosition { position->quarterNotes + offset * position->quarterNotesPerSample,
                                           position->quarterNotesPerSample, position->moved && offset == 0 };

        processSlice (left + offset, right != nullptr ? right + offset : nullptr, length, outStereo, slicePosition);
        offset += length;
    }
}

// A missing tempo (no play head, or one that tells none) leaves the tempo where it was.
void AudioEngine::applyTempo (std::optional<double> tempo, bool evenIfUnchanged)
{
    if (tempo && (evenIfUnchanged || (float) *tempo != lastTempo))
    {
        lastTempo = (float) *tempo;

        for (auto* model : models)
            model->setTempo (lastTempo);
    }
}

void AudioEngine::forwardParameters (int selected)
{
    auto* selectedModel = isValidModel (selected) ? models[(size_t) selected] : nullptr;

    const auto forwardSwitch = [&] (int processorIndex, int modelIndex, bool& sent) {
        const bool on = bank.getLiveValue (processorIndex) > 0.0f;

        if (on == sent)
            return;

        for (auto* model : models)
            model->setParameter (modelIndex, on ? 1.0f : 0.0f);

        if (selectedModel != nullptr)
            selectedModel->parameterChanged (modelIndex);

        sent = on;
    };

    forwardSwitch (ParameterIndex::stereo, modelStereoIndex, sentStereo);
    forwardSwitch (ParameterIndex::sync, modelSyncIndex, sentSync);

    for (int p = ParameterIndex::rate; p <= ParameterIndex::level; ++p)
    {
        const float v = bank.getLiveValue (p);

        if (v == sentValues[(size_t) p]) // a NaN counts as a change
            continue;

        for (int m = 0; m < numModels; ++m)
            models[(size_t) m]->setParameter (modelParameterIndex (p, m), v);

        if (selectedModel != nullptr)
            selectedModel->parameterChanged (modelParameterIndex (p, selected));

        sentValues[(size_t) p] = v;
    }
}

// The incoming model is reset and started, then the output cross-fades to it over fadeLength
// samples. Runs on the audio thread between slices, so neither model is running meanwhile.
void AudioEngine::performTypeSwitch()
{
    samplesUntilTypeSwitch = -1;
    const int t = modelIndexForType (bank.getLiveValue (ParameterIndex::flangerType));

    if (t == selectedType)
        return;

    if (typeCrossfadeActive && t == runningType)
    {
        // Back to the model that is still sounding: fade back to it from the incoming one,
        // resetting neither, so that no model runs twice in a block and nothing jumps.
        runningType = selectedType;
        selectedType = t;
        typeFadeGain = 1.0f - typeFadeGain;
        typeFadeStep = -1.0f / (float) fadeLength;
        return;
    }

    selectedType = t;
    typeFadeGain = 1.0f;
    typeFadeStep = -1.0f / (float) fadeLength;

    if (isValidModel (t))
    {
        models[(size_t) t]->reset();
        models[(size_t) t]->start();
    }

    typeCrossfadeActive = true;
}

void AudioEngine::runModel (int modelIndex, float* left, float* right, int numSamples, bool outStereo)
{
    if (! isValidModel (modelIndex)) // a flangerType outside 0..1 selects no model
        return;

    if (outStereo)
        models[(size_t) modelIndex]->processStereo (left, right, numSamples);
    else
        models[(size_t) modelIndex]->processMono (left, numSamples);
}

namespace
{
    // Whether every sample is finite. Tests the exponent bits, so the loop is integer work the
    // compiler can vectorise: it costs next to nothing next to a model's flow.
    bool allFinite (const float* samples, int numSamples) noexcept
    {
        constexpr std::uint32_t exponentBits = 0x7f800000u;
        std::uint32_t nonFinite = 0;

        for (int i = 0; i < numSamples; ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, samples + i, sizeof (bits));
            nonFinite |= (std::uint32_t) ((bits & exponentBits) == exponentBits);
        }

        return nonFinite == 0;
    }
}

// The last line of defence. The parameters are held to their range, the input is cleaned and
// the circuits are stable over their whole travel, so a model's output should never be
// non-finite. If it ever is (a state gone bad, a case nobody foresaw), the model is reset and
// started afresh, its output for this slice becomes silence, and the processed signal fades
// back in from the dry one over fadeLength samples, as after a bypass: the user hears a short
// gap instead of a burst of infinities, and the model recovers with the next slice.
void AudioEngine::recoverIfNotFinite (int modelIndex, float* left, float* right, int numSamples, bool outStereo)
{
    if (! isValidModel (modelIndex) || (allFinite (left, numSamples) && (! outStereo || allFinite (right, numSamples))))
        return;

    std::fill (left, left + numSamples, 0.0f);

    if (outStereo)
        std::fill (right, right + numSamples, 0.0f);

    models[(size_t) modelIndex]->reset();
    models[(size_t) modelIndex]->start();

    wetGain = 0.0f;
    fadeCounter = 0;
    fadeStep = wetTarget * (1.0f / (float) fadeLength);
}

void AudioEngine::processSlice (float* left, float* right, int numSamples, bool outStereo, std::optional<SongPosition> position)
{
    keepDrySignal (left, dryLeft.data(), numSamples);

    if (right != nullptr) // present when either side is stereo
        keepDrySignal (right, dryRight.data(), numSamples);

    const int t = selectedType;
    const bool crossfading = typeCrossfadeActive;

    if (crossfading)
    {
        std::copy (left, left + numSamples, switchLeft.begin());

        if (outStereo)
            std::copy (right, right + numSamples, switchRight.begin());
    }

    for (const int m : { runningType, t })
        if (isValidModel (m))
            models[(size_t) m]->setSongPosition (position);

    runModel (runningType, left, right, numSamples, outStereo);
    recoverIfNotFinite (runningType, left, right, numSamples, outStereo);

    if (crossfading)
    {
        runModel (t, switchLeft.data(), switchRight.data(), numSamples, outStereo);
        recoverIfNotFinite (t, switchLeft.data(), switchRight.data(), numSamples, outStereo);

        for (int i = 0; i < numSamples; ++i)
        {
            if (typeFadeGain > 1e-15f)
                typeFadeGain += typeFadeStep;

            if (! (typeFadeGain > 1e-15f)) // the switch is complete
            {
                typeFadeGain = 0.0f;
                typeCrossfadeActive = false;
                runningType = t;
            }

            const float g = typeFadeGain;
            left[i] = (1.0f - g) * switchLeft[(size_t) i] + g * left[i];

            if (outStereo)
                right[i] = (1.0f - g) * switchRight[(size_t) i] + g * right[i];
        }
    }

    // Bypass fade between the processed and the dry signal.
    const float target = effectOn ? 1.0f : 0.0f;

    if (target != wetTarget)
    {
        wetTarget = target;
        fadeCounter = 0;
        fadeStep = (target - wetGain) * (1.0f / (float) fadeLength);
    }

    if (wetGain == 1.0f && fadeCounter >= fadeLength)
        return; // fully wet: the output is the processed signal as it stands

    for (int i = 0; i < numSamples; ++i)
    {
        if (fadeCounter < fadeLength)
        {
            // The last step lands on the target exactly: a fade restarted part-way would
            // otherwise end a rounding error away from 0, and the models would never stop.
            if (++fadeCounter == fadeLength)
                wetGain = wetTarget;
            else
                wetGain = juce::jlimit (0.0f, 1.0f, wetGain + fadeStep);

            if (wetGain < 1e-15f)
                wetGain = 0.0f;
        }

        left[i] = (1.0f - wetGain) * dryLeft[(size_t) i] + wetGain * left[i];

        if (outStereo)
            right[i] = (1.0f - wetGain) * dryRight[(size_t) i] + wetGain * right[i];
    }
}
