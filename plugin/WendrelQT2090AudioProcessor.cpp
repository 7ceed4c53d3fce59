#include "WendrelQT2090AudioProcessor.h"

#include "HostParameter.h"
#include "PatchValues.h"
#include "PatchXmlIO.h"
#include "PluginIdentity.h"
#include "PresetPaths.h"
#include "../gui/WendrelQT2090AudioProcessorEditor.h"
#include "dsp/RateBand.h"

#include <cmath>
#include <cstdint>
#include <cstring>

WendrelQT2090AudioProcessor::WendrelQT2090AudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (int i = 0; i < numHostParameters; ++i)
        addParameter (new HostParameter (*this, i));

    for (auto& program : programs)
    {
        program.activeSlot = 0;

        for (int slot = 0; slot < ProgramRecord::numSlots; ++slot)
        {
            program.presetPath[(size_t) slot] = PresetPaths::defaultPresetPath;

            for (int i = 0; i < numHostParameters; ++i)
                program.values[(size_t) slot][(size_t) i] = getParameterDefaultValue (i);
        }
    }

    for (int i = 0; i < numHostParameters; ++i)
        currentValues[(size_t) i] = getParameterDefaultValue (i);
}

WendrelQT2090AudioProcessor::~WendrelQT2090AudioProcessor() = default;

const juce::String WendrelQT2090AudioProcessor::getName() const
{
    return PluginIdentity::name;
}

//==============================================================================
namespace
{
    bool isValidModel (int modelIndex) noexcept { return modelIndex >= 0 && modelIndex < WendrelQT2090AudioProcessor::numModels; }

    // Where processor parameters 2..8 sit in each model; Flanger117 (model 1) has Delay and
    // Feedback exchanged.
    int modelParameterIndex (int processorIndex, int modelIndex) noexcept
    {
        switch (processorIndex)
        {
            case ParameterIndex::rate:     return 1;
            case ParameterIndex::rateSync: return 2;
            case ParameterIndex::depth:    return 3;
            case ParameterIndex::delay:    return modelIndex == 1 ? 5 : 4;
            case ParameterIndex::feedback: return modelIndex == 1 ? 4 : 5;
            case ParameterIndex::mix:      return 6;
            case ParameterIndex::level:    return 7;
            default:                       return -1;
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

FxBase& WendrelQT2090AudioProcessor::getModel (int modelIndex)
{
    return *models[(size_t) juce::jlimit (0, numModels - 1, modelIndex)];
}

void WendrelQT2090AudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    releaseResources();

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

    resetProcessingState();
}

void WendrelQT2090AudioProcessor::releaseResources()
{
    arraySize = 0;

    for (auto* array : { &dryLeft, &dryRight, &switchLeft, &switchRight })
        std::vector<float>().swap (*array);
}

void WendrelQT2090AudioProcessor::resetProcessingState()
{
    effectOn = currentValues[ParameterIndex::onBypass].load() > 0.0f;
    fadeStep = 0.0f;
    fadeCounter = fadeLength;
    wetTarget = wetGain = effectOn ? 1.0f : 0.0f;

    const int t = modelIndexForType (currentValues[ParameterIndex::flangerType].load());
    typeCrossfadeActive = false;
    typeFadeGain = 1.0f;
    typeFadeStep = 0.0f;
    selectedType = runningType = t;
    typeChangesSeen = typeChangeCount.load();
    samplesUntilTypeSwitch = -1;

    for (auto* model : models)
        model->reset();

    for (auto* model : models)
        model->setParameter (0, 1.0f);

    readTempo (true);

    for (int p = ParameterIndex::rate; p <= ParameterIndex::level; ++p)
    {
        const float v = currentValues[(size_t) p].load();

        for (int m = 0; m < numModels; ++m)
            models[(size_t) m]->setParameter (modelParameterIndex (p, m), v);

        sentValues[(size_t) p] = v;
    }

    sentStereo = currentValues[ParameterIndex::stereo].load() > 0.0f;
    sentSync = currentValues[ParameterIndex::sync].load() > 0.0f;

    for (auto* model : models)
    {
        model->setParameter (modelStereoIndex, sentStereo ? 1.0f : 0.0f);
        model->setParameter (modelSyncIndex, sentSync ? 1.0f : 0.0f);
    }

    for (auto* model : models)
        model->start();
}

void WendrelQT2090AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int numInputs = getTotalNumInputChannels();
    const int numOutputs = getTotalNumOutputChannels();
    const bool inStereo = numInputs > 1;
    const bool outStereo = numOutputs > 1 && buffer.getNumChannels() > 1;

    if (buffer.getNumChannels() < 1)
        return;

    float* left = buffer.getWritePointer (0);
    float* right = (inStereo || outStereo) && buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;

    // A mono input feeding a stereo output: every further output channel gets the input.
    if (numInputs == 1)
        for (int channel = 1; channel < buffer.getNumChannels(); ++channel)
            buffer.copyFrom (channel, 0, buffer, 0, 0, numSamples);

    if (arraySize == 0) // not prepared: audio passes through
        return;

    const float onBypass = currentValues[ParameterIndex::onBypass].load();
    effectOn = onBypass > 0.0f;

    if (onBypass == 0.0f && wetGain < 1e-15f) // fully bypassed: the models stay frozen
        return;

    readTempo (false);

    const auto typeChanges = typeChangeCount.load();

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

        processSlice (left + offset, right != nullptr ? right + offset : nullptr, length, outStereo);
        offset += length;
    }
}

void WendrelQT2090AudioProcessor::readTempo (bool evenIfUnchanged)
{
    auto* head = getPlayHead();

    if (head == nullptr) // no play head: the tempo stays where it was
        return;

    if (const auto position = head->getPosition())
    {
        hostPosition = *position;

        if (const auto bpm = hostPosition.getBpm(); bpm && (evenIfUnchanged || (float) *bpm != lastTempo))
        {
            lastTempo = (float) *bpm;

            for (auto* model : models)
                model->setTempo (lastTempo);
        }
    }
}

void WendrelQT2090AudioProcessor::forwardParameters (int selected)
{
    auto* selectedModel = isValidModel (selected) ? models[(size_t) selected] : nullptr;

    const auto forwardSwitch = [&] (int processorIndex, int modelIndex, bool& sent)
    {
        const bool on = currentValues[(size_t) processorIndex].load() > 0.0f;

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
        const float v = currentValues[(size_t) p].load();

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
void WendrelQT2090AudioProcessor::performTypeSwitch()
{
    samplesUntilTypeSwitch = -1;
    const int t = modelIndexForType (currentValues[ParameterIndex::flangerType].load());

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

void WendrelQT2090AudioProcessor::runModel (int modelIndex, float* left, float* right, int numSamples, bool outStereo)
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
void WendrelQT2090AudioProcessor::recoverIfNotFinite (int modelIndex, float* left, float* right, int numSamples, bool outStereo)
{
    if (! isValidModel (modelIndex)
        || (allFinite (left, numSamples) && (! outStereo || allFinite (right, numSamples))))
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

void WendrelQT2090AudioProcessor::processSlice (float* left, float* right, int numSamples, bool outStereo)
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

bool WendrelQT2090AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto isMonoOrStereo = [] (const juce::AudioChannelSet& set)
    {
        return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
    };

    return layouts.inputBuses.size() == 1 && layouts.outputBuses.size() == 1
        && isMonoOrStereo (layouts.getMainInputChannelSet())
        && isMonoOrStereo (layouts.getMainOutputChannelSet());
}

juce::AudioProcessorEditor* WendrelQT2090AudioProcessor::createEditor()
{
    return new WendrelQT2090AudioProcessorEditor (*this);
}

//==============================================================================
const juce::String WendrelQT2090AudioProcessor::getParameterName (int index)
{
    return isValidParameterIndex (index) ? parameterTable[(size_t) index].identifier : "";
}

float WendrelQT2090AudioProcessor::getParameter (int index)
{
    if (! isValidParameterIndex (index))
        return 0.0f;

    const auto& record = currentRecord();
    return record.values[(size_t) record.activeSlot.load()][(size_t) index].load();
}

const juce::String WendrelQT2090AudioProcessor::getParameterText (int index)
{
    return isValidParameterIndex (index) ? parameterValueText (index, currentValues[(size_t) index].load()) : "";
}

float WendrelQT2090AudioProcessor::getParameterDefaultValue (int index)
{
    return isValidParameterIndex (index) ? parameterTable[(size_t) index].defaultValue : 0.0f;
}

void WendrelQT2090AudioProcessor::setParameter (int index, float newValue)
{
    const auto value = parameterValueInRange (newValue);

    if (! isValidParameterIndex (index) || ! value)
        return;

    auto& record = currentRecord();
    record.values[(size_t) record.activeSlot.load()][(size_t) index] = *value;
    currentValues[(size_t) index] = *value;
    parametersChanged = true;

    if (index == ParameterIndex::flangerType)
        typeChangeCount.fetch_add (1);
}

void WendrelQT2090AudioProcessor::setParameterNotifyingHost (int index, float value)
{
    if (auto* parameter = getParameters()[index])
        parameter->setValueNotifyingHost (value);
}

//==============================================================================
void WendrelQT2090AudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;

    currentProgram = index;

    const auto& record = programs[(size_t) index];

    for (int i = 0; i < numHostParameters; ++i)
    {
        const auto value = record.values[(size_t) record.activeSlot.load()][(size_t) i].load();
        setParameter (i, value);
        sendParamChangeMessageToListeners (i, value);
    }

    parametersChanged = true;
    slotChanged = true;
    presetChanged = true;
}

const juce::String WendrelQT2090AudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= numPrograms)
        return {};

    const auto& record = programs[(size_t) index];
    return PresetPaths::presetName (record.presetPath[(size_t) record.activeSlot.load()]);
}

//==============================================================================
namespace
{
    // Attributes are read by their position, the way the writer places them; a missing one
    // reads as empty text.
    juce::String attributeAt (const juce::XmlElement& element, int index)
    {
        return index < element.getNumAttributes() ? element.getAttributeValue (index) : juce::String();
    }

    const juce::XmlElement* propertiesOf (const juce::XmlElement* root)
    {
        if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("sorvanPatch"))
            return nullptr;

        for (auto* child : root->getChildIterator())
            if (child->getTagName().equalsIgnoreCase ("Properties"))
                return child;

        return nullptr;
    }

    template <typename Function>
    void forEachValue (const juce::XmlElement* first, Function&& apply)
    {
        for (auto* element = first; element != nullptr; element = element->getNextElement())
        {
            const int index = PatchValues::indexOf (attributeAt (*element, 0));

            if (index < 0)
                continue;

            // A number too large for a float (1e999) is corrupt: it is skipped like a missing
            // value. Finite values are held to 0..1.
            if (const auto value = parameterValueInRange (PatchValues::fromText (index, element->getAllSubText())))
                apply (index, *value);
        }
    }
}

void WendrelQT2090AudioProcessor::addValueElements (juce::XmlElement& parent, int program, int slot) const
{
    for (int i = 0; i < numHostParameters; ++i)
    {
        auto* value = parent.createNewChildElement ("Value");
        value->setAttribute ("property", parameterTable[(size_t) i].identifier);
        value->setAttribute ("type", PatchValues::typeName (i));
        value->addTextElement (PatchValues::toText (i, programs[(size_t) program].values[(size_t) slot][(size_t) i].load()));
    }
}

std::unique_ptr<juce::XmlElement> WendrelQT2090AudioProcessor::createPatchXml (bool presetOnly) const
{
    auto root = std::make_unique<juce::XmlElement> ("sorvanPatch");
    root->setAttribute ("version", "1.0");
    root->createNewChildElement ("DeviceName")->addTextElement (PluginIdentity::name);

    auto* properties = root->createNewChildElement ("Properties");
    properties->setAttribute ("deviceProductID", PluginIdentity::aaxIdentifier);
    properties->setAttribute ("deviceVersion", PluginIdentity::versionText);
    properties->setAttribute ("presetVersion", "1.0");

    const int current = currentProgram.load();

    if (presetOnly)
    {
        addValueElements (*properties, current, programs[(size_t) current].activeSlot.load());
        return root;
    }

    properties->setAttribute ("activePreset", current);

    for (int i = 0; i < numPrograms; ++i)
    {
        auto* preset = properties->createNewChildElement ("Preset");
        preset->setAttribute ("preset", i);
        preset->setAttribute ("activeChannel", programs[(size_t) i].activeSlot.load());

        for (int slot = 0; slot < ProgramRecord::numSlots; ++slot)
        {
            auto* channel = preset->createNewChildElement ("Channel");
            channel->setAttribute ("channel", slot);
            channel->setAttribute ("presetPath", programs[(size_t) i].presetPath[(size_t) slot]);
            addValueElements (*channel, i, slot);
        }
    }

    return root;
}

std::unique_ptr<juce::XmlElement> WendrelQT2090AudioProcessor::createProgramPatchXml() const
{
    auto root = createPatchXml (true);
    auto* properties = root->getChildByName ("Properties");
    properties->deleteAllChildElements();

    const auto& record = currentRecord();
    properties->setAttribute ("activeChannel", record.activeSlot.load());

    for (int slot = 0; slot < ProgramRecord::numSlots; ++slot)
    {
        auto* channel = properties->createNewChildElement ("Channel");
        channel->setAttribute ("channel", slot);
        channel->setAttribute ("presetPath", record.presetPath[(size_t) slot]);
        addValueElements (*channel, currentProgram.load(), slot);
    }

    return root;
}

int WendrelQT2090AudioProcessor::readChannels (const juce::XmlElement& parent, int program)
{
    auto& record = programs[(size_t) program];
    int slot = 0;

    for (auto* channel = parent.getFirstChildElement(); channel != nullptr && slot < ProgramRecord::numSlots;
         channel = channel->getNextElement(), ++slot)
    {
        record.presetPath[(size_t) slot] = attributeAt (*channel, 1);
        readSlotValues (channel->getFirstChildElement(), program, slot);
    }

    return slot;
}

int WendrelQT2090AudioProcessor::loadPatchXml (std::unique_ptr<juce::XmlElement> xml, bool presetFile)
{
    const auto* properties = propertiesOf (xml.get());

    if (! presetFile)
    {
        // A document that is not a full state changes nothing.
        if (properties == nullptr)
            return stateLoaded;

        int selectedProgram = -1, selectedSlot = -1;
        const int wantedProgram = attributeAt (*properties, 3).getIntValue();
        int i = 0;

        for (auto* preset = properties->getFirstChildElement(); preset != nullptr && i < numPrograms; preset = preset->getNextElement(), ++i)
        {
            auto& record = programs[(size_t) i];
            const int slotRead = attributeAt (*preset, 1).getIntValue();

            if (isValidSlot (slotRead)) // anything else must not index the slots: keep the slot as it was
                record.activeSlot = slotRead;

            const int channels = readChannels (*preset, i);

            if (i == wantedProgram && slotRead >= 0 && slotRead < channels)
            {
                selectedProgram = i;
                selectedSlot = slotRead;
            }
        }

        if (selectedProgram < 0)
        {
            selectedProgram = 0;
            selectedSlot = 0;
        }

        currentProgram = selectedProgram;
        programs[(size_t) selectedProgram].activeSlot = selectedSlot;
        setCurrentProgram (selectedProgram);
        return stateLoaded;
    }

    if (properties == nullptr)
        return patchNotRecognised;

    if (attributeAt (*properties, 0) != PluginIdentity::aaxIdentifier)
        return patchForOtherProduct;

    applyPatchValues (properties->getFirstChildElement());

    return attributeAt (*properties, 2).getDoubleValue() > 1.0 ? patchFromNewerVersion : patchLoaded;
}

bool WendrelQT2090AudioProcessor::loadProgramPatchXml (std::unique_ptr<juce::XmlElement> xml)
{
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("sorvanPatch"))
        return false;

    if (const auto* properties = propertiesOf (xml.get()))
    {
        auto& record = currentRecord();
        const int slotRead = attributeAt (*properties, 3).getIntValue();

        if (isValidSlot (slotRead)) // anything else must not index the slots: keep the slot as it was
            record.activeSlot = slotRead;

        readChannels (*properties, currentProgram.load());
    }

    setCurrentProgram (currentProgram.load());
    return true;
}

bool WendrelQT2090AudioProcessor::presetDiffersFromCurrent (std::unique_ptr<juce::XmlElement> xml)
{
    const auto* properties = propertiesOf (xml.get());

    if (properties == nullptr)
        return false;

    bool differs = false;

    forEachValue (properties->getFirstChildElement(), [&] (int index, float fileValue)
    {
        float current = getParameter (index);

        if (index == ParameterIndex::onBypass || index == ParameterIndex::stereo || index == ParameterIndex::sync)
            current = current > 0.0f ? 1.0f : current;

        differs = differs || std::fabs (current - fileValue) >= 1e-5f;
    });

    return differs;
}

void WendrelQT2090AudioProcessor::readSlotValues (const juce::XmlElement* firstValue, int program, int slot)
{
    if (program < 0 || program >= numPrograms || ! isValidSlot (slot))
        return;

    forEachValue (firstValue, [&] (int index, float value)
    {
        programs[(size_t) program].values[(size_t) slot][(size_t) index] = value;
    });
}

void WendrelQT2090AudioProcessor::applyPatchValues (const juce::XmlElement* firstValue)
{
    forEachValue (firstValue, [this] (int index, float value)
    {
        setParameter (index, value);
        sendParamChangeMessageToListeners (index, value);
    });
}

void WendrelQT2090AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    PatchXmlIO::writeStateChunk (*createPatchXml (false), destData);
}

void WendrelQT2090AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    parsedState = PatchXmlIO::parseStateChunk (data, sizeInBytes);

    if (parsedState != nullptr)
        loadPatchXml (std::move (parsedState), false);
}

void WendrelQT2090AudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    PatchXmlIO::writeStateChunk (*createProgramPatchXml(), destData);
}

void WendrelQT2090AudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    parsedState = PatchXmlIO::parseStateChunk (data, sizeInBytes);

    if (parsedState != nullptr)
        loadProgramPatchXml (std::move (parsedState));
}

//==============================================================================
juce::String WendrelQT2090AudioProcessor::getCurrentPresetPath() const
{
    const auto& record = currentRecord();
    return record.presetPath[(size_t) record.activeSlot.load()];
}

juce::String WendrelQT2090AudioProcessor::getSlotPresetPath (int slot) const
{
    return isValidSlot (slot) ? currentRecord().presetPath[(size_t) slot] : juce::String();
}

void WendrelQT2090AudioProcessor::setCurrentPresetPath (const juce::String& path)
{
    auto& record = currentRecord();
    record.presetPath[(size_t) record.activeSlot.load()] = path;
}

void WendrelQT2090AudioProcessor::copySlot (int from, int to)
{
    if (! isValidSlot (from) || ! isValidSlot (to))
        return;

    auto& record = currentRecord();

    for (int i = 0; i < numHostParameters; ++i)
        record.values[(size_t) to][(size_t) i] = record.values[(size_t) from][(size_t) i].load();
}

int WendrelQT2090AudioProcessor::getActiveSlot() const
{
    return currentRecord().activeSlot.load();
}

void WendrelQT2090AudioProcessor::setActiveSlot (int slot)
{
    if (isValidSlot (slot))
        currentRecord().activeSlot = slot;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new WendrelQT2090AudioProcessor();
}
