#pragma once

#include "plugin/ProgramBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

// What a host sees of one parameter. It holds no value of its own: reads and writes go to
// the program bank, so that the bank stays the one place where values live. The identifier
// is the parameter's stable id in every format (VST3 ids are the indices under the legacy-id
// setting, LV2 IRIs end in the identifier).
class HostParameter final : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (ProgramBank& bank, int indexInBank);

    float getValue() const override { return bank.getValue (index); }
    void setValue (float newValue) override { bank.setValue (index, newValue); }
    float getDefaultValue() const override;
    juce::String getText (float value, int maximumStringLength) const override;
    juce::String getCurrentValueAsText() const override;
    float getValueForText (const juce::String& text) const override;
    // The switches are on/off (hosts that type values, such as LV2's atom:Bool, read it here);
    // every parameter stays continuous to hosts otherwise.
    bool isBoolean() const override { return isSwitchParameter (index); }

private:
    ProgramBank& bank;
    const int index;
};
