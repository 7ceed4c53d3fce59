#pragma once

#include "dsp/DspBase.h"

// A module processes one sample (mono) or one sample pair (stereo) per call, in place, in
// double precision. Stereo channels share the settings and keep separate memories; mono
// uses the left channel's memory.
class ModuleBase : public DspBase
{
public:
    ModuleBase() { name = "ModuleBase"; }

    virtual void processStereo (double& left, double& right) = 0;
    virtual void processMono (double& sample) = 0;
};
