#pragma once

// One plug-in instance of each built format, as the host check's sessions drive it: the host's
// calls between blocks, the blocks themselves (their allocations counted), and the output.
#include "plugin/ParameterTable.h"
#include "tests/host/ClapHost.h"
#include "tests/host/HostCheckSupport.h"
#include "tests/host/Vst2Plugin.h"
#include "tests/support/AllocationCounter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

constexpr int hostedBlockSize = 512;

// One plug-in instance as the session sees it: the host's calls between blocks, and the
// block itself, which is the only call counted.
struct HostedInstance
{
    virtual ~HostedInstance() = default;
    virtual void prepare() = 0;
    virtual void automate (const char* parameter, float value) = 0;
    virtual void setTempo (double bpm) = 0;
    virtual void saveState() = 0;
    virtual void loadSavedState() = 0;
    virtual void processBlock() = 0;
    virtual void release() = 0;
    // The host's reset between blocks, where its format has one; answers whether it has. The
    // input starts again from its first sample, as after prepare.
    virtual bool reset() { return false; }
    // The last block's output, left channel then right.
    virtual std::vector<float> output() const = 0;

    long allocations = 0, releases = 0; // on the audio thread, by the binary's own code

protected:
    // An audio-thread call, its allocations and releases counted.
    template <typename Call>
    void counted (Call&& call)
    {
        ScopedAllocationCount count;
        call();
        allocations += count.count();
        releases += count.releases();
    }

    // The input every format plays: the same sine, from its first sample after prepare or reset.
    float nextInput() noexcept { return 0.25f * std::sin (0.01f * (float) (++phase)); }
    void restartInput() noexcept { phase = 0; }

private:
    int phase = 0;
};

struct TempoPlayHead final : juce::AudioPlayHead
{
    double bpm = 120.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        return info;
    }
};

// VST3 and LV2, through JUCE's hosting: automation reaches the plug-in inside the next
// block (parameter changes or patch messages), as from a real host.
class JuceHostedInstance final : public HostedInstance
{
public:
    explicit JuceHostedInstance (std::unique_ptr<juce::AudioPluginInstance> loaded)
        : instance (std::move (loaded))
    {
        instance->setPlayHead (&playHead);
    }

    ~JuceHostedInstance() override { instance->setPlayHead (nullptr); }

    void prepare() override
    {
        instance->prepareToPlay (48000.0, hostedBlockSize);
        buffer.setSize (2, hostedBlockSize);
        restartInput();
    }

    void automate (const char* parameter, float value) override
    {
        findParameter (*instance, parameter)->setValueNotifyingHost (value);
    }

    void setTempo (double bpm) override { playHead.bpm = bpm; }
    void saveState() override { instance->getStateInformation (state); }
    void loadSavedState() override { instance->setStateInformation (state.getData(), (int) state.getSize()); }

    void processBlock() override
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < hostedBlockSize; ++i)
                buffer.setSample (ch, i, nextInput());

        counted ([this] { instance->processBlock (buffer, midi); });
    }

    void release() override { instance->releaseResources(); }

    // JUCE's VST3 host stops processing and the component, then starts both again (the
    // plug-in's VST3 client resets the processor on the stop).
    bool reset() override
    {
        instance->reset();
        restartInput();
        return instance->getPluginDescription().pluginFormatName == "VST3";
    }

    std::vector<float> output() const override
    {
        std::vector<float> out (buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
        out.insert (out.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + buffer.getNumSamples());
        return out;
    }

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    TempoPlayHead playHead;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::MemoryBlock state;
};

// VST 2: a host calls setParameter from its audio thread while it plays automation, so
// those calls are counted with the blocks.
class Vst2Instance final : public HostedInstance
{
public:
    explicit Vst2Instance (const std::string& binary)
        : plugin (binary)
    {}

    bool isLoaded() const { return plugin.isLoaded(); }

    void prepare() override
    {
        Vst2Plugin::setHostTempo (120.0);
        plugin.resume (48000.0f, hostedBlockSize);
        restartInput();
    }

    void automate (const char* parameter, float value) override
    {
        const auto index = parameterIdentifiers().indexOf (parameter);
        counted ([&] { plugin.setParameter (index, value); });
    }

    void setTempo (double bpm) override { Vst2Plugin::setHostTempo (bpm); }

    void saveState() override
    {
        void* chunk = nullptr;
        const auto size = plugin.dispatch (Vst2Plugin::opcode ("getChunk"), 0, 0, &chunk);
        state.assign (static_cast<const char*> (chunk), (std::size_t) size);
    }

    void loadSavedState() override { plugin.dispatch (Vst2Plugin::opcode ("setChunk"), 0, (long) state.size(), state.data()); }

    void processBlock() override
    {
        for (auto& channel : inputs)
            for (auto& x : channel)
                x = nextInput();

        counted ([this] { plugin.processReplacing (inputs, outputs); });
    }

    void release() override
    {
        plugin.suspend();
        Vst2Plugin::setHostTempo (std::nullopt);
    }

    std::vector<float> output() const override
    {
        auto out = outputs[0];
        out.insert (out.end(), outputs[1].begin(), outputs[1].end());
        return out;
    }

    Vst2Plugin plugin;

private:
    std::vector<std::vector<float>> inputs = std::vector<std::vector<float>> (2, std::vector<float> (hostedBlockSize));
    std::vector<std::vector<float>> outputs = inputs;
    std::string state;
};

// CLAP: automation arrives as events inside the block (the plug-in renders up to each one),
// the tempo as the block's transport; the host's buffers are its own.
class ClapHostedInstance final : public HostedInstance
{
public:
    explicit ClapHostedInstance (const std::string& path)
        : module (path)
    {
        if (module.isLoaded())
            instance = std::make_unique<ClapInstance> (module);
        events.reserve (64);
        values.reserve (64);
    }

    bool isLoaded() const { return instance != nullptr && instance->isCreated(); }

    void prepare() override
    {
        active = instance->activate (48000.0, hostedBlockSize);
        restartInput();
    }

    // Before activation a host hands changes over through flush.
    void automate (const char* parameter, float value) override
    {
        const auto time = (std::uint32_t) (values.size() * 97 + 13) % hostedBlockSize;
        values.push_back (clapParamEvent (time, (clap::Id) parameterIdentifiers().indexOf (parameter), value));

        if (! active)
        {
            instance->flush ({ &values.back().header });
            values.clear();
        }
    }

    void setTempo (double bpm) override { transport = clapTransport (0, bpm, 0.0, true); }
    void saveState() override { state = instance->saveState().value_or (std::string()); }
    void loadSavedState() override { instance->loadState (state); }

    void processBlock() override
    {
        for (auto& channel : audio)
            for (auto& x : channel)
                x = nextInput();

        std::stable_sort (values.begin(), values.end(),
                          [] (const auto& a, const auto& b) { return a.header.time < b.header.time; });
        events.clear();
        for (const auto& value : values)
            events.push_back (&value.header);

        counted ([this] { instance->process (audio, events, &transport); });
        values.clear();
    }

    void release() override
    {
        instance->deactivate();
        active = false;
    }

    // On the audio thread, between blocks: counted with them.
    bool reset() override
    {
        counted ([this] { instance->reset(); });
        restartInput();
        return true;
    }

    std::vector<float> output() const override
    {
        auto out = audio[0];
        out.insert (out.end(), audio[1].begin(), audio[1].end());
        return out;
    }

private:
    bool active = false;
    ClapModule module;
    std::unique_ptr<ClapInstance> instance;
    std::vector<clap::EventParamValue> values;
    std::vector<const clap::EventHeader*> events;
    clap::EventTransport transport = clapTransport (0, 120.0, 0.0, true);
    std::vector<std::vector<float>> audio = std::vector<std::vector<float>> (2, std::vector<float> (hostedBlockSize));
    std::string state;
};

// Each format's binary, as its hosts load it: the instance, the binary whose code is
// counted and one of its entry points.
struct Format
{
    const char* name;
    std::unique_ptr<HostedInstance> (*open)();
    juce::String (*binary)();
    const char* entryPoint;
};

// VST3, LV2, VST 2 and CLAP.
extern const std::vector<Format> hostedFormats;
