#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class WendrelQT2090AudioProcessor;

// The pedal's window: a fixed 325 x 454 pixel face.
class WendrelQT2090AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int width = 325;
    static constexpr int height = 454;

    explicit WendrelQT2090AudioProcessorEditor (WendrelQT2090AudioProcessor& owner);

    void paint (juce::Graphics& g) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendrelQT2090AudioProcessorEditor)
};
