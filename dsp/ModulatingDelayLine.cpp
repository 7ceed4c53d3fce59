/*
 * Prepares the circular buffer and the two glides that the header's processSample runs on.
 * setSampleRate comes first, since it allocates the memory and sets the glide lengths the steps
 * are divided by. A new target then needs its start call, or update for both, to be approached
 * gradually.
 */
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
    // 610 ms outlasts the longest delay, 500 ms plus 100 ms of depth at modulation 1: at 48 kHz,
    // 28800 of about 29280 samples.
    bufferLength = (int) ((double) bufferMs * 0.001 * (double) newSampleRate);

    // Frees the old memory first, so the two never exist together.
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

void ModulatingDelayLine::restartAtIndexZero() noexcept
{
    // The oldest sample, at writeIndex, moves to 0: with length 5 and writeIndex 2, the newest
    // goes from 1 to 4.
    if (buffer != nullptr && writeIndex > 0) // the index is always inside the buffer
        std::rotate (buffer.get(), buffer.get() + writeIndex, buffer.get() + bufferLength);

    writeIndex = 0;
}
