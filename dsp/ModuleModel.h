#pragma once

#include "dsp/FxBase.h"
#include "dsp/ModelMessageBroadcaster.h"

#include <algorithm>

// The base of the flanger models. Besides the effect interface it carries a few stored
// settings (aux values, channel count) that hosts of other products use; here numChannels
// stays 1 and nothing reads the aux values.
class ModuleModel : public FxBase, public ModelMessageBroadcaster
{
public:
    ModuleModel() { name = "ModuleModel"; }

    virtual void setNumChannels (int channels) { numChannels = channels; }
    virtual int getNumChannels() { return numChannels; }
    virtual void setAuxCount (int count) { auxCount = count; }
    virtual int getAuxCount() { return auxCount; }
    virtual bool hasAuxInput() { return false; }
    virtual void setAuxValueA (int value) { auxValueA = value; }
    virtual int getAuxValueA() { return auxValueA; }
    virtual void setAuxValueB (int value) { auxValueB = value; }
    virtual int getAuxValueB() { return auxValueB; }
    virtual int getAuxFlag() { return auxFlag; }
    virtual void setAuxFlag() { auxFlag = 1; }
    virtual void clearAuxFlag() { auxFlag = 0; }

    virtual void process (float* left, float* right, int numSamples)
    {
        switch (getNumChannels())
        {
            case 1:
                processMono (left, numSamples);
                std::copy (left, left + numSamples, right);
                break;
            case 2: processStereo (left, right, numSamples); break;
            default: break;
        }
    }

protected:
    int auxFlag = 0;
    int auxValueA = 0;
    int auxValueB = 0;
    int numChannels = 1;
    int auxCount = 1;
};
