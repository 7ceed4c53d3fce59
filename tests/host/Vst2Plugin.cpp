/*
 * Opens a plug-in library, calls its entry point with a host callback and then talks to the
 * returned AEffect through the function pointers in it. Nearly every request goes through
 * dispatch; parameter values and audio use the struct's own calls. The destructor undoes the
 * constructor in reverse. The accessors and calls follow the effect pointer unchecked, so isLoaded
 * must be true before they are used. The host's time and the automation count belong to the
 * process, not to one instance: all loaded plug-ins share them.
 */
#include "tests/host/Vst2Plugin.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <pluginterfaces/fst/aeffectx.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace
{
    // What the host's transport reports to every loaded plug-in (audioMasterGetTime).
    VstTimeInfo hostTime {};

    // The values plug-ins have reported as the user's changes (audioMasterAutomate).
    std::atomic<long> automationReports { 0 };

    // Uses only file-level state, because a plug-in may call it from inside its entry point,
    // before the constructor has an effect pointer. The effect argument is ignored, so all
    // plug-ins get the same answers.
    t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* const, float)
    {
        if (opcode == audioMasterVersion)
            return 2400;

        // Atomic, since a report can come from whichever thread the plug-in changes a value on.
        if (opcode == audioMasterAutomate)
            ++automationReports;

        // The plug-in gets the address of the shared struct, not a copy. Zero flags mean that no
        // tempo is set, and the answer is then null.
        if (opcode == audioMasterGetTime)
            return hostTime.flags != 0 ? reinterpret_cast<t_fstPtrInt> (&hostTime) : 0;

        return 0;
    }

    using EntryPoint = AEffect* (*) (audioMasterCallback);

#ifdef _WIN32
    void* openLibrary (const std::string& path, std::string& error)
    {
        // The length -1 makes the count include the terminator: "abc" needs 4 wide characters. The
        // first call only measures, the second fills.
        std::wstring wide ((std::size_t) MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, nullptr, 0), L'\0');
        MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, wide.data(), (int) wide.size());
        auto* library = LoadLibraryW (wide.c_str());

        if (library == nullptr)
            error = "LoadLibrary failed with error " + std::to_string (GetLastError());

        return reinterpret_cast<void*> (library);
    }

    void* symbol (void* library, const char* name)
    {
        return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), name));
    }

    void closeLibrary (void* library) { FreeLibrary (static_cast<HMODULE> (library)); }
#else
    void* openLibrary (const std::string& path, std::string& error)
    {
        // RTLD_NOW makes an unresolved symbol fail here, with dlerror's text, rather than at some
        // later call. RTLD_LOCAL keeps one plug-in's symbols from resolving those of the next.
        auto* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
            error = dlerror();

        return library;
    }

    void* symbol (void* library, const char* name) { return dlsym (library, name); }
    void closeLibrary (void* library) { dlclose (library); }
#endif
}

AEffect* Vst2Plugin::fx() const { return static_cast<AEffect*> (effectHandle); }

// The table is built on the first call. A name that is not in it throws std::out_of_range.
int Vst2Plugin::opcode (const char* name)
{
    static const std::map<std::string, int> opcodes {
        { "open", effOpen },
        { "close", effClose },
        { "setProgram", effSetProgram },
        { "getProgram", effGetProgram },
        { "getPlugCategory", effGetPlugCategory },
        { "getChunk", effGetChunk },
        { "setChunk", effSetChunk },
        { "editGetRect", effEditGetRect },
        { "editOpen", effEditOpen },
        { "editClose", effEditClose },
        { "editIdle", effEditIdle },
    };
    return opcodes.at (name);
}

// Each early return leaves effectHandle null and error filled in. The library may still be open
// then, which the destructor handles.
Vst2Plugin::Vst2Plugin (const std::string& path)
{
    library = openLibrary (path, error);

    if (library == nullptr)
        return;

    auto entry = reinterpret_cast<EntryPoint> (symbol (library, "VSTPluginMain"));

    if (entry == nullptr)
    {
        error = "no VSTPluginMain";
        return;
    }

    effectHandle = entry (reinterpret_cast<audioMasterCallback> (&hostCallback));

    if (effectHandle == nullptr)
        error = "VSTPluginMain returned no effect";
    else
        dispatch (effOpen);
}

// The effect's code lives in the library, so effClose has to run before the library is unloaded. A
// library without a usable entry point is only unloaded.
Vst2Plugin::~Vst2Plugin()
{
    if (effectHandle != nullptr)
        dispatch (effClose);

    if (library != nullptr)
        closeLibrary (library);
}

int Vst2Plugin::magic() const { return fx()->magic; }
int Vst2Plugin::uniqueId() const { return fx()->uniqueID; }
int Vst2Plugin::version() const { return fx()->version; }
int Vst2Plugin::numPrograms() const { return fx()->numPrograms; }
int Vst2Plugin::numParameters() const { return fx()->numParams; }
int Vst2Plugin::numInputs() const { return fx()->numInputs; }
int Vst2Plugin::numOutputs() const { return fx()->numOutputs; }
bool Vst2Plugin::isSynth() const { return (fx()->flags & effFlagsIsSynth) != 0; }

std::intptr_t Vst2Plugin::dispatch (int opcodeValue, int index, std::intptr_t value, void* ptr, float opt)
{
    return (std::intptr_t) fx()->dispatcher (fx(), opcodeValue, index, (t_fstPtrInt) value, ptr, opt);
}

// The zero fill gives an empty string when the plug-in writes nothing.
std::string Vst2Plugin::dispatchForString (int opcodeValue, int index)
{
    char text[256] = {};
    dispatch (opcodeValue, index, 0, text);
    return text;
}

// The plug-in stores a pointer to its own rectangle in rect, hence the address of a pointer. A
// rectangle with left 10 and right 410 gives the width 400.
std::pair<int, int> Vst2Plugin::editorSize()
{
    ERect* rect = nullptr;

    if (dispatch (effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr)
        return { 0, 0 };

    return { rect->right - rect->left, rect->bottom - rect->top };
}

std::string Vst2Plugin::effectName() { return dispatchForString (effGetEffectName); }
std::string Vst2Plugin::vendorString() { return dispatchForString (effGetVendorString); }
std::intptr_t Vst2Plugin::vendorVersion() { return dispatch (effGetVendorVersion); }
std::string Vst2Plugin::parameterName (int index) { return dispatchForString (effGetParamName, index); }
std::string Vst2Plugin::parameterDisplay (int index) { return dispatchForString (effGetParamDisplay, index); }
std::string Vst2Plugin::programName (int index) { return dispatchForString (effGetProgramNameIndexed, index); }

std::intptr_t Vst2Plugin::canDo (const char* what) { return dispatch (effCanDo, 0, 0, const_cast<char*> (what)); }

float Vst2Plugin::getParameter (int index) { return fx()->getParameter (fx(), index); }
void Vst2Plugin::setParameter (int index, float value) { fx()->setParameter (fx(), index, value); }

// Rate and block size go first, so that the plug-in knows both when it is switched on. The rate
// travels in the float argument, the block size in the integer one.
void Vst2Plugin::resume (float sampleRate, int blockSize)
{
    dispatch (effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
}

void Vst2Plugin::suspend() { dispatch (effMainsChanged, 0, 0); }

void Vst2Plugin::processReplacing (std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs)
{
    // Channel pointers on the stack: a host's audio thread allocates nothing either.
    constexpr std::size_t maxChannels = 8;
    // Entries without a channel stay null, and channels past the eighth are not passed on.
    float* in[maxChannels] {};
    float* out[maxChannels] {};

    for (std::size_t ch = 0; ch < std::min (inputs.size(), maxChannels); ++ch)
        in[ch] = inputs[ch].data();
    for (std::size_t ch = 0; ch < std::min (outputs.size(), maxChannels); ++ch)
        out[ch] = outputs[ch].data();

    // The first output sets the block length, so there must be at least one output, and the other
    // buffers must be at least as long.
    fx()->processReplacing (fx(), in, out, (int) outputs.front().size());
}

// The count is never set back, so a check compares readings from before and after.
long Vst2Plugin::automationReportsSoFar() { return automationReports.load(); }

// Clearing first means that no tempo leaves the flags at 0, which the callback answers with null.
void Vst2Plugin::setHostTempo (std::optional<double> bpm)
{
    hostTime = {};

    if (bpm)
    {
        hostTime.sampleRate = 48000.0;
        hostTime.tempo = *bpm;
        hostTime.flags = kVstTempoValid;
    }
}
