#pragma once

#include "plugin/clap/ClapAbi.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Loads a CLAP module the way a host does (dlopen, clap_entry, its factories) and runs one
// plug-in instance on the plug-in's own declarations. The host object offers what Linux hosts
// offer: parameters, state, the editor, timers and file descriptors (driven by pumpMainLoop),
// thread check, log and preset load. The calling thread is the main thread; process and flush
// may be called from any other as the audio thread.
class ClapModule
{
public:
    explicit ClapModule (const std::string& path);
    ~ClapModule();

    ClapModule (const ClapModule&) = delete;
    ClapModule& operator= (const ClapModule&) = delete;

    bool isLoaded() const { return entry != nullptr; }
    const std::string& getError() const { return error; }
    const clap::PluginEntry* getEntry() const { return entry; }
    const clap::PluginFactory* pluginFactory() const;
    const void* factory (const char* id) const;

private:
    void* library = nullptr;
    const clap::PluginEntry* entry = nullptr;
    std::string error;
};

class ClapInstance
{
public:
    struct Options
    {
        bool offerMainLoop = true; // timers and file descriptors
        bool inPlace = false;      // process hands the same buffers for input and output
        bool callsBack = true;     // answers request_callback with on_main_thread (Qtractor 0.9.31 never does)
    };

    ClapInstance (const ClapModule& module, Options options);
    explicit ClapInstance (const ClapModule& module)
        : ClapInstance (module, Options {})
    {}
    ~ClapInstance();

    ClapInstance (const ClapInstance&) = delete;
    ClapInstance& operator= (const ClapInstance&) = delete;

    const clap::Plugin* get() const { return plugin; }
    bool isCreated() const { return plugin != nullptr; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->getExtension (plugin, id));
    }

    // Parameters (main thread, not processing).
    double value (clap::Id id) const;
    std::string text (clap::Id id, double value) const;

    bool activate (double sampleRate, std::uint32_t maxFrames);
    void deactivate();
    void reset(); // the plug-in's reset, as a host calls it on its audio thread between blocks

    // One block: events in time order (they may hold anything), the output written in place
    // of the input. Answers the plug-in's status; what it sent lands in sent.
    std::int32_t process (std::vector<std::vector<float>>& audio, const std::vector<const clap::EventHeader*>& events,
                          const clap::EventTransport* transport);
    void flush (const std::vector<const clap::EventHeader*>& events);

    // State through the host's streams: what a save wrote, or nothing when it failed.
    std::optional<std::string> saveState() const;
    // readLimit: the most one read hands over; failAfter: a read error once that many bytes went.
    bool loadState (const std::string& data, std::size_t readLimit = 4096, std::optional<std::size_t> failAfter = {}) const;

    // The editor: created, at the host's scale if one is given, parented to the X11 window and shown.
    bool openEditor (unsigned long parentWindow, std::optional<double> scale = {});
    void closeEditor();
    // Runs the host's main loop for a while: timers, file descriptors, callbacks the plug-in
    // asked for.
    void pumpMainLoop (int milliseconds);

    // What the plug-in told the host.
    struct Told
    {
        int rescans = 0, flushRequests = 0, dirtyMarks = 0, callbacksRequested = 0, presetsLoaded = 0, presetErrors = 0;
        std::uint32_t rescanFlags = 0; // of every rescan, together
        // Calls CLAP allows on the main thread only that came from another, and rescans of
        // everything while active (allowed only while inactive).
        int offMainThread = 0, rescansOfAllWhileActive = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> resizeRequests;
        std::vector<clap::EventParamValue> values;                // from process and flush
        std::vector<std::pair<std::uint16_t, clap::Id>> gestures; // begin or end, parameter
    };
    Told told;

    // The events sent in the last process or flush, in order, as (type, parameter).
    std::vector<std::pair<std::uint16_t, clap::Id>> lastSent;

private:
    struct HostCallbacks;
    clap::Host host {};
    const clap::Plugin* plugin = nullptr;
    Options options;
    bool active = false, callbackRequested = false;
    std::map<clap::Id, std::uint32_t> timers; // id: period in ms
    std::vector<int> fds;
    clap::Id nextTimer = 1;
};

// Events as a host writes them.
clap::EventParamValue clapParamEvent (std::uint32_t time, clap::Id id, double value);
// A list of them as process and flush take it (pointing into values).
std::vector<const clap::EventHeader*> clapEvents (const std::vector<clap::EventParamValue>& values);
clap::EventTransport clapTransport (std::uint32_t time, double bpm, double beats, bool playing);
