/*
 * Plays the host's side of CLAP for one plug-in: it opens the library, hands the plug-in a host
 * record, and drives it through parameters, state, editor and audio blocks. Callbacks find their
 * ClapInstance through hostData or a list's ctx, and leave what they learn in told, lastSent,
 * timers, fds and callbackRequested. Requests for timers, descriptors and main-thread calls are
 * only stored at first; pumpMainLoop acts on them later. A ClapModule must outlive the instances
 * made from it, because their function pointers lead into its library.
 */
#include "tests/host/ClapHost.h"

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

ClapModule::ClapModule (const std::string& path)
{
    // RTLD_NOW makes an unresolved symbol fail here instead of at some later call, and RTLD_LOCAL
    // keeps the module's symbols out of the lookup for libraries loaded afterwards.
    library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        error = dlerror();
        return;
    }

    const auto* found = static_cast<const clap::PluginEntry*> (dlsym (library, "clap_entry"));

    // The version is checked before init is called, since the rest of the record can only be
    // relied on when the ABI matches. On failure entry stays null, so the destructor skips deinit
    // but still closes the library.
    if (found == nullptr || ! clap::isCompatible (found->clapVersion) || ! found->init (path.c_str()))
    {
        error = "no usable clap_entry in " + path;
        return;
    }

    entry = found;
}

ClapModule::~ClapModule()
{
    // deinit is code inside the library, so it has to run before dlclose. It pairs with a
    // successful init, the only case in which entry is set.
    if (entry != nullptr)
        entry->deinit();

    if (library != nullptr)
        dlclose (library);
}

const clap::PluginFactory* ClapModule::pluginFactory() const
{
    return static_cast<const clap::PluginFactory*> (factory (clap::pluginFactoryId));
}

const void* ClapModule::factory (const char* id) const { return entry != nullptr ? entry->getFactory (id) : nullptr; }

//==============================================================================
namespace
{
    // Shows a vector of event pointers as CLAP's C-style input list. It holds a reference, so the
    // vector must outlive the plug-in call that reads it.
    struct EventList
    {
        const std::vector<const clap::EventHeader*>& events;

        static std::uint32_t size (const clap::InputEvents* list)
        {
            return (std::uint32_t) static_cast<const EventList*> (list->ctx)->events.size();
        }

        static const clap::EventHeader* get (const clap::InputEvents* list, std::uint32_t index)
        {
            const auto& events = static_cast<const EventList*> (list->ctx)->events;
            return index < events.size() ? events[index] : nullptr;
        }
    };

    // One context for both directions: saveState sets only written, loadState sets source,
    // readLimit and failAfter.
    struct StringStream
    {
        std::string* written = nullptr;
        const std::string* source = nullptr;
        std::size_t position = 0, readLimit = 0;
        std::optional<std::size_t> failAfter;

        static std::int64_t write (const clap::OutputStream* stream, const void* buffer, std::uint64_t size)
        {
            auto& self = *static_cast<StringStream*> (stream->ctx);
            // Takes the whole chunk at once, so the plug-in is never given a partial write to
            // continue.
            self.written->append (static_cast<const char*> (buffer), size);
            return (std::int64_t) size;
        }

        static std::int64_t read (const clap::InputStream* stream, void* buffer, std::uint64_t size)
        {
            auto& self = *static_cast<StringStream*> (stream->ctx);

            // Checked only when a read begins, against the bytes already handed over. With
            // failAfter 10 and reads of 4, three reads succeed and reach 12, then the fourth
            // returns -1; failAfter 0 fails the first read.
            if (self.failAfter && self.position >= *self.failAfter)
                return -1;

            // The smallest of what was asked, the cap and what is left. Ten bytes with a readLimit
            // of 4 arrive as 4, 4, 2 and then 0, which means end of stream.
            const auto n = std::min<std::size_t> ({ (std::size_t) size, self.readLimit, self.source->size() - self.position });
            std::memcpy (buffer, self.source->data() + self.position, n);
            self.position += n;
            return (std::int64_t) n;
        }
    };
} // namespace

// Nested in ClapInstance so that these plain static functions, which the C ABI needs, can still
// reach its private members.
struct ClapInstance::HostCallbacks
{
    static ClapInstance& of (const clap::Host* h) { return *static_cast<ClapInstance*> (h->hostData); }

    static const void* getExtension (const clap::Host* h, const char* id)
    {
        // Compares the text, because the plug-in's id strings live in its own library at other
        // addresses.
        const auto is = [id] (const char* name) { return std::strcmp (id, name) == 0; };

        if (is (clap::extParams))
            return &params;
        if (is (clap::extState))
            return &state;
        if (is (clap::extGui))
            return &gui;
        if (is (clap::extThreadCheck))
            return &threadCheck;
        if (is (clap::extLog))
            return &log;
        if (is (clap::extPresetLoad))
            return &presetLoad;
        // Without offerMainLoop both main-loop extensions come back as null, so the plug-in meets
        // a host that has neither timers nor descriptors.
        if (of (h).options.offerMainLoop && is (clap::extTimerSupport))
            return &timerSupport;
        if (of (h).options.offerMainLoop && is (clap::extPosixFdSupport))
            return &fdSupport;
        return nullptr;
    }

    static void requestRestart (const clap::Host*) {}
    static void requestProcess (const clap::Host*) {}
    static void requestCallback (const clap::Host* h)
    {
        // Only sets a flag, as the request may come from any thread or from within another plug-in
        // call. Several requests before the next pass lead to one onMainThread, while the counter
        // below counts each.
        of (h).callbackRequested = true;
        ++of (h).told.callbacksRequested;
    }

    // Counts a call from the wrong thread and lets the callback carry on, so a test can finish and
    // then look at the total.
    static void onMainThreadOnly (const clap::Host* h)
    {
        if (! isMainThread (h))
            ++of (h).told.offMainThread;
    }

    static void rescan (const clap::Host* h, std::uint32_t flags)
    {
        onMainThreadOnly (h);
        auto& told = of (h).told;
        ++told.rescans;
        told.rescanFlags |= flags;
        // active changes only after the plug-in's own activate or deactivate has returned, so a
        // full rescan made inside deactivate still counts here.
        if ((flags & clap::rescanAll) != 0 && of (h).active)
            ++told.rescansOfAllWhileActive;
    }
    static void clear (const clap::Host* h, clap::Id, std::uint32_t) { onMainThreadOnly (h); }
    static void requestFlush (const clap::Host* h)
    {
        onMainThreadOnly (h); // never from the audio thread
        ++of (h).told.flushRequests;
    }
    static void markDirty (const clap::Host* h)
    {
        onMainThreadOnly (h);
        ++of (h).told.dirtyMarks;
    }

    static void resizeHintsChanged (const clap::Host*) {}
    static bool requestResize (const clap::Host* h, std::uint32_t width, std::uint32_t height)
    {
        onMainThreadOnly (h);
        of (h).told.resizeRequests.emplace_back (width, height);
        // Agrees without resizing any window; the wanted size is just kept for the test to read.
        return true;
    }
    static bool requestShow (const clap::Host*) { return false; }
    static bool requestHide (const clap::Host*) { return false; }
    static void closed (const clap::Host*, bool) {}

    static bool isMainThread (const clap::Host*) { return std::this_thread::get_id() == mainThread; }
    // Knows two kinds of thread only: whatever is not the main thread passes for the audio thread.
    static bool isAudioThread (const clap::Host* h) { return ! isMainThread (h); }
    static void logMessage (const clap::Host*, std::int32_t, const char*) {}

    // Ids count up and are not given out again after unregisterTimer. The period is stored but
    // does not set the pace: pumpMainLoop calls all timers at its own interval.
    static bool registerTimer (const clap::Host* h, std::uint32_t period, clap::Id* id)
    {
        *id = of (h).nextTimer++;
        of (h).timers[*id] = period;
        return true;
    }
    static bool unregisterTimer (const clap::Host* h, clap::Id id) { return of (h).timers.erase (id) == 1; }

    static bool registerFd (const clap::Host* h, int fd, std::uint32_t)
    {
        auto& fds = of (h).fds;
        // Refusing a second registration keeps each descriptor in the list once, so unregisterFd
        // has to erase only one entry.
        if (std::find (fds.begin(), fds.end(), fd) != fds.end())
            return false;
        fds.push_back (fd);
        return true;
    }
    static bool modifyFd (const clap::Host*, int, std::uint32_t) { return true; }
    static bool unregisterFd (const clap::Host* h, int fd)
    {
        auto& fds = of (h).fds;
        const auto found = std::find (fds.begin(), fds.end(), fd);
        if (found == fds.end())
            return false;
        fds.erase (found);
        return true;
    }

    static void presetError (const clap::Host* h, std::uint32_t, const char*, const char*, std::int32_t, const char*)
    {
        ++of (h).told.presetErrors;
    }
    static void presetLoaded (const clap::Host* h, std::uint32_t, const char*, const char*) { ++of (h).told.presetsLoaded; }

    static bool pushEvent (const clap::OutputEvents* list, const clap::EventHeader* event)
    {
        auto& self = *static_cast<ClapInstance*> (list->ctx);
        // Reads the parameter through the gesture layout before looking at the type, which relies
        // on paramId having the same offset in value events.
        self.lastSent.emplace_back (event->type, reinterpret_cast<const clap::EventParamGesture*> (event)->paramId);

        if (event->type == clap::eventParamValue)
            self.told.values.push_back (*reinterpret_cast<const clap::EventParamValue*> (event));
        else
            self.told.gestures.emplace_back (event->type, reinterpret_cast<const clap::EventParamGesture*> (event)->paramId);
        return true;
    }

    // getExtension hands out the addresses of these tables, so they are static and outlive every
    // plug-in. The functions stand in the order of the ABI's fields.
    static constexpr clap::HostParams params { rescan, clear, requestFlush };
    static constexpr clap::HostState state { markDirty };
    static constexpr clap::HostGui gui { resizeHintsChanged, requestResize, requestShow, requestHide, closed };
    static constexpr clap::HostThreadCheck threadCheck { isMainThread, isAudioThread };
    static constexpr clap::HostLog log { logMessage };
    static constexpr clap::HostTimerSupport timerSupport { registerTimer, unregisterTimer };
    static constexpr clap::HostPosixFdSupport fdSupport { registerFd, modifyFd, unregisterFd };
    static constexpr clap::HostPresetLoad presetLoad { presetError, presetLoaded };

    // Shared by all instances and set by the latest constructor, so instances used together must
    // be created on the same thread.
    static inline std::thread::id mainThread;
};

ClapInstance::ClapInstance (const ClapModule& module, Options o)
    : options (o)
{
    // Set before the plug-in exists, because it may ask for the thread check as early as
    // createPlugin or init.
    HostCallbacks::mainThread = std::this_thread::get_id();
    host = { clap::abiVersion,
             this,
             "Wendrel host check",
             "Sorvan",
             "",
             "1.0",
             HostCallbacks::getExtension,
             HostCallbacks::requestRestart,
             HostCallbacks::requestProcess,
             HostCallbacks::requestCallback };

    const auto* factory = module.pluginFactory();

    // Expects exactly one plug-in in the factory; otherwise plugin stays null and isCreated()
    // answers false.
    if (factory == nullptr || factory->getPluginCount (factory) != 1)
        return;

    plugin = factory->createPlugin (factory, &host, factory->getPluginDescriptor (factory, 0)->id);

    // A plug-in that refuses init is destroyed here, and the null pointer keeps the destructor
    // from doing it again.
    if (plugin != nullptr && ! plugin->init (plugin))
    {
        plugin->destroy (plugin);
        plugin = nullptr;
    }
}

ClapInstance::~ClapInstance()
{
    if (plugin == nullptr)
        return;

    // The editor goes first and processing stops next, because destroy ends the plug-in that both
    // calls need.
    closeEditor();
    deactivate();
    plugin->destroy (plugin);
}

double ClapInstance::value (clap::Id id) const
{
    // The result of getValue is not looked at: if the plug-in writes nothing, -1.0 is what the
    // caller sees.
    double v = -1.0;
    extension<clap::PluginParams> (clap::extParams)->getValue (plugin, id, &v);
    return v;
}

std::string ClapInstance::text (clap::Id id, double v) const
{
    char buffer[64] = {};
    return extension<clap::PluginParams> (clap::extParams)->valueToText (plugin, id, v, buffer, sizeof (buffer)) ? buffer
                                                                                                                 : "(none)";
}

bool ClapInstance::activate (double sampleRate, std::uint32_t maxFrames)
{
    // Allows blocks from 1 to maxFrames frames. active follows activate alone, so if
    // startProcessing refuses, this returns false but deactivate() still releases the plug-in.
    active = plugin->activate (plugin, sampleRate, 1, maxFrames);
    return active && plugin->startProcessing (plugin);
}

void ClapInstance::deactivate()
{
    if (! active)
        return;

    plugin->stopProcessing (plugin);
    plugin->deactivate (plugin);
    active = false;
}

void ClapInstance::reset() { plugin->reset (plugin); }

std::int32_t ClapInstance::process (std::vector<std::vector<float>>& audio, const std::vector<const clap::EventHeader*>& events,
                                    const clap::EventTransport* transport)
{
    // Separate input and output buffers, as most hosts hand them, or the same ones.
    static thread_local std::vector<std::vector<float>> outputs;
    // Kept per thread between calls, so blocks of a steady size need no new memory. Old samples
    // are not cleared, so the plug-in has to write each output sample itself.
    outputs.resize (audio.size());
    float *inputPointers[2] {}, *outputPointers[2] {};

    for (size_t ch = 0; ch < audio.size() && ch < 2; ++ch)
    {
        outputs[ch].resize (audio[ch].size());
        inputPointers[ch] = audio[ch].data();
        outputPointers[ch] = options.inPlace ? audio[ch].data() : outputs[ch].data();
    }

    clap::AudioBuffer input { inputPointers, nullptr, (std::uint32_t) audio.size(), 0, 0 };
    clap::AudioBuffer output { outputPointers, nullptr, (std::uint32_t) audio.size(), 0, 0 };
    EventList list { events };
    const clap::InputEvents in { &list, EventList::size, EventList::get };
    const clap::OutputEvents out { this, HostCallbacks::pushEvent };
    lastSent.clear();

    // The frame count comes from the first channel, so the others must be as long; no channels
    // means zero frames.
    const clap::Process process { 0,   audio.empty() ? 0 : (std::uint32_t) audio[0].size(), transport, &input, &output, 1, 1, &in,
                                  &out };
    const auto status = plugin->process (plugin, &process);

    // Brings the result back into audio, so callers read it from the same place in both buffer
    // modes.
    if (! options.inPlace)
        for (size_t ch = 0; ch < audio.size(); ++ch)
            std::copy (outputs[ch].begin(), outputs[ch].end(), audio[ch].begin());

    return status;
}

void ClapInstance::flush (const std::vector<const clap::EventHeader*>& events)
{
    EventList list { events };
    const clap::InputEvents in { &list, EventList::size, EventList::get };
    const clap::OutputEvents out { this, HostCallbacks::pushEvent };
    lastSent.clear();
    extension<clap::PluginParams> (clap::extParams)->flush (plugin, &in, &out);
}

std::optional<std::string> ClapInstance::saveState() const
{
    std::string written;
    StringStream stream;
    stream.written = &written;
    const clap::OutputStream out { &stream, StringStream::write };

    // A failed save drops whatever was already written; an empty string therefore means a save
    // that succeeded without writing.
    if (! extension<clap::PluginState> (clap::extState)->save (plugin, &out))
        return std::nullopt;
    return written;
}

bool ClapInstance::loadState (const std::string& data, std::size_t readLimit, std::optional<std::size_t> failAfter) const
{
    StringStream stream;
    stream.source = &data;
    stream.readLimit = readLimit;
    stream.failAfter = failAfter;
    const clap::InputStream in { &stream, StringStream::read };
    return extension<clap::PluginState> (clap::extState)->load (plugin, &in);
}

bool ClapInstance::openEditor (unsigned long parentWindow, std::optional<double> scale)
{
    // The chain below stops at the first refusal. A false answer can leave an editor that was
    // already created, which closeEditor() then destroys.
    const auto* gui = extension<clap::PluginGui> (clap::extGui);
    const clap::Window window { clap::windowApiX11, { reinterpret_cast<void*> (parentWindow) } };

    // In the order hosts use: the scale before the size is asked and the window given.
    return gui->isApiSupported (plugin, clap::windowApiX11, false) && gui->create (plugin, clap::windowApiX11, false)
        && (! scale || gui->setScale (plugin, *scale)) && gui->setParent (plugin, &window) && gui->show (plugin);
}

void ClapInstance::closeEditor()
{
    if (const auto* gui = extension<clap::PluginGui> (clap::extGui))
        gui->destroy (plugin);
}

// Blocks the calling thread, which should be the main one, for about the given time. Zero
// milliseconds makes no pass at all.
void ClapInstance::pumpMainLoop (int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds (milliseconds);
    auto nextTimers = Clock::now();

    while (Clock::now() < end)
    {
        // Built anew on each pass, because onFd may register or remove descriptors while the
        // results are being walked.
        std::vector<pollfd> polled;
        for (int fd : fds)
            polled.push_back ({ fd, POLLIN, 0 });

        // The 5 ms limit gives timers and callbacks their turn when no descriptor is ready, and
        // with no descriptors it serves as the loop's sleep.
        if (::poll (polled.data(), (nfds_t) polled.size(), 5) > 0)
            if (const auto* fdSupport = extension<clap::PluginPosixFdSupport> (clap::extPosixFdSupport))
                for (const auto& p : polled)
                    if ((p.revents & (POLLIN | POLLERR)) != 0)
                        fdSupport->onFd (plugin, p.fd, clap::fdRead);

        if (Clock::now() >= nextTimers)
        {
            // onTimer may add or remove timers, which could invalidate an iterator into the map
            // itself.
            const auto copy = timers;
            if (const auto* timerSupport = extension<clap::PluginTimerSupport> (clap::extTimerSupport))
                for (const auto& timer : copy)
                    timerSupport->onTimer (plugin, timer.first);
            // Counted from now, so a late pass does not cause a burst to catch up. The first round
            // is due at once; pumping 60 ms gives about four.
            nextTimers = Clock::now() + std::chrono::milliseconds (15);
        }

        // The flag is cleared before the call, so a request made inside onMainThread survives for
        // the next pass. It is also cleared when callsBack is off, and the request is then
        // dropped.
        if (std::exchange (callbackRequested, false) && options.callsBack)
            plugin->onMainThread (plugin);
    }
}

clap::EventParamValue clapParamEvent (std::uint32_t time, clap::Id id, double value)
{
    clap::EventParamValue event {};
    // The size is that of the whole event, not of the header, so a reader can tell how much
    // follows.
    event.header = { sizeof (event), time, clap::coreEventSpace, clap::eventParamValue, 0 };
    event.paramId = id;
    // In CLAP -1 matches any note, port, channel or key, so the event addresses the parameter as a
    // whole.
    event.noteId = -1;
    event.portIndex = event.channel = event.key = -1;
    event.value = value;
    return event;
}

std::vector<const clap::EventHeader*> clapEvents (const std::vector<clap::EventParamValue>& values)
{
    std::vector<const clap::EventHeader*> events;
    // Must iterate by reference: the address of a copy would dangle after each turn.
    for (const auto& value : values)
        events.push_back (&value.header);
    return events;
}

clap::EventTransport clapTransport (std::uint32_t time, double bpm, double beats, bool playing)
{
    clap::EventTransport transport {};
    transport.header = { sizeof (transport), time, clap::coreEventSpace, clap::eventTransport, 0 };
    transport.flags = clap::transportHasTempo | clap::transportHasBeatsTimeline | (playing ? clap::transportIsPlaying : 0u);
    // CLAP beat times are fixed-point integers: 1.5 beats become 1.5 times the factor, rounded to
    // the nearest step.
    transport.songPosBeats = (clap::BeatTime) std::llround (beats * clap::fixedPointFactor);
    transport.tempo = bpm;
    transport.timeSigNumerator = 4;
    transport.timeSigDenominator = 4;
    return transport;
}
