/*
 * Describes in C++ the plain structs and function tables through which a CLAP host and a plug-in
 * call each other. Control starts at the entry: after init, getFactory answers an untyped pointer
 * for a string id, and the caller casts it to the factory that id stands for; createPlugin then
 * ties a Host to a Plugin. From there each side asks the other for optional tables through
 * getExtension, again by string and cast. Each audio block travels as one Process holding buffers,
 * transport and event lists. Because the other side reads everything by offset, field order,
 * integer widths and enum numbers are the contract, and the assertions at the end guard them.
 */
#pragma once

// The CLAP 1.x binary interface, as far as this plug-in uses it: the entry point, the plug-in
// and preset-discovery factories, the plug-in and host objects, processing and events, and the
// extensions the plug-in offers or asks its host for. Written from the published ABI; every
// structure is plain C layout, checked below against the sizes and offsets the ABI fixes on
// 64-bit Linux (x86-64 and AArch64 lay these out alike).

#include <cstddef>
#include <cstdint>

namespace clap
{
    // Identifiers of parameters, ports, timers and configurations; "none" is all ones.
    using Id = std::uint32_t;
    // All ones rather than 0, because 0 is an ordinary id. Fields such as
    // AudioPortInfo::inPlacePair use it to say that there is no partner.
    inline constexpr Id invalidId = UINT32_MAX;

    // These two lengths are part of the layout, since the arrays sit inside the structs instead of
    // behind pointers. ParamInfo, for example, is 16 + 256 + 1024 + 24 = 1320 bytes. A text copied
    // in must leave room for its terminating zero, so a name holds at most 255 bytes.
    inline constexpr std::size_t nameSize = 256;
    inline constexpr std::size_t pathSize = 1024;

    // Three 32-bit numbers take 12 bytes, so in the structs that begin with a Version the compiler
    // adds 4 bytes of padding and the first pointer lands at offset 16.
    struct Version
    {
        std::uint32_t major, minor, revision;
    };

    // The version this plug-in is written against; hosts of any 1.x load it.
    inline constexpr Version abiVersion { 1, 2, 2 };

    // Looks at the major number alone: 1.0.0 and 2.0.0 pass, 0.9.0 does not. Minor and revision
    // play no part, so a feature tied to a later 1.x has to be detected by asking for its
    // extension.
    inline constexpr bool isCompatible (const Version& v) { return v.major >= 1; }

    // Declared ahead because the factory's createPlugin names both by pointer before either is
    // defined.
    struct Host;
    struct Plugin;

    //==============================================================================
    // Entry point and factories

    struct PluginEntry
    {
        // The version comes first so that a reader can check it before relying on the fields
        // behind it.
        Version clapVersion;
        bool (*init) (const char* pluginPath);
        void (*deinit)();
        const void* (*getFactory) (const char* factoryId);
    };

    // After the 16 bytes of version and padding come nine pointers, which makes 88 bytes. The
    // strings are borrowed, not copied into the struct, so they have to outlive every use of the
    // descriptor; string literals or statics satisfy this.
    struct PluginDescriptor
    {
        Version clapVersion;
        const char* id;
        const char* name;
        const char* vendor;
        const char* url;
        const char* manualUrl;
        const char* supportUrl;
        const char* version;
        const char* description;
        // The list carries no count, so a reader walks it until it meets the null; without that
        // last entry it would run past the array.
        const char* const* features; // ends with a null pointer
    };

    inline constexpr const char* pluginFactoryId = "clap.plugin-factory";

    struct PluginFactory
    {
        std::uint32_t (*getPluginCount) (const PluginFactory*);
        const PluginDescriptor* (*getPluginDescriptor) (const PluginFactory*, std::uint32_t index);
        // The plug-in is picked by the id string from its descriptor, not by the index used above.
        // The Host pointer passed here is the one the instance uses for its later callbacks, so it
        // must be kept with the instance.
        const Plugin* (*createPlugin) (const PluginFactory*, const Host*, const char* pluginId);
    };

    //==============================================================================
    // Host and plug-in

    struct Host
    {
        Version clapVersion;
        // Belongs to the host and is opaque to the plug-in. Callbacks take the Host pointer itself
        // as first argument, which is how the host finds its own instance again.
        void* hostData;
        const char* name;
        const char* vendor;
        const char* url;
        const char* version;
        // The untyped result has to be cast to the struct that belongs to the id, such as
        // HostParams for extParams. Null means the host does not offer it, so the result needs a
        // check before use.
        const void* (*getExtension) (const Host*, const char* extensionId);
        void (*requestRestart) (const Host*);
        void (*requestProcess) (const Host*);
        void (*requestCallback) (const Host*); // on_main_thread follows on the main thread
    };

    // Plugin::process needs the name here, while the definition has to wait until the event and
    // buffer types exist.
    struct Process;

    // The underlying type is fixed to the 32-bit integer that Plugin::process returns, so these
    // unscoped values convert to it without a cast.
    enum ProcessStatus : std::int32_t
    {
        processError = 0,
        processContinue = 1,
        processContinueIfNotQuiet = 2,
        processTail = 3,
        processSleep = 4
    };

    // Twelve pointers, 96 bytes. The calls nest: init, activate, startProcessing, any number of
    // process calls, then stopProcessing, deactivate and destroy. What one step sets up is undone
    // by its counterpart, so new resources belong in the matching pair.
    struct Plugin
    {
        const PluginDescriptor* desc;
        // The plug-in's own counterpart of Host::hostData: the functions below are plain pointers
        // without a this, so they recover the C++ object from here.
        void* pluginData;
        bool (*init) (const Plugin*);
        void (*destroy) (const Plugin*);
        // The sample rate and the block limits hold until deactivate. maxFrames bounds
        // Process::framesCount, so buffers can be sized here and process need not allocate.
        bool (*activate) (const Plugin*, double sampleRate, std::uint32_t minFrames, std::uint32_t maxFrames);
        void (*deactivate) (const Plugin*);
        bool (*startProcessing) (const Plugin*);
        void (*stopProcessing) (const Plugin*);
        void (*reset) (const Plugin*);
        std::int32_t (*process) (const Plugin*, const Process*);
        const void* (*getExtension) (const Plugin*, const char* id);
        void (*onMainThread) (const Plugin*);
    };

    //==============================================================================
    // Events

    inline constexpr std::uint16_t coreEventSpace = 0;

    // The numbering begins at 5 because the lower numbers belong to note events, which are not
    // declared here. A type has meaning only within its event space, so spaceId has to equal
    // coreEventSpace before it is compared with these values.
    enum EventType : std::uint16_t
    {
        eventParamValue = 5,
        eventParamMod = 6,
        eventParamGestureBegin = 7,
        eventParamGestureEnd = 8,
        eventTransport = 9
    };

    enum EventFlags : std::uint32_t
    {
        eventIsLive = 1u << 0,
        eventDontRecord = 1u << 1
    };

    // Every event struct begins with this header, so a pointer to it can be cast to the full event
    // once spaceId and type have been checked. The size field lets a reader step over or copy an
    // event whose type it does not know.
    struct EventHeader
    {
        std::uint32_t size; // of the whole event
        std::uint32_t time; // sample offset in the block
        std::uint16_t spaceId;
        std::uint16_t type;
        std::uint32_t flags;
    };

    // Padding falls in two places: 4 bytes after paramId, which puts cookie at 24, and 6 bytes
    // after key (40 to 42), which puts value at 48. The whole is 56 bytes.
    struct EventParamValue
    {
        EventHeader header;
        Id paramId;
        // Hands back the pointer the plug-in gave in ParamInfo::cookie, as a shortcut to the
        // parameter. It can be null, in which case paramId has to be looked up.
        void* cookie;
        std::int32_t noteId; // -1: any
        std::int16_t portIndex, channel, key;
        double value;
    };

    // Begin and end share this struct; only header.type tells them apart. With nothing wider than
    // 4 bytes inside, it ends at 20 bytes without tail padding.
    struct EventParamGesture
    {
        EventHeader header;
        Id paramId;
    };

    // The first four bits say which EventTransport fields hold real data: tempo, for example, is
    // to be read only when transportHasTempo is set. The others describe the state of the
    // transport.
    enum TransportFlags : std::uint32_t
    {
        transportHasTempo = 1u << 0,
        transportHasBeatsTimeline = 1u << 1,
        transportHasSecondsTimeline = 1u << 2,
        transportHasTimeSignature = 1u << 3,
        transportIsPlaying = 1u << 4,
        transportIsRecording = 1u << 5,
        transportIsLoopActive = 1u << 6,
        transportIsWithinPreRoll = 1u << 7
    };

    // Beats and seconds in fixed point: 2^31 to the unit.
    using BeatTime = std::int64_t;
    using SecTime = std::int64_t;
    // Divide by this to get beats or seconds, multiply to go back: 1.5 beats are stored as
    // 3221225472. A double represents it exactly, being a power of two, and a 64-bit position
    // reaches about 4.29 billion units either way.
    inline constexpr double fixedPointFactor = 2147483648.0;

    struct EventTransport
    {
        EventHeader header;
        // Holds TransportFlags and is separate from header.flags, which holds EventFlags. Mixing
        // them up compiles without complaint, since both are plain 32-bit integers.
        std::uint32_t flags;
        BeatTime songPosBeats;
        SecTime songPosSeconds;
        double tempo;
        double tempoInc; // per sample, to the next event
        BeatTime loopStartBeats, loopEndBeats;
        SecTime loopStartSeconds, loopEndSeconds;
        BeatTime barStart;
        std::int32_t barNumber;
        std::uint16_t timeSigNumerator, timeSigDenominator;
    };

    // A list seen through two functions: size gives the count and get takes an index below it. The
    // events differ in length, so they cannot be walked as an array. They come in order of
    // header.time, which lets a block be split at each event in one pass.
    struct InputEvents
    {
        void* ctx;
        std::uint32_t (*size) (const InputEvents*);
        const EventHeader* (*get) (const InputEvents*, std::uint32_t index);
    };

    struct OutputEvents
    {
        void* ctx;
        // Answers false when the event was not taken, for instance because the list is full.
        // Events have to be pushed in order of time.
        bool (*tryPush) (const OutputEvents*, const EventHeader*);
    };

    //==============================================================================
    // Processing

    struct AudioBuffer
    {
        // Indexed by channel, then by frame. Only one of data32 and data64 is filled for a given
        // buffer, according to the sample format in use.
        float** data32;
        double** data64;
        std::uint32_t channelCount;
        std::uint32_t latency;
        // One bit per channel, bit 0 for the first: 3 on a stereo buffer says that both channels
        // hold a single value throughout the block. It is a hint, and the samples are still there
        // to be read.
        std::uint64_t constantMask;
    };

    // Inputs are pointed to as const and outputs are not, because the plug-in writes an output's
    // constantMask as well as its samples. Both are arrays of ports, with their lengths in the two
    // counts further down.
    struct Process
    {
        std::int64_t steadyTime;
        std::uint32_t framesCount;
        const EventTransport* transport; // null when the host has none (free-running)
        const AudioBuffer* audioInputs;
        AudioBuffer* audioOutputs;
        std::uint32_t audioInputsCount;
        std::uint32_t audioOutputsCount;
        const InputEvents* inEvents;
        const OutputEvents* outEvents;
    };

    //==============================================================================
    // Streams

    struct InputStream
    {
        void* ctx;
        // May deliver less than was asked for, so a reader loops until it gets 0: a 1000-byte
        // state can arrive as 600, then 400, then 0. The result is signed so that an error can be
        // told from a count.
        std::int64_t (*read) (const InputStream*, void* buffer, std::uint64_t size); // 0 at the end, < 0 on error
    };

    struct OutputStream
    {
        void* ctx;
        // May likewise accept only part of the data. The writer advances by the returned count and
        // calls again with the rest, and stops on a negative result.
        std::int64_t (*write) (const OutputStream*, const void* buffer, std::uint64_t size);
    };

    //==============================================================================
    // Extensions: parameters

    inline constexpr const char* extParams = "clap.params";

    // The gaps between the bits are the ABI's own, so a new flag must take its published position
    // and not the next free one. paramIsEnum is 65536, which no longer fits in 16 bits.
    enum ParamInfoFlags : std::uint32_t
    {
        paramIsStepped = 1u << 0,
        paramIsPeriodic = 1u << 1,
        paramIsHidden = 1u << 2,
        paramIsReadonly = 1u << 3,
        paramIsBypass = 1u << 4,
        paramIsAutomatable = 1u << 5,
        paramIsModulatable = 1u << 10,
        paramRequiresProcess = 1u << 15,
        paramIsEnum = 1u << 16
    };

    // The two texts lie inside the struct: name starts at 16, module at 16 + 256 = 272, and the
    // three doubles at 272 + 1024 = 1296. Values are in the parameter's own range from minValue to
    // maxValue, which need not be 0 to 1.
    struct ParamInfo
    {
        Id id;
        std::uint32_t flags;
        void* cookie;
        char name[nameSize];
        char module[pathSize];
        double minValue, maxValue, defaultValue;
    };

    struct PluginParams
    {
        std::uint32_t (*count) (const Plugin*);
        bool (*getInfo) (const Plugin*, std::uint32_t index, ParamInfo*);
        bool (*getValue) (const Plugin*, Id, double* value);
        // The caller owns the text buffer and capacity is its whole size, so the terminating zero
        // has to fit inside it.
        bool (*valueToText) (const Plugin*, Id, double value, char* text, std::uint32_t capacity);
        bool (*textToValue) (const Plugin*, Id, const char* text, double* value);
        // Exchanges parameter events without audio, for times when process is not running. It
        // takes the same lists as Process, so one event-handling routine can serve both.
        void (*flush) (const Plugin*, const InputEvents*, const OutputEvents*);
    };

    // Tells the host what it has cached and must read again. The flags combine: a preset load that
    // changes values and their texts passes rescanValues | rescanText, which is 3.
    enum ParamRescanFlags : std::uint32_t
    {
        rescanValues = 1u << 0,
        rescanText = 1u << 1,
        rescanInfo = 1u << 2,
        rescanAll = 1u << 3
    };

    struct HostParams
    {
        void (*rescan) (const Host*, std::uint32_t flags);
        void (*clear) (const Host*, Id, std::uint32_t flags);
        void (*requestFlush) (const Host*);
    };

    //==============================================================================
    // Extensions: state

    inline constexpr const char* extState = "clap.state";

    // Neither call passes a length. load therefore reads until the stream ends, and a format that
    // needs the size earlier has to store it itself.
    struct PluginState
    {
        bool (*save) (const Plugin*, const OutputStream*);
        bool (*load) (const Plugin*, const InputStream*);
    };

    struct HostState
    {
        void (*markDirty) (const Host*);
    };

    //==============================================================================
    // Extensions: audio ports and their configurations

    inline constexpr const char* extAudioPorts = "clap.audio-ports";
    inline constexpr const char* extAudioPortsConfig = "clap.audio-ports-config";
    // Port types are compared by content, not by address, since host and plug-in each hold their
    // own copy of the text.
    inline constexpr const char* portMono = "mono";
    inline constexpr const char* portStereo = "stereo";

    enum AudioPortFlags : std::uint32_t
    {
        audioPortIsMain = 1u << 0
    };

    // After the 4-byte id the name runs from 4 to 260. portType needs 8-byte alignment and so
    // moves from 268 to 272, and 4 bytes of tail padding bring the size to 288.
    struct AudioPortInfo
    {
        Id id;
        char name[nameSize];
        std::uint32_t flags;
        std::uint32_t channelCount;
        const char* portType;
        // Id of the port on the other side that may share its buffer with this one. Where a pair
        // is named, input and output pointers can be equal, so processing must not write a sample
        // before it has read the input it still needs there.
        Id inPlacePair;
    };

    struct PluginAudioPorts
    {
        std::uint32_t (*count) (const Plugin*, bool isInput);
        bool (*get) (const Plugin*, std::uint32_t index, bool isInput, AudioPortInfo*);
    };

    struct HostAudioPorts
    {
        bool (*isRescanFlagSupported) (const Host*, std::uint32_t flag);
        void (*rescan) (const Host*, std::uint32_t flags);
    };

    // The single-byte flags are each followed by 3 bytes of padding: hasMainInput at 268 puts its
    // channel count at 272, and hasMainOutput at 288 puts its own at 292. The channel count and
    // port type after a flag matter only when that flag is true.
    struct AudioPortsConfig
    {
        Id id;
        char name[nameSize];
        std::uint32_t inputPortCount;
        std::uint32_t outputPortCount;
        bool hasMainInput;
        std::uint32_t mainInputChannelCount;
        const char* mainInputPortType;
        bool hasMainOutput;
        std::uint32_t mainOutputChannelCount;
        const char* mainOutputPortType;
    };

    struct PluginAudioPortsConfig
    {
        std::uint32_t (*count) (const Plugin*);
        bool (*get) (const Plugin*, std::uint32_t index, AudioPortsConfig*);
        // Takes the id from AudioPortsConfig, not the list index. The ports reported by
        // PluginAudioPorts change with it, so it belongs to the time when the plug-in is not
        // active.
        bool (*select) (const Plugin*, Id configId);
    };

    //==============================================================================
    // Extensions: latency, thread check, log

    inline constexpr const char* extLatency = "clap.latency";

    struct PluginLatency
    {
        std::uint32_t (*get) (const Plugin*);
    };

    inline constexpr const char* extThreadCheck = "clap.thread-check";

    // Lets either thread rule be checked at run time. The answer is about the calling thread, so
    // it must be asked for on the thread in question and not stored.
    struct HostThreadCheck
    {
        bool (*isMainThread) (const Host*);
        bool (*isAudioThread) (const Host*);
    };

    inline constexpr const char* extLog = "clap.log";

    enum LogSeverity : std::int32_t
    {
        logDebug = 0,
        logInfo = 1,
        logWarning = 2,
        logError = 3,
        logFatal = 4,
        logHostMisbehaving = 5,
        logPluginMisbehaving = 6
    };

    struct HostLog
    {
        void (*log) (const Host*, std::int32_t severity, const char* message);
    };

    //==============================================================================
    // Extensions: the editor, and the host's main loop (timers, file descriptors)

    inline constexpr const char* extGui = "clap.gui";
    inline constexpr const char* windowApiX11 = "x11";

    // api decides which union member is valid, so it has to be compared before one is read; with
    // windowApiX11 that is x11. The union starts at 8, after the api pointer.
    struct Window
    {
        const char* api;
        union
        {
            void* cocoa;
            // The window's number itself, not a pointer to it. On the 64-bit Linux targets checked
            // below, unsigned long is 8 bytes and fills the union just as a pointer does.
            unsigned long x11;
            void* win32;
            void* ptr;
        };
    };

    // The two ratio numbers count only when preserveAspectRatio is true, and only their proportion
    // matters: 16 and 9 mean the same as 32 and 18. One byte of padding after the three bools puts
    // them at 4 and 8.
    struct GuiResizeHints
    {
        bool canResizeHorizontally;
        bool canResizeVertically;
        bool preserveAspectRatio;
        std::uint32_t aspectRatioWidth;
        std::uint32_t aspectRatioHeight;
    };

    struct PluginGui
    {
        bool (*isApiSupported) (const Plugin*, const char* api, bool isFloating);
        bool (*getPreferredApi) (const Plugin*, const char** api, bool* isFloating);
        // Must succeed before the calls on an existing window. The isFloating choice also decides
        // what follows: an embedded editor is given its window through setParent, a floating one
        // uses setTransient.
        bool (*create) (const Plugin*, const char* api, bool isFloating);
        void (*destroy) (const Plugin*);
        bool (*setScale) (const Plugin*, double scale);
        bool (*getSize) (const Plugin*, std::uint32_t* width, std::uint32_t* height);
        bool (*canResize) (const Plugin*);
        bool (*getResizeHints) (const Plugin*, GuiResizeHints*);
        // Width and height are read and written: the host passes the size it wants and gets back
        // the nearest one the editor accepts, which it can then hand to setSize.
        bool (*adjustSize) (const Plugin*, std::uint32_t* width, std::uint32_t* height);
        bool (*setSize) (const Plugin*, std::uint32_t width, std::uint32_t height);
        bool (*setParent) (const Plugin*, const Window*);
        bool (*setTransient) (const Plugin*, const Window*);
        void (*suggestTitle) (const Plugin*, const char* title);
        bool (*show) (const Plugin*);
        bool (*hide) (const Plugin*);
    };

    struct HostGui
    {
        void (*resizeHintsChanged) (const Host*);
        bool (*requestResize) (const Host*, std::uint32_t width, std::uint32_t height);
        bool (*requestShow) (const Host*);
        bool (*requestHide) (const Host*);
        // wasDestroyed true says that the window is already gone. The host then answers with
        // PluginGui::destroy so that the plug-in can let go of what remains.
        void (*closed) (const Host*, bool wasDestroyed);
    };

    inline constexpr const char* extTimerSupport = "clap.timer-support";

    struct PluginTimerSupport
    {
        void (*onTimer) (const Plugin*, Id timerId);
    };

    struct HostTimerSupport
    {
        // The host chooses the id and writes it through timerId. The plug-in keeps it, both to
        // recognise its timer in onTimer and to unregister it later.
        bool (*registerTimer) (const Host*, std::uint32_t periodMs, Id* timerId);
        bool (*unregisterTimer) (const Host*, Id timerId);
    };

    inline constexpr const char* extPosixFdSupport = "clap.posix-fd-support";

    // Used in both directions: as the set of events to watch for when registering, and as the set
    // that occurred when onFd is called. Several can be set at once, so each bit is tested by
    // itself.
    enum PosixFdFlags : std::uint32_t
    {
        fdRead = 1u << 0,
        fdWrite = 1u << 1,
        fdError = 1u << 2
    };

    struct PluginPosixFdSupport
    {
        void (*onFd) (const Plugin*, int fd, std::uint32_t flags);
    };

    struct HostPosixFdSupport
    {
        bool (*registerFd) (const Host*, int fd, std::uint32_t flags);
        bool (*modifyFd) (const Host*, int fd, std::uint32_t flags);
        bool (*unregisterFd) (const Host*, int fd);
    };

    //==============================================================================
    // Presets: discovery (a factory of the entry) and loading (a plug-in extension)

    inline constexpr const char* presetDiscoveryFactoryId = "clap.preset-discovery-factory/2";
    // A second id for the same interface. Ids are matched as whole strings, so getFactory has to
    // compare with both if hosts asking under either name are to be served.
    inline constexpr const char* presetDiscoveryFactoryIdDraft = "clap.preset-discovery-factory/draft-2";

    // The kind says how the location string beside it is read. It returns in PresetLocation,
    // getMetadata and the preset-load calls, and has to be passed on together with its location.
    enum PresetLocationKind : std::uint32_t
    {
        presetLocationFile = 0,
        presetLocationPlugin = 1 // inside the plug-in; the location is null
    };

    enum PresetFlags : std::uint32_t
    {
        presetIsFactoryContent = 1u << 0,
        presetIsUserContent = 1u << 1,
        presetIsDemoContent = 1u << 2,
        presetIsFavorite = 1u << 3
    };

    using Timestamp = std::uint64_t; // seconds since 1970; 0: unknown

    struct UniversalPluginId
    {
        const char* abi; // "clap"
        const char* id;
    };

    // The provider reports a file's presets by calling these in sequence. beginPreset opens a
    // preset and the calls after it describe that one until the next beginPreset, so nothing about
    // a preset can be sent ahead of it.
    struct PresetMetadataReceiver
    {
        void* receiverData;
        void (*onError) (const PresetMetadataReceiver*, std::int32_t osError, const char* message);
        // loadKey tells apart several presets kept in one location and comes back later in
        // fromLocation. A false answer means the host wants no more, and the provider stops there.
        bool (*beginPreset) (const PresetMetadataReceiver*, const char* name, const char* loadKey);
        void (*addPluginId) (const PresetMetadataReceiver*, const UniversalPluginId*);
        void (*setSoundpackId) (const PresetMetadataReceiver*, const char* soundpackId);
        void (*setFlags) (const PresetMetadataReceiver*, std::uint32_t flags);
        void (*addCreator) (const PresetMetadataReceiver*, const char* creator);
        void (*setDescription) (const PresetMetadataReceiver*, const char* description);
        void (*setTimestamps) (const PresetMetadataReceiver*, Timestamp created, Timestamp modified);
        void (*addFeature) (const PresetMetadataReceiver*, const char* feature);
        void (*addExtraInfo) (const PresetMetadataReceiver*, const char* key, const char* value);
    };

    struct PresetFiletype
    {
        const char* name;
        const char* description;
        const char* fileExtension;
    };

    struct PresetLocation
    {
        std::uint32_t flags;
        const char* name;
        std::uint32_t kind;
        const char* location;
    };

    // The id is what ties a preset to its pack: PresetMetadataReceiver::setSoundpackId passes the
    // same string.
    struct PresetSoundpack
    {
        std::uint32_t flags;
        const char* id;
        const char* name;
        const char* description;
        const char* homepageUrl;
        const char* vendor;
        const char* imagePath;
        Timestamp releaseTimestamp;
    };

    // The host's side of discovery. A provider receives it in PresetDiscoveryFactory::create and
    // declares its file types and locations from its own init; the host then goes through those
    // locations and calls getMetadata for what it finds.
    struct PresetDiscoveryIndexer
    {
        Version clapVersion;
        const char* name;
        const char* vendor;
        const char* url;
        const char* version;
        void* indexerData;
        bool (*declareFiletype) (const PresetDiscoveryIndexer*, const PresetFiletype*);
        bool (*declareLocation) (const PresetDiscoveryIndexer*, const PresetLocation*);
        bool (*declareSoundpack) (const PresetDiscoveryIndexer*, const PresetSoundpack*);
        const void* (*getExtension) (const PresetDiscoveryIndexer*, const char* extensionId);
    };

    struct PresetProviderDescriptor
    {
        Version clapVersion;
        const char* id;
        const char* name;
        const char* vendor;
    };

    struct PresetDiscoveryProvider
    {
        const PresetProviderDescriptor* desc;
        void* providerData;
        bool (*init) (const PresetDiscoveryProvider*);
        void (*destroy) (const PresetDiscoveryProvider*);
        bool (*getMetadata) (const PresetDiscoveryProvider*, std::uint32_t locationKind, const char* location,
                             const PresetMetadataReceiver*);
        const void* (*getExtension) (const PresetDiscoveryProvider*, const char* extensionId);
    };

    struct PresetDiscoveryFactory
    {
        std::uint32_t (*count) (const PresetDiscoveryFactory*);
        const PresetProviderDescriptor* (*getDescriptor) (const PresetDiscoveryFactory*, std::uint32_t index);
        const PresetDiscoveryProvider* (*create) (const PresetDiscoveryFactory*, const PresetDiscoveryIndexer*,
                                                  const char* providerId);
    };

    inline constexpr const char* extPresetLoad = "clap.preset-load/2";
    inline constexpr const char* extPresetLoadDraft = "clap.preset-load.draft/2";

    // Takes the same kind, location and load key that discovery reported, so a preset found by a
    // provider can be loaded without further translation.
    struct PluginPresetLoad
    {
        bool (*fromLocation) (const Plugin*, std::uint32_t locationKind, const char* location, const char* loadKey);
    };

    // Both calls repeat the location and load key, so the host can tell which request is meant and
    // mark the preset that is now in use.
    struct HostPresetLoad
    {
        void (*onError) (const Host*, std::uint32_t locationKind, const char* location, const char* loadKey, std::int32_t osError,
                         const char* message);
        void (*loaded) (const Host*, std::uint32_t locationKind, const char* location, const char* loadKey);
    };
} // namespace clap

//==============================================================================
// The layout the ABI fixes for LP64 Linux (x86-64 and AArch64): a mistake here would let a host
// read a wrong field without any other sign.
#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))
#define WENDREL_CLAP_LAYOUT(type, size) static_assert (sizeof (clap::type) == (size), #type " size")
// The stringised names form the compiler's message, such as "Plugin.process". The check costs
// nothing at run time, and offsetof relies on these structs staying standard-layout, so they must
// not gain virtual functions or mixed access levels.
#define WENDREL_CLAP_FIELD(type, field, offset) static_assert (offsetof (clap::type, field) == (offset), #type "." #field)

// Sizes alone would miss two equal fields trading places: swapping activate and deactivate leaves
// Plugin at 96 bytes but moves activate from 32 to 40. That is why fields are checked as well; a
// new field or struct should get its own line here.
WENDREL_CLAP_LAYOUT (Version, 12);
WENDREL_CLAP_LAYOUT (PluginEntry, 40);
WENDREL_CLAP_FIELD (PluginEntry, init, 16);
WENDREL_CLAP_FIELD (PluginEntry, getFactory, 32);
WENDREL_CLAP_LAYOUT (PluginDescriptor, 88);
WENDREL_CLAP_FIELD (PluginDescriptor, id, 16);
WENDREL_CLAP_FIELD (PluginDescriptor, version, 64);
WENDREL_CLAP_FIELD (PluginDescriptor, features, 80);
WENDREL_CLAP_LAYOUT (PluginFactory, 24);
WENDREL_CLAP_LAYOUT (Host, 88);
WENDREL_CLAP_FIELD (Host, hostData, 16);
WENDREL_CLAP_FIELD (Host, getExtension, 56);
WENDREL_CLAP_FIELD (Host, requestCallback, 80);
WENDREL_CLAP_LAYOUT (Plugin, 96);
WENDREL_CLAP_FIELD (Plugin, activate, 32);
WENDREL_CLAP_FIELD (Plugin, process, 72);
WENDREL_CLAP_FIELD (Plugin, onMainThread, 88);
WENDREL_CLAP_LAYOUT (EventHeader, 16);
WENDREL_CLAP_FIELD (EventHeader, spaceId, 8);
WENDREL_CLAP_FIELD (EventHeader, type, 10);
WENDREL_CLAP_FIELD (EventHeader, flags, 12);
WENDREL_CLAP_LAYOUT (EventParamValue, 56);
WENDREL_CLAP_FIELD (EventParamValue, paramId, 16);
WENDREL_CLAP_FIELD (EventParamValue, cookie, 24);
WENDREL_CLAP_FIELD (EventParamValue, noteId, 32);
WENDREL_CLAP_FIELD (EventParamValue, key, 40);
WENDREL_CLAP_FIELD (EventParamValue, value, 48);
WENDREL_CLAP_LAYOUT (EventParamGesture, 20);
WENDREL_CLAP_LAYOUT (EventTransport, 104);
WENDREL_CLAP_FIELD (EventTransport, flags, 16);
WENDREL_CLAP_FIELD (EventTransport, songPosBeats, 24);
WENDREL_CLAP_FIELD (EventTransport, tempo, 40);
WENDREL_CLAP_FIELD (EventTransport, barStart, 88);
WENDREL_CLAP_FIELD (EventTransport, barNumber, 96);
// The last field, 2 bytes at 102, closes the struct at exactly 104. Its offset also confirms the
// padding after flags, which moves songPosBeats from 20 to 24.
WENDREL_CLAP_FIELD (EventTransport, timeSigDenominator, 102);
WENDREL_CLAP_LAYOUT (InputEvents, 24);
WENDREL_CLAP_LAYOUT (OutputEvents, 16);
WENDREL_CLAP_LAYOUT (AudioBuffer, 32);
WENDREL_CLAP_FIELD (AudioBuffer, channelCount, 16);
WENDREL_CLAP_FIELD (AudioBuffer, constantMask, 24);
WENDREL_CLAP_LAYOUT (Process, 64);
WENDREL_CLAP_FIELD (Process, transport, 16);
WENDREL_CLAP_FIELD (Process, audioInputsCount, 40);
WENDREL_CLAP_FIELD (Process, inEvents, 48);
WENDREL_CLAP_FIELD (Process, outEvents, 56);
WENDREL_CLAP_LAYOUT (InputStream, 16);
WENDREL_CLAP_LAYOUT (OutputStream, 16);
WENDREL_CLAP_LAYOUT (ParamInfo, 1320);
WENDREL_CLAP_FIELD (ParamInfo, cookie, 8);
WENDREL_CLAP_FIELD (ParamInfo, name, 16);
WENDREL_CLAP_FIELD (ParamInfo, module, 272);
WENDREL_CLAP_FIELD (ParamInfo, minValue, 1296);
WENDREL_CLAP_FIELD (ParamInfo, defaultValue, 1312);
WENDREL_CLAP_LAYOUT (PluginParams, 48);
WENDREL_CLAP_LAYOUT (HostParams, 24);
WENDREL_CLAP_LAYOUT (PluginState, 16);
WENDREL_CLAP_LAYOUT (AudioPortInfo, 288);
WENDREL_CLAP_FIELD (AudioPortInfo, flags, 260);
WENDREL_CLAP_FIELD (AudioPortInfo, portType, 272);
WENDREL_CLAP_FIELD (AudioPortInfo, inPlacePair, 280);
WENDREL_CLAP_LAYOUT (AudioPortsConfig, 304);
WENDREL_CLAP_FIELD (AudioPortsConfig, inputPortCount, 260);
WENDREL_CLAP_FIELD (AudioPortsConfig, hasMainInput, 268);
WENDREL_CLAP_FIELD (AudioPortsConfig, mainInputChannelCount, 272);
WENDREL_CLAP_FIELD (AudioPortsConfig, mainInputPortType, 280);
WENDREL_CLAP_FIELD (AudioPortsConfig, hasMainOutput, 288);
WENDREL_CLAP_FIELD (AudioPortsConfig, mainOutputChannelCount, 292);
WENDREL_CLAP_FIELD (AudioPortsConfig, mainOutputPortType, 296);
WENDREL_CLAP_LAYOUT (Window, 16);
WENDREL_CLAP_FIELD (Window, x11, 8);
WENDREL_CLAP_LAYOUT (GuiResizeHints, 12);
WENDREL_CLAP_FIELD (GuiResizeHints, aspectRatioWidth, 4);
WENDREL_CLAP_LAYOUT (PluginGui, 120);
WENDREL_CLAP_FIELD (PluginGui, setParent, 80);
WENDREL_CLAP_LAYOUT (HostGui, 40);
WENDREL_CLAP_LAYOUT (HostTimerSupport, 16);
WENDREL_CLAP_LAYOUT (HostPosixFdSupport, 24);
WENDREL_CLAP_LAYOUT (PresetMetadataReceiver, 88);
WENDREL_CLAP_FIELD (PresetMetadataReceiver, beginPreset, 16);
WENDREL_CLAP_FIELD (PresetMetadataReceiver, addExtraInfo, 80);
WENDREL_CLAP_LAYOUT (PresetLocation, 32);
WENDREL_CLAP_FIELD (PresetLocation, kind, 16);
WENDREL_CLAP_FIELD (PresetLocation, location, 24);
WENDREL_CLAP_LAYOUT (PresetSoundpack, 64);
WENDREL_CLAP_LAYOUT (PresetDiscoveryIndexer, 88);
WENDREL_CLAP_FIELD (PresetDiscoveryIndexer, indexerData, 48);
WENDREL_CLAP_FIELD (PresetDiscoveryIndexer, getExtension, 80);
WENDREL_CLAP_LAYOUT (PresetProviderDescriptor, 40);
WENDREL_CLAP_LAYOUT (PresetDiscoveryProvider, 48);
WENDREL_CLAP_FIELD (PresetDiscoveryProvider, getMetadata, 32);
WENDREL_CLAP_LAYOUT (PresetDiscoveryFactory, 24);

#undef WENDREL_CLAP_LAYOUT
#undef WENDREL_CLAP_FIELD
#endif
