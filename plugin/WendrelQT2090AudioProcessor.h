#pragma once

#include "plugin/AudioEngine.h"
#include "plugin/PatchDocuments.h"
#include "plugin/ProgramBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// The processor a host creates for each instance. It answers the host and delegates to three
// parts: the program bank (twelve programs with A/B slots, the live values, preset paths and
// the editor's refresh flags), the patch documents (host state and preset files) and the
// audio engine (the flanger models, the type switch and the bypass fade).
//
// Threads: the host's audio thread runs prepareToPlay/processBlock; the message thread runs
// the editor and usually the state calls; parameter changes come from either. Values shared
// between them are atomics, and nothing here takes a lock.
class WendrelQT2090AudioProcessor : public juce::AudioProcessor
{
    ProgramBank bank;

public:
    static constexpr int numPrograms = ProgramBank::numPrograms;

    WendrelQT2090AudioProcessor();
    ~WendrelQT2090AudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    // Delay lines, filters, the LFO, the fades and a waiting type switch start again as after
    // prepareToPlay, at the current settings.
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // Index-based parameter calls. getParameter answers the stored value of the current
    // program's active slot; getParameterText is built from the live value. setParameter holds
    // a value to 0..1 and ignores a non-finite one.
    int getNumParameters() override { return numHostParameters; }
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override { return bank.getValue (index); }
    const juce::String getParameterText (int index) override;
    float getParameterDefaultValue (int index) override;
    void setParameter (int index, float value) override { bank.setValue (index, value); }

    // Sets a parameter the way a control does: through the host parameter, so that the host
    // records the change (automation) and every listener hears it.
    void setParameterNotifyingHost (int index, float value);

    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override { return bank.getCurrentProgram(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    // Host state: the full-state document (all programs) and the program document (the
    // current program), each in the framework's binary wrapping. A block that is not such a
    // document leaves the processor as it was. setStateInformation also takes a preset document
    // (a host's preset list hands one over) and loads it as loadPresetDocument does.
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    const juce::String getInputChannelName (int channelIndex) const override { return juce::String (channelIndex + 1); }
    const juce::String getOutputChannelName (int channelIndex) const override { return juce::String (channelIndex + 1); }
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }

    // Patch documents. Results of loadPatchXml (PatchLoad's numbers):
    enum PatchLoadResult
    {
        patchNotRecognised = (int) PatchLoad::notRecognised,
        patchLoaded = (int) PatchLoad::loaded,
        patchForOtherProduct = (int) PatchLoad::otherProduct,
        patchFromNewerVersion = (int) PatchLoad::newerVersion,
        stateLoaded = (int) PatchLoad::stateLoaded
    };

    // The full-state document (presetOnly false) or a preset file of the current slot (true),
    // from the stored values.
    std::unique_ptr<juce::XmlElement> createPatchXml (bool presetOnly) const { return documents.createPatchXml (presetOnly); }
    std::unique_ptr<juce::XmlElement> createProgramPatchXml() const { return documents.createProgramPatchXml(); }
    // Reads a preset file (presetFile true: its values become live, host-notified changes) or
    // a full-state document.
    int loadPatchXml (std::unique_ptr<juce::XmlElement> xml, bool presetFile);
    bool loadProgramPatchXml (std::unique_ptr<juce::XmlElement> xml);
    // Loads a preset document into the current program's active slot as choosing the preset
    // from the preset menu does: the path it names (PatchDocuments::presetPathOf, when it is a
    // path inside the preset folder) becomes the slot's, its values become live, host-notified
    // changes, and the editor and the host hear of it. Answers loadPatchXml's result.
    int loadPresetDocument (std::unique_ptr<juce::XmlElement> document);
    // Whether a preset file's values differ from the current slot's stored values.
    bool presetDiffersFromCurrent (std::unique_ptr<juce::XmlElement> xml) const
    {
        return documents.presetDiffersFromCurrent (xml.get());
    }

    // Preset paths of the current program (relative to the preset folder, backslash-separated).
    juce::String getCurrentPresetPath() const { return bank.getCurrentPresetPath(); }
    juce::String getSlotPresetPath (int slot) const { return bank.getSlotPresetPath (slot); }
    void setCurrentPresetPath (const juce::String& path) { bank.setCurrentPresetPath (path); }

    // Copies the stored values of one slot of the current program into the other. Preset
    // paths, live values and the host are left alone.
    void copySlot (int from, int to) { bank.copySlot (from, to); }

    // The A/B switch of the current program. Writing it only selects the slot; the caller
    // then re-sends every parameter so that the slot's values become live.
    int getActiveSlot() const { return bank.getActiveSlot(); }
    void setActiveSlot (int slot) { bank.setActiveSlot (slot); }

    // The three parts, for the code that needs only one of them.
    ProgramBank& getProgramBank() noexcept { return bank; }
    const PatchDocuments& getPatchDocuments() const noexcept { return documents; }

    static constexpr int numModels = AudioEngine::numModels;
    static constexpr double minSampleRate = AudioEngine::minSampleRate;
    static constexpr double maxSampleRate = AudioEngine::maxSampleRate;
    static constexpr int minArraySize = AudioEngine::minArraySize;
    static constexpr int maxArraySize = AudioEngine::maxArraySize;

    // The flanger models by model index: 0 "Type 1", 1 "Type 2", 2 "Type 3".
    FxBase& getModel (int modelIndex) { return engine.getModel (modelIndex); }

    // The model whose output is heard, and the one the flangerType parameter has selected
    // (they differ while a type cross-fade runs). Audio-thread state, for inspection.
    int getRunningType() const noexcept { return engine.getRunningType(); }
    int getSelectedType() const noexcept { return engine.getSelectedType(); }
    int getFadeLength() const noexcept { return engine.getFadeLength(); }

    // Refresh flags (the bank's): raised here and by the editor, read and cleared by the
    // editor's timer.
    std::atomic<bool>& presetChanged = bank.presetChanged;
    std::atomic<bool>& parametersChanged = bank.parametersChanged;
    std::atomic<bool>& slotChanged = bank.slotChanged;

private:
    // What the host's play head tells: its tempo, and its song position while it plays.
    HostTransport hostTransport();

    std::unique_ptr<juce::XmlElement> parsedState; // a host state document while it is read
    PatchDocuments documents { bank };
    AudioEngine engine { bank };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendrelQT2090AudioProcessor)
};
