#pragma once

#include "plugin/ParameterTable.h"
#include "plugin/clap/ClapAbi.h"
#include "plugin/clap/ClapEditor.h"
#include "plugin/clap/ClapEventLoop.h"
#include "plugin/clap/ClapOutgoingEvents.h"
#include "plugin/clap/ClapPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

class WendrelQT2090AudioProcessor;

// One plug-in instance as a CLAP host sees it: the clap::Plugin object around the same
// processor every format runs, and the extensions it answers (parameters, state, audio ports
// and their configurations, latency, the editor with the host's timers and descriptors, and
// loading the factory presets).
//
// Threads, as CLAP defines them: the host's main thread creates, activates, saves, loads and
// runs the editor; its audio thread runs process (and flush while processing). Nothing on the
// audio thread allocates, locks or waits: host events are applied to the processor's values
// (atomics), the user's edits come from a lock-free queue.
class ClapPluginInstance final : private juce::AudioProcessorListener
{
public:
    ClapPluginInstance (const clap::Host& host, const clap::PluginDescriptor& descriptor);
    ~ClapPluginInstance() override;

    const clap::Plugin* plugin() const noexcept { return &object; }

    // The extension tables and descriptor the entry point hands out.
    static const void* extension (const char* id);

private:
    static ClapPluginInstance& of (const clap::Plugin* plugin) { return *static_cast<ClapPluginInstance*> (plugin->pluginData); }

    // The plug-in object's calls.
    bool init();
    bool activate (double sampleRate, std::uint32_t minFrames, std::uint32_t maxFrames);
    void deactivate();
    void reset();
    std::int32_t process (const clap::Process& process);
    void onMainThread();
    // What the plug-in asked to be called back for, but the check of the values after a load.
    void servePendingRequests();

    // Events from the host, at their place in the block.
    void applyEvent (const clap::EventHeader& event, std::uint32_t at);
    void renderPart (float* const* channels, int numChannels, std::uint32_t start, std::uint32_t end);

    // Parameters
    bool parameterInfo (std::uint32_t index, clap::ParamInfo& info) const;
    bool parameterValue (clap::Id id, double& value) const;
    bool valueToText (clap::Id id, double value, char* text, std::uint32_t capacity) const;
    bool textToValue (clap::Id id, const char* text, double& value) const;
    void flush (const clap::InputEvents* in, const clap::OutputEvents* out);
    juce::AudioProcessorParameter* parameter (clap::Id id) const;

    // State
    bool saveState (const clap::OutputStream& stream);
    bool loadState (const clap::InputStream& stream);

    // Audio ports
    std::uint32_t portCount (bool isInput) const;
    bool portInfo (std::uint32_t index, bool isInput, clap::AudioPortInfo& info) const;
    bool portsConfig (std::uint32_t index, clap::AudioPortsConfig& config) const;
    bool selectPortsConfig (clap::Id id);

    // Editor
    bool guiApiSupported (const char* api, bool isFloating) const;
    bool createGui (const char* api, bool isFloating);
    void destroyGui();

    // Presets
    bool loadPreset (std::uint32_t locationKind, const char* location, const char* loadKey);

    // What the processor tells its host (the editor's edits, program changes).
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;
    void editReachedHost();

    // The values the host knows: the last it set, read or was told of each parameter.
    bool valuesDifferFromWhatHostKnows() const;
    void noteValuesHostKnows();
    void tellHostOfNewValues();
    WendrelQT2090AudioProcessor& ownProcessor() const;
    // Runs on the main thread now, or asks the host to call back there.
    void tellHostOnMainThread();
    bool isMainThread() const;

    template <typename Extension>
    const Extension* hostExtension (const char* id) const
    {
        return host.getExtension != nullptr ? static_cast<const Extension*> (host.getExtension (&host, id)) : nullptr;
    }

    const clap::Host& host;
    clap::Plugin object;
    const std::thread::id mainThread = std::this_thread::get_id();

    juce::ScopedJuceInitialiser_GUI juce; // first: the processor and the editor need JUCE running
    ClapMessageThread messageThread;      // before the processor, which may start timers
    std::unique_ptr<juce::AudioProcessor> processor;
    ClapPlayHead playHead;
    ClapOutgoingEvents outgoing;
    std::unique_ptr<ClapEditor> editor;
    juce::MidiBuffer noMidi;

    const clap::HostParams* hostParams = nullptr;
    const clap::HostState* hostState = nullptr;
    const clap::HostGui* hostGui = nullptr;
    const clap::HostTimerSupport* hostTimers = nullptr;
    const clap::HostPosixFdSupport* hostFds = nullptr;
    const clap::HostPresetLoad* hostPresetLoad = nullptr;

    mutable std::array<std::atomic<float>, numHostParameters> valuesHostKnows {}; // a value read is known too
    std::uint32_t maxFramesPerPart = 0;
    bool active = false;
    std::atomic<bool> rescanPending { false }, dirtyPending { false }, flushPending { false }, valuesCheckPending { false };

    friend struct ClapCallbacks;
};
