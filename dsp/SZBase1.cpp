/*
 * Prepares the state step() reads for each sample: setPrototype() loads the new filter and starts
 * it from silence, while beginTransition(), called before it, rewinds the fade so that the old
 * filter is heard first.
 */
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
    newMemory.clear();
    oldMemory.clear();
    lastNew[0] = lastNew[1] = 0.0;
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

    // The first prototype goes to both filters, so the opening fade does not blend from the silent
    // set.
    if (firstPrototype)
    {
        oldSet.a[1] = newSet.a[1];
        oldSet.b = newSet.b;
        firstPrototype = false;
    }

    newMemory.clear();
    newRunning = true;
}
