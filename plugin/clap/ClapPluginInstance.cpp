#include "plugin/clap/ClapPluginInstance.h"

#include "plugin/PatchXmlIO.h"
#include "plugin/WendrelQT2090AudioProcessor.h"
#include "plugin/clap/ClapExactValues.h"
#include "plugin/presets/FactoryPresetState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

// Defined with the processor; init takes ownership of what it returns.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
    // Set while the host itself changes the processor (a state or a preset it loads): what the
    // processor then reports is not the user's edit, and is not sent back to the host.
    thread_local int hostChangeDepth = 0;

    // Marks a host change for as long as the object lives, so that early returns end it too. The
    // depth is a count, so scopes may nest, and it is per thread: an edit made on another thread
    // meanwhile is still reported.
    struct HostChange
    {
        HostChange() { ++hostChangeDepth; }
        ~HostChange() { --hostChangeDepth; }
    };

    // The port layouts a host can choose; the first is the default.
    struct PortsConfig
    {
        const char* name;
        int inputs, outputs;
    };

    // The position in this array is the id the host selects by, and init selects entry 0, so
    // reordering the entries changes both the ids and the default.
    constexpr std::array<PortsConfig, 3> portsConfigs { {
        { "Stereo", 2, 2 },
        { "Mono", 1, 1 },
        { "Mono to stereo", 1, 2 },
    } };

    // A state is a few kilobytes; anything near this is not ours.
    constexpr std::uint64_t maxStateSize = 16u << 20;

    // The longest stretch handed to the processor at once: a host's block whole, however long,
    // so that what the processor decides once a block falls where it falls in other formats.
    constexpr std::uint32_t maxPartLength = (std::uint32_t) std::numeric_limits<int>::max();

    // How many events a host's list holds; none when the list is missing or incomplete.
    std::uint32_t eventCount (const clap::InputEvents* in)
    {
        // Callers loop from 0 up to this count, so a result of 0 also keeps them from calling
        // through a missing get.
        return in != nullptr && in->size != nullptr && in->get != nullptr ? in->size (in) : 0;
    }

    void copyText (char* destination, std::size_t capacity, const juce::String& text)
    {
        if (capacity == 0)
            return;

        const auto* utf8 = text.toRawUTF8();
        // One byte is kept for the terminator: with a capacity of 4, "Stereo" becomes "Ste".
        const auto length = std::min (std::strlen (utf8), capacity - 1);
        std::memcpy (destination, utf8, length);
        destination[length] = 0;
    }
} // namespace

//==============================================================================
// The C entry points of the plug-in object and its extensions, forwarding to the instance.
struct ClapCallbacks
{
    using Instance = ClapPluginInstance;
    static Instance& of (const clap::Plugin* p) { return Instance::of (p); }

    static bool init (const clap::Plugin* p) { return of (p).init(); }
    // The plug-in object is part of the instance, so the host's pointer is dead once this returns.
    static void destroy (const clap::Plugin* p) { delete &of (p); }
    static bool activate (const clap::Plugin* p, double rate, std::uint32_t minFrames, std::uint32_t maxFrames)
    {
        return of (p).activate (rate, minFrames, maxFrames);
    }
    static void deactivate (const clap::Plugin* p) { of (p).deactivate(); }
    // Nothing to do here or in stopProcessing: activate and deactivate prepare and release the
    // processor.
    static bool startProcessing (const clap::Plugin*) { return true; }
    static void stopProcessing (const clap::Plugin*) {}
    static void reset (const clap::Plugin* p) { of (p).reset(); }
    static std::int32_t process (const clap::Plugin* p, const clap::Process* process)
    {
        return process != nullptr ? of (p).process (*process) : clap::processError;
    }
    // The answer depends on the id alone, so it needs neither the instance nor a finished init.
    static const void* getExtension (const clap::Plugin*, const char* id) { return Instance::extension (id); }
    static void onMainThread (const clap::Plugin* p) { of (p).onMainThread(); }

    // Needs a successful init, as do the other calls that reach the processor: it is null until
    // then.
    static std::uint32_t paramsCount (const clap::Plugin* p) { return (std::uint32_t) of (p).processor->getParameters().size(); }
    static bool paramsInfo (const clap::Plugin* p, std::uint32_t index, clap::ParamInfo* info)
    {
        return info != nullptr && of (p).parameterInfo (index, *info);
    }
    static bool paramsValue (const clap::Plugin* p, clap::Id id, double* value)
    {
        return value != nullptr && of (p).parameterValue (id, *value);
    }
    static bool paramsValueToText (const clap::Plugin* p, clap::Id id, double value, char* text, std::uint32_t capacity)
    {
        // valueToText passes capacity - 1 on as the longest length, so a capacity of 0 has to stop
        // here.
        return text != nullptr && capacity > 0 && of (p).valueToText (id, value, text, capacity);
    }
    static bool paramsTextToValue (const clap::Plugin* p, clap::Id id, const char* text, double* value)
    {
        return text != nullptr && value != nullptr && of (p).textToValue (id, text, *value);
    }
    static void paramsFlush (const clap::Plugin* p, const clap::InputEvents* in, const clap::OutputEvents* out)
    {
        of (p).flush (in, out);
    }

    static bool stateSave (const clap::Plugin* p, const clap::OutputStream* stream)
    {
        return stream != nullptr && stream->write != nullptr && of (p).saveState (*stream);
    }
    static bool stateLoad (const clap::Plugin* p, const clap::InputStream* stream)
    {
        return stream != nullptr && stream->read != nullptr && of (p).loadState (*stream);
    }

    static std::uint32_t portsCount (const clap::Plugin* p, bool isInput) { return of (p).portCount (isInput); }
    static bool portsGet (const clap::Plugin* p, std::uint32_t index, bool isInput, clap::AudioPortInfo* info)
    {
        return info != nullptr && of (p).portInfo (index, isInput, *info);
    }
    static std::uint32_t configsCount (const clap::Plugin*) { return (std::uint32_t) portsConfigs.size(); }
    static bool configsGet (const clap::Plugin* p, std::uint32_t index, clap::AudioPortsConfig* config)
    {
        return config != nullptr && of (p).portsConfig (index, *config);
    }
    static bool configsSelect (const clap::Plugin* p, clap::Id id) { return of (p).selectPortsConfig (id); }

    static std::uint32_t latency (const clap::Plugin*) { return 0; }

    static bool guiApiSupported (const clap::Plugin* p, const char* api, bool floating)
    {
        return of (p).guiApiSupported (api, floating);
    }
    static bool guiPreferredApi (const clap::Plugin*, const char** api, bool* floating)
    {
        if (api == nullptr || floating == nullptr)
            return false;
        *api = clap::windowApiX11;
        *floating = false;
        return true;
    }
    static bool guiCreate (const clap::Plugin* p, const char* api, bool floating) { return of (p).createGui (api, floating); }
    static void guiDestroy (const clap::Plugin* p) { of (p).destroyGui(); }
    static bool guiSetScale (const clap::Plugin* p, double scale)
    {
        auto& editor = of (p).editor;
        if (editor != nullptr)
            editor->setScale (scale);
        return editor != nullptr;
    }
    static bool guiGetSize (const clap::Plugin* p, std::uint32_t* width, std::uint32_t* height)
    {
        if (of (p).editor == nullptr || width == nullptr || height == nullptr)
            return false;
        of (p).editor->size (*width, *height);
        return true;
    }
    static bool guiCanResize (const clap::Plugin*) { return false; } // its size changes with the zoom menu only
    static bool guiResizeHints (const clap::Plugin*, clap::GuiResizeHints* hints)
    {
        if (hints != nullptr)
            *hints = {}; // neither way: the size follows the zoom menu
        return hints != nullptr;
    }
    // Whatever size the host proposes is replaced by the current one, which is the only one
    // guiSetSize accepts.
    static bool guiAdjustSize (const clap::Plugin* p, std::uint32_t* width, std::uint32_t* height)
    {
        return guiGetSize (p, width, height);
    }
    // Changes nothing and only confirms: with the window at 800 x 600, that size is accepted and
    // 801 x 600 is refused. A resize the editor asked for passes, because ClapEditor fits its
    // window before it calls the host.
    static bool guiSetSize (const clap::Plugin* p, std::uint32_t width, std::uint32_t height)
    {
        std::uint32_t w = 0, h = 0;
        return guiGetSize (p, &w, &h) && w == width && h == height;
    }
    static bool guiSetParent (const clap::Plugin* p, const clap::Window* window)
    {
        auto& editor = of (p).editor;
        // The api name is compared before x11 is read, since that handle has a meaning only for an
        // X11 window.
        return editor != nullptr && window != nullptr && window->api != nullptr
            && std::strcmp (window->api, clap::windowApiX11) == 0 && editor->setParent (window->x11);
    }
    static bool guiSetTransient (const clap::Plugin*, const clap::Window*) { return false; }
    static void guiSuggestTitle (const clap::Plugin*, const char*) {}
    static bool guiShow (const clap::Plugin* p) { return guiVisible (p, true); }
    static bool guiHide (const clap::Plugin* p) { return guiVisible (p, false); }
    static bool guiVisible (const clap::Plugin* p, bool visible)
    {
        if (of (p).editor == nullptr)
            return false;
        of (p).editor->setVisible (visible);
        return true;
    }

    static void onTimer (const clap::Plugin* p, clap::Id timer)
    {
        auto& instance = of (p);
        if (instance.editor != nullptr && instance.editor->eventLoop() != nullptr)
            instance.editor->eventLoop()->onTimer (timer);
        instance.servePendingRequests(); // what the plug-in asked a host to call back for, if it did not
    }
    static void onFd (const clap::Plugin* p, int fd, std::uint32_t)
    {
        if (of (p).editor != nullptr && of (p).editor->eventLoop() != nullptr)
            of (p).editor->eventLoop()->onFd (fd);
    }

    static bool presetFromLocation (const clap::Plugin* p, std::uint32_t kind, const char* location, const char* key)
    {
        return of (p).loadPreset (kind, location, key);
    }

    // These tables are filled by position, so each entry must stay in the order of its struct.
    // They are static, so the pointers that extension() hands out stay valid while the module is
    // loaded and serve every instance.
    static constexpr clap::PluginParams params { paramsCount,       paramsInfo,        paramsValue,
                                                 paramsValueToText, paramsTextToValue, paramsFlush };
    static constexpr clap::PluginState state { stateSave, stateLoad };
    static constexpr clap::PluginAudioPorts audioPorts { portsCount, portsGet };
    static constexpr clap::PluginAudioPortsConfig audioPortsConfig { configsCount, configsGet, configsSelect };
    static constexpr clap::PluginLatency pluginLatency { latency };
    static constexpr clap::PluginGui gui { guiApiSupported, guiPreferredApi, guiCreate,       guiDestroy,    guiSetScale,
                                           guiGetSize,      guiCanResize,    guiResizeHints,  guiAdjustSize, guiSetSize,
                                           guiSetParent,    guiSetTransient, guiSuggestTitle, guiShow,       guiHide };
    static constexpr clap::PluginTimerSupport timerSupport { onTimer };
    static constexpr clap::PluginPosixFdSupport posixFdSupport { onFd };
    static constexpr clap::PluginPresetLoad presetLoad { presetFromLocation };
};

// Maps an extension id to its static table. Null tells the host that the extension is not
// supported, so a new extension needs both a table above and a test here.
const void* ClapPluginInstance::extension (const char* id)
{
    if (id == nullptr)
        return nullptr;

    const auto is = [id] (const char* name) { return std::strcmp (id, name) == 0; };

    if (is (clap::extParams))
        return &ClapCallbacks::params;
    if (is (clap::extState))
        return &ClapCallbacks::state;
    if (is (clap::extAudioPorts))
        return &ClapCallbacks::audioPorts;
    if (is (clap::extAudioPortsConfig))
        return &ClapCallbacks::audioPortsConfig;
    if (is (clap::extLatency))
        return &ClapCallbacks::pluginLatency;
    if (is (clap::extGui))
        return &ClapCallbacks::gui;
    if (is (clap::extTimerSupport))
        return &ClapCallbacks::timerSupport;
    if (is (clap::extPosixFdSupport))
        return &ClapCallbacks::posixFdSupport;
    // The draft id and the final one lead to the same table.
    if (is (clap::extPresetLoad) || is (clap::extPresetLoadDraft))
        return &ClapCallbacks::presetLoad;
    return nullptr;
}

//==============================================================================
ClapPluginInstance::ClapPluginInstance (const clap::Host& h, const clap::PluginDescriptor& descriptor)
    : host (h)
{
    // Only the function table is filled here. Asking the host for its extensions and creating the
    // processor are left to init, which can report failure.
    object.desc = &descriptor;
    object.pluginData = this;
    object.init = ClapCallbacks::init;
    object.destroy = ClapCallbacks::destroy;
    object.activate = ClapCallbacks::activate;
    object.deactivate = ClapCallbacks::deactivate;
    object.startProcessing = ClapCallbacks::startProcessing;
    object.stopProcessing = ClapCallbacks::stopProcessing;
    object.reset = ClapCallbacks::reset;
    object.process = ClapCallbacks::process;
    object.getExtension = ClapCallbacks::getExtension;
    object.onMainThread = ClapCallbacks::onMainThread;
}

ClapPluginInstance::~ClapPluginInstance()
{
    // The editor goes first: it refers to the processor, and its destructor still calls
    // editorBeingDeleted on it.
    editor.reset();

    if (processor != nullptr)
    {
        // From here on the processor's shutdown can no longer call back into this half-destroyed
        // instance.
        processor->removeListener (this);

        // Covers a host that destroys the plug-in without deactivating it.
        if (active)
            processor->releaseResources();

        processor.reset();
    }
}

bool ClapPluginInstance::init()
{
    if (processor != nullptr)
        return true;

    hostParams = hostExtension<clap::HostParams> (clap::extParams);
    hostState = hostExtension<clap::HostState> (clap::extState);
    hostGui = hostExtension<clap::HostGui> (clap::extGui);
    hostTimers = hostExtension<clap::HostTimerSupport> (clap::extTimerSupport);
    hostFds = hostExtension<clap::HostPosixFdSupport> (clap::extPosixFdSupport);
    hostPresetLoad = hostExtension<clap::HostPresetLoad> (clap::extPresetLoad);
    if (hostPresetLoad == nullptr)
        hostPresetLoad = hostExtension<clap::HostPresetLoad> (clap::extPresetLoadDraft);

    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor.reset (createPluginFilter());

    if (processor == nullptr)
        return false;

    selectPortsConfig (0);
    processor->setPlayHead (&playHead);
    processor->addListener (this);
    noteValuesHostKnows();
    return true;
}

bool ClapPluginInstance::activate (double sampleRate, std::uint32_t, std::uint32_t maxFrames)
{
    if (active || ! std::isfinite (sampleRate) || sampleRate <= 0.0 || maxFrames == 0)
        return false;

    // Any finite rate is accepted: one the circuits cannot run at passes the audio through dry.
    maxFramesPerPart = std::min (maxFrames, maxPartLength);
    playHead.setSampleRate (sampleRate);
    playHead.forget();
    processor->setRateAndBufferSizeDetails (sampleRate, (int) maxFramesPerPart);
    processor->prepareToPlay (sampleRate, (int) maxFramesPerPart);
    active = true;
    return true;
}

void ClapPluginInstance::deactivate()
{
    // releaseResources runs only after a matching prepareToPlay; a stray deactivate does nothing.
    if (! active)
        return;

    processor->releaseResources();
    active = false;
}

// As a new activation: the transport comes with the next block.
void ClapPluginInstance::reset()
{
    playHead.forget();
    processor->reset();
}

//==============================================================================
std::int32_t ClapPluginInstance::process (const clap::Process& p)
{
    if (! active)
        return clap::processError;

    juce::ScopedNoDenormals noDenormals;
    // Must come before any event is applied, as it resets the transport that a transport event
    // then replaces.
    playHead.startBlock (p.transport);
    const auto frames = p.framesCount;

    // The output buffer is processed in place: the input is copied into it first (a host may
    // hand the same buffers for both). Channels the host leaves out are silent.
    std::array<float*, 2> channels {};
    int numChannels = 0;

    if (p.audioOutputsCount > 0 && p.audioOutputs != nullptr && p.audioOutputs[0].data32 != nullptr)
    {
        const auto& out = p.audioOutputs[0];
        // The smaller of the two counts: a stereo buffer under the mono layout has only its first
        // channel rendered.
        const auto wanted = std::min<std::uint32_t> (out.channelCount, (std::uint32_t) processor->getTotalNumOutputChannels());

        // Stops at the first null pointer, so the channels collected are contiguous from 0 and
        // renderPart can pass them on as a plain array.
        while (numChannels < (int) std::min<std::uint32_t> (wanted, 2) && out.data32[numChannels] != nullptr)
        {
            channels[(size_t) numChannels] = out.data32[numChannels];
            ++numChannels;
        }

        const clap::AudioBuffer* in = p.audioInputsCount > 0 && p.audioInputs != nullptr ? p.audioInputs : nullptr;
        // Counts the input channels that both sides have; 0 when the host connects no input. With
        // "Mono to stereo" this is 1 while numChannels is 2, so channel 0 is copied and channel 1
        // is left for the processor to fill. With no input at all, both are cleared.
        const int numInputs = in != nullptr && in->data32 != nullptr
            ? (int) std::min<std::uint32_t> (in->channelCount, (std::uint32_t) processor->getTotalNumInputChannels())
            : 0;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float* source = ch < numInputs ? in->data32[ch] : nullptr;

            if (source == nullptr)
            {
                // A mono input feeds a second output channel in the processor itself.
                if (! (ch > 0 && numInputs == 1))
                    std::fill (channels[(size_t) ch], channels[(size_t) ch] + frames, 0.0f);
            }
            else if (source != channels[(size_t) ch])
            {
                // Skipped when the host passes the same buffer for both: the samples are already
                // in place.
                std::copy (source, source + frames, channels[(size_t) ch]);
            }
        }
    }

    // Each event takes effect at its sample: the block is rendered in parts between them. An
    // event out of order, or past the block's end, takes effect where rendering stands.
    std::uint32_t position = 0;
    const auto* in = p.inEvents;

    for (std::uint32_t i = 0, count = eventCount (in); i < count; ++i)
    {
        const auto* event = in->get (in, i);

        if (event == nullptr)
            continue;

        // The clamp keeps at between position and frames, so position never runs backwards or past
        // the end. In a block of 512 with events at 100 and 300, the parts are 0-100, 100-300 and
        // 300-512; an event stamped 50 that follows the one at 100 is applied at 100, with no part
        // rendered for it.
        const auto at = std::clamp (event->time, position, frames);

        if (at > position)
        {
            renderPart (channels.data(), numChannels, position, at);
            position = at;
        }

        // Applied after the part before it is rendered, so the earlier samples still use the old
        // value.
        applyEvent (*event, at);
    }

    // Renders what follows the last event: the whole block if there were no events, nothing if the
    // last one stood at the end.
    renderPart (channels.data(), numChannels, position, frames);
    // Edits leave after the rendering, so one that was queued while the block ran can still go
    // with it.
    outgoing.sendTo (p.outEvents);
    return clap::processContinue;
}

// Renders the samples from start up to, but not including, end, in slices of at most
// maxFramesPerPart. With a limit of 512, the range 100-1200 becomes 100-612, 612-1124 and
// 1124-1200.
void ClapPluginInstance::renderPart (float* const* channels, int numChannels, std::uint32_t start, std::uint32_t end)
{
    // With no output there is nothing to render, yet process still applies its events, so
    // parameters keep following the host.
    if (numChannels == 0)
        return;

    for (auto partStart = start; partStart < end;)
    {
        const auto length = std::min (end - partStart, maxFramesPerPart);
        // Set for each slice, so the play head reports the song position at its first sample and
        // not at the start of the block.
        playHead.setOffset (partStart);
        // Refers to the host's memory from partStart on without copying, so the processor writes
        // straight into the output.
        juce::AudioBuffer<float> part (channels, numChannels, (int) partStart, (int) length);
        processor->processBlock (part, noMidi);
        partStart += length;
    }
}

void ClapPluginInstance::applyEvent (const clap::EventHeader& event, std::uint32_t at)
{
    if (event.spaceId != clap::coreEventSpace)
        return;

    if (event.type == clap::eventParamValue && event.size >= sizeof (clap::EventParamValue))
    {
        const auto& change = reinterpret_cast<const clap::EventParamValue&> (event);

        // A value outside the range is held to it; one that is no number is ignored.
        if (auto* target = parameter (change.paramId); target != nullptr && std::isfinite (change.value))
        {
            target->setValue ((float) std::clamp (change.value, 0.0, 1.0));
            valuesHostKnows[(size_t) change.paramId] = target->getValue();
        }
    }
    else if (event.type == clap::eventTransport && event.size >= sizeof (clap::EventTransport))
    {
        playHead.update (reinterpret_cast<const clap::EventTransport&> (event), at);
    }
}

//==============================================================================
juce::AudioProcessorParameter* ClapPluginInstance::parameter (clap::Id id) const
{
    // The id is simply the index in the processor's list, so the order of the parameters must not
    // change between releases. Any other id gives null, including a negative listener index, which
    // becomes a very large id in the cast.
    const auto& parameters = processor->getParameters();
    return id < (clap::Id) parameters.size() ? parameters[(int) id] : nullptr;
}

bool ClapPluginInstance::parameterInfo (std::uint32_t index, clap::ParamInfo& info) const
{
    auto* target = parameter (index);

    if (target == nullptr)
        return false;

    info = {};
    info.id = index; // the same ids as the VST3 edition's
    // Every parameter is continuous to the host, as in the other formats: the switches and the
    // type lever read their bands from the normalised value.
    info.flags = clap::paramIsAutomatable;
    copyText (info.name, sizeof (info.name), target->getName ((int) sizeof (info.name) - 1));
    // The host sees the normalised range, so the values in events, queries and text conversions
    // are all between 0 and 1.
    info.minValue = 0.0;
    info.maxValue = 1.0;
    info.defaultValue = target->getDefaultValue();
    return true;
}

bool ClapPluginInstance::parameterValue (clap::Id id, double& value) const
{
    auto* target = parameter (id);

    if (target == nullptr)
        return false;

    value = target->getValue();
    valuesHostKnows[(size_t) id] = (float) value;
    return true;
}

bool ClapPluginInstance::valueToText (clap::Id id, double value, char* text, std::uint32_t capacity) const
{
    auto* target = parameter (id);

    if (target == nullptr || ! std::isfinite (value))
        return false;

    // Clamped as in applyEvent, so the text shown for an excessive value is that of the value it
    // would be held to.
    copyText (text, capacity, target->getText ((float) std::clamp (value, 0.0, 1.0), (int) capacity - 1));
    return true;
}

bool ClapPluginInstance::textToValue (clap::Id id, const char* text, double& value) const
{
    auto* target = parameter (id);

    if (target == nullptr)
        return false;

    // The parser may return a number outside the range for what the user typed; the host gets the
    // nearest valid one.
    value = std::clamp ((double) target->getValueForText (juce::String::fromUTF8 (text)), 0.0, 1.0);
    return true;
}

// Does the event work of process without audio: incoming changes are applied at once, with 0 as
// their sample since there is no block, and the queued edits are handed over. It does not need the
// plug-in to be active.
void ClapPluginInstance::flush (const clap::InputEvents* in, const clap::OutputEvents* out)
{
    for (std::uint32_t i = 0, count = eventCount (in); i < count; ++i)
        if (const auto* event = in->get (in, i))
            applyEvent (*event, 0);

    outgoing.sendTo (out);
}

//==============================================================================
bool ClapPluginInstance::saveState (const clap::OutputStream& stream)
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    ClapExactValues::append (ownProcessor().getProgramBank(), state);

    const auto* data = static_cast<const char*> (state.getData());
    std::uint64_t left = state.getSize();

    while (left > 0)
    {
        const auto written = stream.write (&stream, data, left);

        if (written <= 0)
            return false;

        const auto step = std::min ((std::uint64_t) written, left);
        data += step;
        left -= step;
    }

    return true;
}

bool ClapPluginInstance::loadState (const clap::InputStream& stream)
{
    juce::MemoryBlock state;
    std::array<char, 16384> buffer;

    for (;;)
    {
        const auto read = stream.read (&stream, buffer.data(), buffer.size());

        if (read == 0)
            break;

        if (read < 0 || (std::uint64_t) read > buffer.size() || state.getSize() + (std::uint64_t) read > maxStateSize)
            return false; // a broken stream: the plug-in stays as it was

        state.append (buffer.data(), (size_t) read);
    }

    if (PatchXmlIO::parseStateChunk (state.getData(), (int) state.getSize()) == nullptr)
        return false;

    // Not told as the user's change: a host such as Qtractor would take the project it is
    // opening as modified. Values the host has not seen yet are told as a rescan.
    {
        const HostChange fromHost;
        processor->setStateInformation (state.getData(), (int) state.getSize());

        if (ClapExactValues::restore (ownProcessor().getProgramBank(), state.getData(), state.getSize()))
            processor->setCurrentProgram (processor->getCurrentProgram()); // the exact values become live
    }

    tellHostOfNewValues();
    return true;
}

//==============================================================================
std::uint32_t ClapPluginInstance::portCount (bool) const { return 1; }

// Describes the single port of each direction as the layout chosen last has it, so the answer can
// change after selectPortsConfig.
bool ClapPluginInstance::portInfo (std::uint32_t index, bool isInput, clap::AudioPortInfo& info) const
{
    if (index != 0)
        return false;

    const int channels = isInput ? processor->getTotalNumInputChannels() : processor->getTotalNumOutputChannels();
    const bool inPlace = processor->getTotalNumInputChannels() == processor->getTotalNumOutputChannels();

    info = {};
    info.id = 0;
    copyText (info.name, sizeof (info.name), isInput ? "Input" : "Output");
    info.flags = clap::audioPortIsMain;
    info.channelCount = (std::uint32_t) channels;
    info.portType = channels == 2 ? clap::portStereo : clap::portMono;
    // Names the port of the other direction that may share its buffer, here id 0. With "Mono to
    // stereo" the counts are 1 and 2, so no pair is offered.
    info.inPlacePair = inPlace ? 0 : clap::invalidId;
    return true;
}

bool ClapPluginInstance::portsConfig (std::uint32_t index, clap::AudioPortsConfig& config) const
{
    if (index >= portsConfigs.size())
        return false;

    const auto& layout = portsConfigs[index];
    config = {};
    config.id = index;
    copyText (config.name, sizeof (config.name), layout.name);
    config.inputPortCount = config.outputPortCount = 1;
    config.hasMainInput = config.hasMainOutput = true;
    config.mainInputChannelCount = (std::uint32_t) layout.inputs;
    config.mainInputPortType = layout.inputs == 2 ? clap::portStereo : clap::portMono;
    config.mainOutputChannelCount = (std::uint32_t) layout.outputs;
    config.mainOutputPortType = layout.outputs == 2 ? clap::portStereo : clap::portMono;
    return true;
}

bool ClapPluginInstance::selectPortsConfig (clap::Id id)
{
    // The processor was prepared for its present channels, so the layout can change only between
    // deactivate and the next activate.
    if (active || id >= portsConfigs.size())
        return false;

    const auto set = [] (int channels) {
        return channels == 2 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
    };

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set (portsConfigs[id].inputs));
    layout.outputBuses.add (set (portsConfigs[id].outputs));
    // The processor has the last word: false means that it does not support the layout.
    return processor->setBusesLayout (layout);
}

//==============================================================================
// Embedded in an X11 window. Hosts ask while they scan too, with a host object that offers
// nothing: the answer does not depend on the host.
bool ClapPluginInstance::guiApiSupported (const char* api, bool isFloating) const
{
    return api != nullptr && std::strcmp (api, clap::windowApiX11) == 0 && ! isFloating;
}

bool ClapPluginInstance::createGui (const char* api, bool isFloating)
{
    // One editor at a time: the host has to destroy the first before it creates another.
    if (editor != nullptr || ! guiApiSupported (api, isFloating))
        return false;

    // Capturing this is sound because the editor that holds the function is a member, and the
    // destructor deletes it first.
    auto requestResize = [this] (std::uint32_t width, std::uint32_t height) {
        if (hostGui != nullptr && hostGui->requestResize != nullptr)
            hostGui->requestResize (&host, width, height);
    };

    // Built before the editor, since it makes the calling thread JUCE's message thread, on which
    // the components are then created. When it is null, ClapEditor carries its calls over to
    // JUCE's own thread.
    auto loop = ClapHostDrivenLoop::canRunIn (hostTimers, hostFds)
        ? std::make_unique<ClapHostDrivenLoop> (host, hostTimers, hostFds)
        : nullptr;
    editor = std::make_unique<ClapEditor> (*processor, std::move (loop), std::move (requestResize));
    return true;
}

// ClapEditor deletes its components before its loop, so they still have their message thread while
// they go. Without an editor this does nothing.
void ClapPluginInstance::destroyGui() { editor.reset(); }

//==============================================================================
// The factory presets are offered with their paths as keys; one loads into the current
// program's active slot, as when chosen from the pedal's preset menu.
bool ClapPluginInstance::loadPreset (std::uint32_t locationKind, const char* location, const char* loadKey)
{
    const auto& presets = factoryPresets();
    const auto found = std::find_if (presets.begin(), presets.end(), [loadKey] (const FactoryPreset& preset) {
        return loadKey != nullptr && factoryPresetPath (preset) == juce::String::fromUTF8 (loadKey);
    });

    if (locationKind != clap::presetLocationPlugin || found == presets.end())
    {
        if (hostPresetLoad != nullptr && hostPresetLoad->onError != nullptr)
            hostPresetLoad->onError (&host, locationKind, location, loadKey, 0, "Not a preset of this plug-in");
        return false;
    }

    const auto state = factoryPresetState (*found);
    {
        const HostChange fromHost;
        processor->setStateInformation (state.getData(), (int) state.getSize());
    }

    tellHostOfNewValues();

    if (hostPresetLoad != nullptr && hostPresetLoad->loaded != nullptr)
        hostPresetLoad->loaded (&host, locationKind, location, loadKey);
    return true;
}

//==============================================================================
void ClapPluginInstance::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    if (hostChangeDepth == 0 && parameter ((clap::Id) index) != nullptr)
    {
        outgoing.push (ClapOutgoingEvents::Kind::value, (clap::Id) index, value);
        valuesHostKnows[(size_t) index] = value;
        // The user's edit changes the project: not every host takes a value event as that
        // (Qtractor 0.9.31 does not), so it is told so too, or the edit is lost on quitting.
        dirtyPending = true;
        editReachedHost();
    }
}

void ClapPluginInstance::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    // The begin and end marks go through the same queue as the values, so the host receives them
    // in the order of the gesture.
    if (hostChangeDepth == 0 && parameter ((clap::Id) index) != nullptr)
    {
        outgoing.push (ClapOutgoingEvents::Kind::gestureBegin, (clap::Id) index);
        editReachedHost();
    }
}

void ClapPluginInstance::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (hostChangeDepth == 0 && parameter ((clap::Id) index) != nullptr)
    {
        outgoing.push (ClapOutgoingEvents::Kind::gestureEnd, (clap::Id) index);
        editReachedHost();
    }
}

void ClapPluginInstance::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    if (hostChangeDepth != 0)
        return;

    // A program change sets both flags: the parameters have new values, and the project differs
    // from what was saved.
    if (details.programChanged || details.parameterInfoChanged)
        rescanPending = true;

    // A/B, a preset's path, a program's name: the project changed without a parameter.
    if (details.nonParameterStateChanged || details.programChanged)
        dirtyPending = true;

    tellHostOnMainThread();
}

WendrelQT2090AudioProcessor& ClapPluginInstance::ownProcessor() const
{
    return static_cast<WendrelQT2090AudioProcessor&> (*processor);
}

bool ClapPluginInstance::valuesDifferFromWhatHostKnows() const
{
    const auto& parameters = processor->getParameters();

    for (size_t i = 0; i < valuesHostKnows.size(); ++i)
        if (parameters[(int) i]->getValue() != valuesHostKnows[i].load())
            return true;

    return false;
}

void ClapPluginInstance::noteValuesHostKnows()
{
    const auto& parameters = processor->getParameters();

    for (size_t i = 0; i < valuesHostKnows.size(); ++i)
        valuesHostKnows[i] = parameters[(int) i]->getValue();
}

// After a load: a rescan of the values, when any differs from what the host last set, read or
// was told, so that a host re-reads what it does not have. Asked for from the host's main loop,
// after the call that loaded: a host opening a project sets its own record of the values after
// loading the state (Qtractor does), and one that then holds the loaded values finds nothing
// changed when it re-reads them.
void ClapPluginInstance::tellHostOfNewValues()
{
    valuesCheckPending = true;

    if (host.requestCallback != nullptr)
        host.requestCallback (&host);
}

// Called after the push, so the edit is already in the queue when the host answers the request
// with a flush.
void ClapPluginInstance::editReachedHost()
{
    flushPending = true;
    tellHostOnMainThread();
}

// The thread that created the instance: hosts create plug-ins on their main thread, and not
// every host's thread check tells it from other threads that are not the audio thread.
bool ClapPluginInstance::isMainThread() const { return std::this_thread::get_id() == mainThread; }

void ClapPluginInstance::tellHostOnMainThread()
{
    if (isMainThread())
        servePendingRequests();
    else if (host.requestCallback != nullptr)
        host.requestCallback (&host);
}

// The host's call back. The check of the values after a load is made only here, just after the
// call that loaded: made later (from the editor's timer, for a host that never calls back, as
// Qtractor 0.9.31), it would compare the values with what the host set before the load, and
// have the host re-read values it holds in its own way already (Qtractor then takes its
// project as modified).
void ClapPluginInstance::onMainThread()
{
    if (valuesCheckPending.exchange (false) && valuesDifferFromWhatHostKnows())
    {
        noteValuesHostKnows();
        rescanPending = true;
    }

    servePendingRequests();
}

void ClapPluginInstance::servePendingRequests()
{
    // The host takes the queued edits with its next block, or through flush when it is not
    // processing.
    if (flushPending.exchange (false) && hostParams != nullptr && hostParams->requestFlush != nullptr)
        hostParams->requestFlush (&host);

    if (rescanPending.exchange (false) && hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (&host, clap::rescanValues | clap::rescanText);

    if (dirtyPending.exchange (false) && hostState != nullptr && hostState->markDirty != nullptr)
        hostState->markDirty (&host);
}
