#include "dsp/SZBase.h"

SZBase1::SZBase1()
{
    SZBase1::clear();
    SZBase1::initialise();
}

void SZBase1::setSampleRate (float newSampleRate)
{
    SZBase::setSampleRate (newSampleRate);
    fadeLength = 64 * rateBandFactor (newSampleRate);
    fadeLengthD = (double) fadeLength;
}

void SZBase1::clear()
{
    left = {};
    right = {};
}

void SZBase1::initialise()
{
    newSet.makeSilent();
    oldSet.makeSilent();
    fadeCount = 0;
    newRunning = false;
    firstPrototype = true;
}

void SZBase1::beginTransition()
{
    fadeCount = 0;
    newRunning = false;
}

void SZBase1::setPrototype (const double* den, const double* num)
{
    newSet.transform (den, num, sampleRate);

    if (firstPrototype)
    {
        oldSet.a[1] = newSet.a[1];
        oldSet.b = newSet.b;
        firstPrototype = false;
    }

    left.newMemory.clear();
    right.newMemory.clear();
    newRunning = true;
}

double SZBase1::processChannel (double input, ChannelState& channel, FadeStep step)
{
    double newOutput;

    if (newRunning)
    {
        newOutput = channel.newMemory.filter (input, newSet);
        channel.lastNew = newOutput;
    }
    else
    {
        newOutput = channel.lastNew;
        channel.newMemory.clear();
    }

    if (step.fading)
    {
        const double oldOutput = channel.oldMemory.filter (input, oldSet);
        return oldOutput * (1.0 - step.g) + step.g * newOutput;
    }

    channel.oldMemory = channel.newMemory;
    return newOutput;
}

SZBase1::FadeStep SZBase1::advanceFade()
{
    if (fadeCount < fadeLength)
    {
        const double g = (double) fadeCount / fadeLengthD;
        ++fadeCount;
        return { true, g };
    }

    // The fade has run out: the new filter's coefficients become the old ones.
    oldSet.a[1] = newSet.a[1];
    oldSet.b = newSet.b;
    return { false, 1.0 };
}

void SZBase1::processStereo (double& l, double& r)
{
    const auto step = advanceFade();
    l = processChannel (l, left, step);
    r = processChannel (r, right, step);
}

void SZBase1::processMono (double& sample) { sample = processChannel (sample, left, advanceFade()); }
