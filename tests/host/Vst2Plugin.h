#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Loads a VST 2.4-compatible plug-in binary the way a host does (dlopen or LoadLibrary,
// VSTPluginMain, then the dispatcher) on the clean-room fst declarations. JUCE's own VST 2 hosting code cannot be
// used with fst: it sizes fst's open-ended arrays with sizeof.
class Vst2Plugin
{
public:
    explicit Vst2Plugin (const std::string& path);
    ~Vst2Plugin();

    Vst2Plugin (const Vst2Plugin&) = delete;
    Vst2Plugin& operator= (const Vst2Plugin&) = delete;

    bool isLoaded() const { return effectHandle != nullptr; }
    const std::string& getError() const { return error; }

    int magic() const;
    int uniqueId() const;
    int version() const;
    int numPrograms() const;
    int numParameters() const;
    int numInputs() const;
    int numOutputs() const;
    bool isSynth() const;

    // Values and results are pointer-sized, as the interface has them (64 bits on Windows too).
    std::intptr_t dispatch (int opcode, int index = 0, std::intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    std::string dispatchForString (int opcode, int index = 0);

    // The editor's width and height as the plug-in reports them (effEditGetRect); 0, 0 for none.
    std::pair<int, int> editorSize();

    std::string effectName();
    std::string vendorString();
    std::intptr_t vendorVersion();
    std::string parameterName (int index);
    std::string parameterDisplay (int index);
    std::string programName (int index);
    std::intptr_t canDo (const char* what);

    float getParameter (int index);
    void setParameter (int index, float value);

    void resume (float sampleRate, int blockSize);
    void suspend();
    // Allocates nothing: an audio thread's call.
    void processReplacing (std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs);

    // How many values the loaded plug-ins have reported to the host as the user's changes
    // (audioMasterAutomate), all told.
    static long automationReportsSoFar();

    // The tempo the host reports to every loaded plug-in; none: the host tells no time.
    static void setHostTempo (std::optional<double> bpm);

    static int opcode (const char* name);

private:
    struct AEffect* fx() const;

    void* library = nullptr;
    void* effectHandle = nullptr; // the plug-in's AEffect
    std::string error;
};
