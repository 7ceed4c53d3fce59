#pragma once

#include "dsp/DspBase.h"
#include "dsp/LinearGlide.h"

#include <memory>

// The swept delay of a flanger: a circular buffer read at a fractional position, base delay
// plus depth x the LFO value of the sample. Base delay and depth each glide linearly to new
// targets (16384 and 1024 x rateBandFactor samples), so knob movements never jump the read
// position. Times are in milliseconds.
class ModulatingDelayLine : public DspBase
{
public:
    ModulatingDelayLine();

    // Allocates the buffer for the rate: the only operation that allocates.
    void setSampleRate (float newSampleRate) override;
    void clear() override;
    void initialise() override;
    void update() override;

    void setDelayTarget (float ms) noexcept;
    void setDepthTarget (float ms) noexcept;
    void startDelayGlide() noexcept;
    void startDepthGlide() noexcept;
    // Jumps both glides to their targets and clears the memory.
    void settle() noexcept;

    // Writes the input and replaces it by the delayed output; modulation is the LFO value for
    // this sample, normally 0..1.
    void processSample (double& sample, const float& modulation) noexcept;

    float getDelayTarget() const noexcept { return delay.target; }
    float getDelayCurrent() const noexcept { return delay.current; }
    float getDepthTarget() const noexcept { return depth.target; }
    float getDepthCurrent() const noexcept { return depth.current; }
    int getDelayGlideLength() const noexcept { return delay.length; }
    int getDepthGlideLength() const noexcept { return depth.length; }
    int getBufferLength() const noexcept { return bufferLength; }
    int getWriteIndex() const noexcept { return writeIndex; }
    float getReadPosition() const noexcept { return readPosition; }

private:
    float maxDelayMs = 500.0f;
    float bufferMs = 610.0f;
    float maxDepthMs = 100.0f;
    LinearGlide<float> delay; // the base delay, gliding over 16384 x rateBandFactor samples
    LinearGlide<float> depth; // the depth, over 1024 x rateBandFactor samples
    std::unique_ptr<double[]> buffer;
    int bufferLength = 0;
    int writeIndex = 0;
    float readPosition = 0.0f;
};
