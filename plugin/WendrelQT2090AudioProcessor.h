#pragma once

#include "ParameterTable.h"
#include "ProgramRecord.h"
#include "models/DeluxeElectricMistressFlanger.h"
#include "models/ElectricMistressFlanger.h"
#include "models/Flanger117.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The processor a host creates for each instance: twelve programs with A/B slots, the
// eleven live parameter values, and the audio path that runs the selected flanger model.
//
// Threads: the host's audio thread runs prepareToPlay/processBlock; the message thread runs
// the editor and usually the state calls; parameter changes come from either. Values shared
// between them are atomics, and nothing here takes a lock. Everything that touches a model
// - forwarding parameters, the type switch with its reset and start - happens on the audio
// thread inside processBlock, so no model is ever used by two threads at once.
class WendrelQT2090AudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numPrograms = 12;

    WendrelQT2090AudioProcessor();
    ~WendrelQT2090AudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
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
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    float getParameterDefaultValue (int index) override;
    void setParameter (int index, float value) override;

    // Sets a parameter the way a control does: through the host parameter, so that the host
    // records the change (automation) and every listener hears it.
    void setParameterNotifyingHost (int index, float value);

    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override { return currentProgram.load(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    // Host state: the full-state document (all programs) and the program document (the
    // current program), each in the framework's binary wrapping. A block that is not such a
    // document leaves the processor as it was.
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    const juce::String getInputChannelName (int channelIndex) const override { return juce::String (channelIndex + 1); }
    const juce::String getOutputChannelName (int channelIndex) const override { return juce::String (channelIndex + 1); }
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }

    // Patch documents. Results of loadPatchXml:
    enum PatchLoadResult
    {
        patchNotRecognised = 0,    // not a patch; nothing changed
        patchLoaded = 1,           // preset file applied
        patchForOtherProduct = 2,  // another product's preset; nothing changed
        patchFromNewerVersion = 4, // applied, but written by a newer version
        stateLoaded = 5            // a full-state document was read
    };

    // The full-state document (presetOnly false) or a preset file of the current slot (true),
    // from the stored values.
    std::unique_ptr<juce::XmlElement> createPatchXml (bool presetOnly) const;
    std::unique_ptr<juce::XmlElement> createProgramPatchXml() const;
    // Reads a preset file (presetFile true: its values become live, host-notified changes) or
    // a full-state document.
    int loadPatchXml (std::unique_ptr<juce::XmlElement> xml, bool presetFile);
    bool loadProgramPatchXml (std::unique_ptr<juce::XmlElement> xml);
    // Whether a preset file's values differ from the current slot's stored values.
    bool presetDiffersFromCurrent (std::unique_ptr<juce::XmlElement> xml);
    // Stores the Value elements from firstValue onward into one slot, silently.
    void readSlotValues (const juce::XmlElement* firstValue, int program, int slot);
    // Applies the Value elements from firstValue onward as live, host-notified changes.
    void applyPatchValues (const juce::XmlElement* firstValue);

    // Preset paths of the current program (relative to the preset folder, backslash-separated).
    juce::String getCurrentPresetPath() const;
    juce::String getSlotPresetPath (int slot) const;
    void setCurrentPresetPath (const juce::String& path);

    // Copies the stored values of one slot of the current program into the other. Preset
    // paths, live values and the host are left alone.
    void copySlot (int from, int to);

    // The A/B switch of the current program. Writing it only selects the slot; the caller
    // then re-sends every parameter so that the slot's values become live.
    int getActiveSlot() const;
    void setActiveSlot (int slot);

    static constexpr int numModels = 3;

    // The flanger models by model index: 0 "Type 1", 1 "Type 2", 2 "Type 3".
    FxBase& getModel (int modelIndex);

    // The model whose output is heard, and the one the flangerType parameter has selected
    // (they differ while a type cross-fade runs). Audio-thread state, for inspection.
    int getRunningType() const noexcept { return runningType; }
    int getSelectedType() const noexcept { return selectedType; }
    int getFadeLength() const noexcept { return fadeLength; }

    // Sample rates outside this range are not processed: audio then passes through dry.
    static constexpr double minSampleRate = 8000.0;
    static constexpr double maxSampleRate = 768000.0;
    // Scratch arrays hold at least this many samples; longer blocks are processed in slices.
    static constexpr int minArraySize = 16384;
    static constexpr int maxArraySize = 65536;

    // Refresh flags: raised here and by the editor, read and cleared by the editor's timer.
    std::atomic<bool> presetChanged { false };
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> slotChanged { false };

private:
    void addValueElements (juce::XmlElement& parent, int program, int slot) const;
    // Reads the (at most two) Channel elements of parent into a program; answers how many.
    int readChannels (const juce::XmlElement& parent, int program);

    ProgramRecord& currentRecord() noexcept { return programs[(size_t) currentProgram.load()]; }
    const ProgramRecord& currentRecord() const noexcept { return programs[(size_t) currentProgram.load()]; }

    std::unique_ptr<juce::XmlElement> parsedState;
    std::atomic<int> currentProgram { 0 };
    std::array<ProgramRecord, numPrograms> programs;
    std::array<std::atomic<float>, numHostParameters> currentValues;

    // Counts flangerType changes; the audio path switches models 50 ms of audio after the last.
    std::atomic<unsigned int> typeChangeCount { 0 };

    // Audio path (audio thread, or with processing stopped).
    void resetProcessingState();
    void forwardParameters (int selected);
    void readTempo (bool evenIfUnchanged);
    void performTypeSwitch();
    void processSlice (float* left, float* right, int numSamples, bool outStereo);
    void runModel (int modelIndex, float* left, float* right, int numSamples, bool outStereo);
    void recoverIfNotFinite (int modelIndex, float* left, float* right, int numSamples, bool outStereo);

    float lastTempo = 120.0f;
    juce::AudioPlayHead::PositionInfo hostPosition;
    bool effectOn = true;
    std::vector<float> dryLeft, dryRight, switchLeft, switchRight;
    int arraySize = 0;                // 0: not prepared, audio passes through
    double preparedSampleRate = 44100.0;
    short fadeCounter = 0;
    short fadeLength = 2048;
    float fadeStep = 0.0f;
    float wetGain = 1.0f;
    float wetTarget = 1.0f;
    int runningType = 0;
    int selectedType = 0;
    bool typeCrossfadeActive = false;
    float typeFadeGain = 1.0f;
    float typeFadeStep = 0.0f;
    std::array<float, numHostParameters> sentValues {};
    bool sentStereo = false;
    bool sentSync = false;
    unsigned int typeChangesSeen = 0;
    int samplesUntilTypeSwitch = -1;  // counts down the 50 ms wait; -1: no switch pending

    DeluxeElectricMistressFlanger deluxeModel;
    Flanger117 flanger117Model;
    ElectricMistressFlanger electricMistressModel;
    std::array<FxBase*, numModels> models { &deluxeModel, &flanger117Model, &electricMistressModel };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendrelQT2090AudioProcessor)
};
