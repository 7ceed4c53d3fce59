#pragma once

#include "dsp/AlwaysInline.h"
#include "dsp/DspBase.h"
#include "dsp/LinearGlide.h"

#include <cmath>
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
    // Turns the memory round so that the next sample is written at index 0, every sample kept
    // at its delay. The read position is computed in single precision from the write index, so
    // its rounding, and the output's last bits, depend on where that index stands; after this
    // they depend only on what the line has been given since. One pass over the memory.
    void restartAtIndexZero() noexcept;

    // Writes the input and replaces it by the delayed output; modulation is the LFO value for
    // this sample, normally 0..1. Inline: it runs once per channel and sample.
    WENDREL_ALWAYS_INLINE void processSample (double& sample, const float& modulation) noexcept
    {
        if (bufferLength <= 0) // no memory before setSampleRate: nothing to delay with
            return;

        delay.advance();
        depth.advance();

        buffer[(std::size_t) writeIndex] = sample;

        readPosition = (float) writeIndex - (depth.current * modulation + delay.current) * 0.001f * sampleRate;

        if (readPosition < 0.0f)
            readPosition += (float) bufferLength;

        // Only a modulation outside 0..1 or a non-finite one can leave the buffer here; wrap it
        // back in (NaN reads the write position) so that no read leaves the memory.
        if (! (readPosition >= 0.0f && readPosition <= (float) bufferLength))
        {
            const double wrapped = std::fmod ((double) readPosition, (double) bufferLength);
            readPosition =
                std::isfinite (wrapped) ? (float) (wrapped < 0.0 ? wrapped + bufferLength : wrapped) : (float) writeIndex;
        }

        int i = (int) readPosition; // floor: the position is never negative here
        const double frac = (double) (readPosition - (float) i);

        // A position a hair below 0 plus bufferLength can round to exactly bufferLength in single
        // precision: that is element 0, where the wrap leads.
        if (i >= bufferLength)
            i -= bufferLength;

        const int j = i + 1 >= bufferLength ? 0 : i + 1;

        const double output = (1.0 - frac) * buffer[(std::size_t) i] + frac * buffer[(std::size_t) j];

        if (++writeIndex >= bufferLength)
            writeIndex = 0;

        sample = output;
    }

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
