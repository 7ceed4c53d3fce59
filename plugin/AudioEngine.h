#pragma once

#include "models/DeluxeElectricMistressFlanger.h"
#include "models/ElectricMistressFlanger.h"
#include "models/Flanger117.h"
#include "plugin/ProgramBank.h"

#include <array>
#include <optional>
#include <vector>

// What the host's transport reports for a block: its tempo, and where its song stands at the
// block's first sample (quarter notes) while it plays. Either may be missing.
struct HostTransport
{
    std::optional<double> bpm;
    std::optional<double> playingPosition;
};

// The audio path: runs the flanger model that the flangerType value selects over each block,
// forwards changed values and the host tempo to the models, cross-fades between models when
// the type changes (50 ms of audio after the last change) and between processed and dry
// audio when the effect is switched on or off. Long blocks are processed in slices.
//
// Threads: everything here runs on the audio thread (or with processing stopped). It reads
// the bank's live values and type-change count, which other threads write; everything that
// touches a model - forwarding, the type switch with its reset and start - happens inside
// process, so no model is ever used by two threads at once.
class AudioEngine
{
public:
    static constexpr int numModels = 3;
    // Sample rates outside this range are not processed: audio then passes through dry.
    static constexpr double minSampleRate = 8000.0;
    static constexpr double maxSampleRate = 768000.0;
    // Scratch arrays hold at least this many samples; longer blocks are processed in slices.
    static constexpr int minArraySize = 16384;
    static constexpr int maxArraySize = 65536;
    // Song positions a host tells within this many seconds of where the song should stand, by
    // the positions and tempo it told before, are taken as that place.
    static constexpr double songPositionJitter = 0.002;
    // The tempo until the host tells one.
    static constexpr double defaultTempo = 120.0;

    explicit AudioEngine (const ProgramBank& bankToPlay)
        : bank (bankToPlay)
    {}

    // Sizes the scratch arrays, gives every model the rate and brings all three to the live
    // values without glides. tempo: the host's, when it tells one.
    void prepare (double sampleRate, int samplesPerBlock, std::optional<double> tempo);
    // Frees the scratch arrays; until the next prepare, audio passes through.
    void release();
    // Brings every model and fade back to where prepare leaves them, at the live values,
    // without allocating (hosts may call it on the audio thread). Does nothing unprepared.
    void reset (std::optional<double> tempo);

    // Processes a block in place: right is the second channel or nullptr, outStereo whether the
    // output has two channels (a mono output runs the models' mono path on left alone). The
    // transport's tempo drives the synced rate, its song position the synced sweep's phase.
    void process (float* left, float* right, int numSamples, bool outStereo, const HostTransport& transport);

    // The flanger models by model index: 0 "Type 1", 1 "Type 2", 2 "Type 3".
    FxBase& getModel (int modelIndex);

    // The model whose output is heard, and the one the flangerType value has selected (they
    // differ while a type cross-fade runs). For inspection.
    int getRunningType() const noexcept { return runningType; }
    int getSelectedType() const noexcept { return selectedType; }
    int getFadeLength() const noexcept { return fadeLength; }

private:
    void resetProcessingState (std::optional<double> tempo);
    void forwardParameters (int selected);
    void applyTempo (std::optional<double> tempo, bool evenIfUnchanged);
    void performTypeSwitch();
    void processSlice (float* left, float* right, int numSamples, bool outStereo, std::optional<SongPosition> position);
    void runModel (int modelIndex, float* left, float* right, int numSamples, bool outStereo);
    void recoverIfNotFinite (int modelIndex, float* left, float* right, int numSamples, bool outStereo);

    const ProgramBank& bank;

    float lastTempo = (float) defaultTempo;
    bool effectOn = true;
    std::vector<float> dryLeft, dryRight, switchLeft, switchRight;
    int arraySize = 0; // 0: not prepared, audio passes through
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
    int samplesUntilTypeSwitch = -1;            // counts down the 50 ms wait; -1: no switch pending
    bool modelsFrozen = false;                  // fully bypassed: the models did not run
    std::optional<double> expectedSongPosition; // where the playing song stands at the next block

    DeluxeElectricMistressFlanger deluxeModel;
    Flanger117 flanger117Model;
    ElectricMistressFlanger electricMistressModel;
    std::array<FxBase*, numModels> models { &deluxeModel, &flanger117Model, &electricMistressModel };
};
