#include "dsp/ModulatingDelayLine.h"

#include "dsp/RateBand.h"

#include <algorithm>
#include <cmath>

ModulatingDelayLine::ModulatingDelayLine()
{
    ModulatingDelayLine::clear();
    ModulatingDelayLine::initialise();
}

void ModulatingDelayLine::setSampleRate (float newSampleRate)
{
    DspBase::setSampleRate (newSampleRate);
    delay.length = 16384 * rateBandFactor (newSampleRate);
    depth.length = 1024 * rateBandFactor (newSampleRate);
    bufferLength = (int) ((double) bufferMs * 0.001 * (double) newSampleRate);

    buffer.reset();
    buffer = std::make_unique<double[]> ((std::size_t) std::max (bufferLength, 0));
    writeIndex = 0;
}

void ModulatingDelayLine::clear()
{
    writeIndex = 0;
    readPosition = 0.0f;

    if (buffer != nullptr)
        std::fill (buffer.get(), buffer.get() + bufferLength, 0.0);
}

void ModulatingDelayLine::initialise()
{
    delay.target = 0.0f;
    writeIndex = 0;
    readPosition = 0.0f;
}

void ModulatingDelayLine::update()
{
    writeIndex = 0;
    startDelayGlide();
    startDepthGlide();
}

void ModulatingDelayLine::setDelayTarget (float ms) noexcept { delay.target = std::min (ms, maxDelayMs); }
void ModulatingDelayLine::setDepthTarget (float ms) noexcept { depth.target = std::min (ms, maxDepthMs); }

void ModulatingDelayLine::startDelayGlide() noexcept { delay.start ((delay.target - delay.current) / (float) delay.length); }

void ModulatingDelayLine::startDepthGlide() noexcept { depth.start ((depth.target - depth.current) / (float) depth.length); }

void ModulatingDelayLine::settle() noexcept
{
    delay.settle();
    depth.settle();
    writeIndex = 0;

    if (buffer != nullptr)
        std::fill (buffer.get(), buffer.get() + bufferLength, 0.0);
}

void ModulatingDelayLine::processSample (double& sample, const float& modulation) noexcept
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
        readPosition = std::isfinite (wrapped) ? (float) (wrapped < 0.0 ? wrapped + bufferLength : wrapped) : (float) writeIndex;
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
