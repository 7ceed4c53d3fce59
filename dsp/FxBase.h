#pragma once

#include "dsp/DspBase.h"

#include <memory>
#include <optional>

// Where the host's song stands at the first sample of a block while its transport plays, in
// quarter notes from the song's start, and how far it moves per sample; moved: the song starts
// or moves (a seek, a loop) at this block instead of going on from where the last one ended.
struct SongPosition
{
    double quarterNotes;
    double quarterNotesPerSample;
    bool moved = false;
};

// An effect model: processes blocks of 32-bit floats in place, owns a normalised parameter
// array and a host tempo, and is what the audio processor drives.
class FxModuleBase : public DspBase
{
public:
    FxModuleBase() { name = "FxModuleBase"; }
};

class FxBase : public FxModuleBase
{
public:
    virtual void processStereo (float* left, float* right, int numSamples) = 0;
    virtual void processMono (float* buffer, int numSamples) = 0;

    // Stores the normalised value and converts it into internal settings; never starts a glide.
    virtual void setParameter (int index, float value) = 0;
    // Recomputes what depends on the parameter (glides, LFO rate, coefficients, level target).
    virtual void parameterChanged (int index) = 0;
    virtual float getParameterDefault (int index) = 0;

    virtual float getParameter (int index) { return parameterValues != nullptr ? parameterValues[index] : 0.0f; }
    virtual float* getParameterValues() { return parameterValues.get(); }
    virtual const char* getParameterName (int index) = 0;
    virtual int getNumParameters() { return numParameters; }

    virtual void setMaxBlockSize (int newMaxBlockSize) { maxBlockSize = newMaxBlockSize; }
    virtual int getMaxBlockSize() { return maxBlockSize; }
    virtual void setTempo (float bpm) { tempo = bpm; }
    virtual float getTempo() { return tempo; }
    // The song position at the next block's first sample, given before every block; nothing
    // while the transport stands or the host tells none.
    virtual void setSongPosition (std::optional<SongPosition> position) { songPosition = position; }
    // The next block takes the song position at once instead of gliding to it (the model's
    // output is not heard then).
    virtual void alignWithSongPositionAtOnce() {}

    // Brings the model to a settled state: glides jumped to their targets, memories cleared,
    // coefficients recomputed.
    virtual void start() = 0;

protected:
    // Called by a concrete model's constructor; the array lives as long as the model.
    void allocateParameters (int count)
    {
        parameterValues = std::make_unique<float[]> ((size_t) count);
        numParameters = count;
    }

    bool storeParameter (int index, float value) noexcept
    {
        if (parameterValues == nullptr || index < 0 || index >= numParameters)
            return false;

        parameterValues[index] = value;
        return true;
    }

    std::unique_ptr<float[]> parameterValues;
    int numParameters = 0;
    int maxBlockSize = 0;
    float tempo = 120.0f;
    float appliedTempo = -1.0f; // tempo the synced LFO rate was last derived from
    std::optional<SongPosition> songPosition;
};
