#include "WendrelQT2090AudioProcessor.h"

#include "HostParameter.h"
#include "PluginIdentity.h"
#include "PresetPaths.h"
#include "../gui/WendrelQT2090AudioProcessorEditor.h"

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
void WendrelQT2090AudioProcessor::prepareToPlay (double, int)
{
}

void WendrelQT2090AudioProcessor::releaseResources()
{
}

void WendrelQT2090AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numInputs = getTotalNumInputChannels();

    // A mono input feeding a stereo output: every further output channel gets the input.
    if (numInputs == 1)
        for (int channel = 1; channel < buffer.getNumChannels(); ++channel)
            buffer.copyFrom (channel, 0, buffer, 0, 0, buffer.getNumSamples());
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

void WendrelQT2090AudioProcessor::setParameter (int index, float value)
{
    if (! isValidParameterIndex (index))
        return;

    auto& record = currentRecord();
    record.values[(size_t) record.activeSlot.load()][(size_t) index] = value;
    currentValues[(size_t) index] = value;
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
void WendrelQT2090AudioProcessor::getStateInformation (juce::MemoryBlock&)
{
}

void WendrelQT2090AudioProcessor::setStateInformation (const void*, int)
{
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
