#pragma once

// Root of every sample-rate-aware processing object: blocks (filters, delay lines, the LFO,
// non-linear stages) and whole effect models share this life cycle.
//   setters only store; update() derives coefficients; clear() zeroes signal memory;
//   initialise() restores initial settings; reset() = clear() then initialise().
class DspBase
{
public:
    DspBase() = default;
    virtual ~DspBase() = default;

    DspBase (const DspBase&) = delete;
    DspBase& operator= (const DspBase&) = delete;

    virtual void setSampleRate (float newSampleRate) { sampleRate = newSampleRate; }
    virtual float getSampleRate() const { return sampleRate; }
    virtual const char* getName() const { return name != nullptr ? name : ""; }

    virtual void reset()
    {
        clear();
        initialise();
    }

    virtual void clear() {}
    virtual void initialise() {}
    virtual void update() {}

protected:
    float sampleRate = 44100.0f;
    const char* name = "DspBase"; // a literal, never owned
};
