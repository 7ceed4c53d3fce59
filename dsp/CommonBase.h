#pragma once

// Root of the smoothed gain stage: like a module, but outside the DspBase tree and unnamed.
class CommonBase
{
public:
    CommonBase() = default;
    virtual ~CommonBase() = default;

    CommonBase (const CommonBase&) = delete;
    CommonBase& operator= (const CommonBase&) = delete;

    virtual void setSampleRate (float newSampleRate) { sampleRate = newSampleRate; }
    virtual void initialise() {}
    virtual void processStereo (double& left, double& right) = 0;
    virtual void processMono (double& sample) = 0;

protected:
    float sampleRate = 44100.0f;
};
