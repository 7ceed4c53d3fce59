#pragma once

#include "gui/FilmStrip.h"
#include "plugin/ParameterTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary knob drawn from a film strip: the frame follows the value, from frame 0 at the
// minimum to the last frame at the maximum. Range 0..1, dragged vertically, no text box.
class SorvanKnob : public juce::Slider
{
public:
    explicit SorvanKnob (const juce::String& name);

    // Uses an image of `frames` frames stacked vertically; an invalid image draws nothing.
    void setFilmStrip (const SharpPicture& picture, int frames);

    void paint (juce::Graphics& g) override;

    // The frame that the current value shows.
    int getFrameIndex() const noexcept;
    int getNumFrames() const noexcept { return filmStrip.getNumFrames(); }

private:
    FilmStrip::Strip filmStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvanKnob)
};

// The tempo-synced rate: 19 positions, each naming a note division from "8/1" to "1/32T".
class SorvanModDelaySyncKnob : public SorvanKnob
{
public:
    // The step between positions, 1 / 18.1 in single precision for the parameter's 18 steps:
    // position k always falls strictly inside the k-th note division.
    static constexpr double interval = (double) (1.0f / ((float) parameterTable[ParameterIndex::rateSync].steps + 0.1f));

    explicit SorvanModDelaySyncKnob (const juce::String& name);
    juce::String getTextFromValue (double value) override;
};

// The delay, shown as 0.00 to 10.00 ms.
class SorvanDelay10MSKnob : public SorvanKnob
{
public:
    using SorvanKnob::SorvanKnob;
    juce::String getTextFromValue (double value) override;
};

// The free LFO rate, shown in Hz on the rate knob's audio taper up to 20 Hz (never below 0.01).
class SorvanModDelayFreq20HzMaxLog10Knob : public SorvanKnob
{
public:
    using SorvanKnob::SorvanKnob;
    juce::String getTextFromValue (double value) override;
};
