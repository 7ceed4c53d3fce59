/*
 * Connects the host's calls to the program bank, the patch documents and the audio engine. Audio
 * goes from processBlock straight to the engine, together with the host's tempo and position.
 * State goes through the documents into the bank's stored values, and setCurrentProgram or the
 * preset callback then makes those values live and tells the listeners. Loads finish by raising
 * the refresh flags that the editor polls.
 */
#include "plugin/WendrelQT2090AudioProcessor.h"

#include "gui/WendrelQT2090AudioProcessorEditor.h"
#include "plugin/HostParameter.h"
#include "plugin/PatchXmlIO.h"
#include "plugin/PluginIdentity.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"

WendrelQT2090AudioProcessor::WendrelQT2090AudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The order matters: a parameter's place in the processor's list is its index in the bank and
    // in parameterTable, and setParameterNotifyingHost looks it up by that index. The processor
    // owns the added objects.
    for (int i = 0; i < numHostParameters; ++i)
        addParameter (new HostParameter (bank, i));
}

WendrelQT2090AudioProcessor::~WendrelQT2090AudioProcessor() = default;

const juce::String WendrelQT2090AudioProcessor::getName() const { return PluginIdentity::name; }

juce::AudioProcessorEditor* WendrelQT2090AudioProcessor::createEditor() { return new WendrelQT2090AudioProcessorEditor (*this); }

//==============================================================================
HostTransport WendrelQT2090AudioProcessor::hostTransport()
{
    // Whatever the host leaves out, be it the play head, the position, the tempo or the
    // quarter-note position, keeps the default HostTransport gives it.
    HostTransport transport;

    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            if (const auto bpm = position->getBpm())
                transport.bpm = *bpm;

            // A stopped host may still report a position; it is passed on only during playback.
            if (position->getIsPlaying())
                if (const auto quarterNotes = position->getPpqPosition())
                    transport.playingPosition = *quarterNotes;
        }
    }

    return transport;
}

void WendrelQT2090AudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    engine.prepare (sampleRate, samplesPerBlock, hostTransport().bpm);
}

void WendrelQT2090AudioProcessor::releaseResources() { engine.release(); }

void WendrelQT2090AudioProcessor::reset() { engine.reset (hostTransport().bpm); }

void WendrelQT2090AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int numSamples = buffer.getNumSamples();
    const int numInputs = getTotalNumInputChannels();
    const bool inStereo = numInputs > 1;
    const bool outStereo = getTotalNumOutputChannels() > 1 && buffer.getNumChannels() > 1;

    // Channel 0 is fetched next, so a buffer without channels has to leave here.
    if (buffer.getNumChannels() < 1)
        return;

    float* left = buffer.getWritePointer (0);
    // The second channel is handed over when either side is stereo. With stereo in and mono out
    // the engine still gets both inputs, while outStereo is false; with mono on both sides right
    // is null.
    float* right = (inStereo || outStereo) && buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;

    // A mono input feeding a stereo output: every further output channel gets the input.
    if (numInputs == 1)
        for (int channel = 1; channel < buffer.getNumChannels(); ++channel)
            buffer.copyFrom (channel, 0, buffer, 0, 0, numSamples);

    engine.process (left, right, numSamples, outStereo, hostTransport());
}

bool WendrelQT2090AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Input and output are checked separately, so all four pairings of mono and stereo pass. A
    // disabled bus is neither and is refused.
    const auto isMonoOrStereo = [] (const juce::AudioChannelSet& set) {
        return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
    };

    return layouts.inputBuses.size() == 1 && layouts.outputBuses.size() == 1 && isMonoOrStereo (layouts.getMainInputChannelSet())
        && isMonoOrStereo (layouts.getMainOutputChannelSet());
}

//==============================================================================
const juce::String WendrelQT2090AudioProcessor::getParameterName (int index)
{
    return isValidParameterIndex (index) ? parameterTable[(size_t) index].identifier : "";
}

const juce::String WendrelQT2090AudioProcessor::getParameterText (int index)
{
    return isValidParameterIndex (index) ? parameterValueText (index, bank.getLiveValue (index)) : "";
}

float WendrelQT2090AudioProcessor::getParameterDefaultValue (int index)
{
    return isValidParameterIndex (index) ? parameterTable[(size_t) index].defaultValue : 0.0f;
}

void WendrelQT2090AudioProcessor::setParameterNotifyingHost (int index, float value)
{
    // The array answers null for an index out of range, so such a call does nothing.
    if (auto* parameter = getParameters()[index])
        parameter->setValueNotifyingHost (value);
}

// Also the way stored values are made live after a state load, which is why choosing the program
// that is already current still sends every parameter.
void WendrelQT2090AudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;

    // Selecting comes first because getValue and setParameter below work on the current program;
    // the other way round, the old program's values would be sent.
    bank.selectProgram (index);

    for (int i = 0; i < numHostParameters; ++i)
    {
        const auto value = bank.getValue (i);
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

    const auto& record = bank.program (index);
    // The name follows the A/B switch: it comes from the preset path of that program's active
    // slot, and the program need not be the current one.
    return PresetPaths::presetName (record.presetPath[(size_t) record.activeSlot.load()]);
}

//==============================================================================
int WendrelQT2090AudioProcessor::loadPatchXml (std::unique_ptr<juce::XmlElement> xml, bool presetFile)
{
    // The two kinds of document take different routes. A full state fills the bank first and is
    // then published by selecting the program it names; a preset file hands over its values one at
    // a time through the callback.
    if (! presetFile)
    {
        if (const auto program = documents.readFullState (xml.get()))
            setCurrentProgram (*program);

        return stateLoaded;
    }

    return (int) documents.readPresetFile (xml.get(), [this] (int index, float value) {
        setParameter (index, value);
        sendParamChangeMessageToListeners (index, value);
    });
}

bool WendrelQT2090AudioProcessor::loadProgramPatchXml (std::unique_ptr<juce::XmlElement> xml)
{
    if (! documents.readProgramDocument (xml.get()))
        return false;

    // The document has changed stored values only; selecting the same program again brings them to
    // the live values, the listeners and the editor.
    setCurrentProgram (bank.getCurrentProgram());
    return true;
}

int WendrelQT2090AudioProcessor::loadPresetDocument (std::unique_ptr<juce::XmlElement> document)
{
    // The path has to be read before the document is moved into loadPatchXml, since the pointer is
    // null afterwards.
    const auto path = PresetLibrary::normalisePath (PatchDocuments::presetPathOf (document.get()));

    // An empty path, or one that does not resolve inside the preset folder, leaves the slot's
    // present path alone.
    if (path.isNotEmpty() && PresetPaths::resolve (PresetPaths::presetFolder(), path) != juce::File())
        setCurrentPresetPath (path);

    const int result = loadPatchXml (std::move (document), true);
    presetChanged = true;
    parametersChanged = true;
    updateHostDisplay();
    return result;
}

void WendrelQT2090AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    PatchXmlIO::writeStateChunk (*createPatchXml (false), destData);
}

void WendrelQT2090AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    parsedState = PatchXmlIO::parseStateChunk (data, sizeInBytes);

    // Data that does not parse ends here, before anything in the bank is touched.
    if (parsedState == nullptr)
        return;

    // Hosts may pass a preset through the same call as a full state, so the document's kind
    // decides. Either branch moves parsedState away and leaves it null.
    if (PatchDocuments::isPresetDocument (parsedState.get()))
        loadPresetDocument (std::move (parsedState));
    else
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
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new WendrelQT2090AudioProcessor(); }
