#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class WendrelQT2090AudioProcessor;

// What a host sees of one processor parameter. It holds no value of its own: reads and
// writes go through the processor's index-based parameter calls, so the program store
// stays the one place where values live. The identifier is the parameter's stable id in
// every format (VST3 ids are the indices, LV2 IRIs end in the identifier).
class HostParameter final : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (WendrelQT2090AudioProcessor& owner, int indexInProcessor);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getText (float value, int maximumStringLength) const override;
    juce::String getCurrentValueAsText() const override;
    float getValueForText (const juce::String& text) const override;

private:
    WendrelQT2090AudioProcessor& processor;
    const int index;
};
