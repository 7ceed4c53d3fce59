#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// Binds one control to one host parameter. What the user does reaches the host through the
// parameter, each drag or click one change gesture (so that touch automation and the host's
// undo see one step); what the parameter holds is shown on the control without notification,
// so that mirroring never reaches the host or the listeners. Message thread only.
//
// A slider sends its value; a toggle button its state as 0 or 1; a button given a fixed value
// sends that value on every click and shows nothing of the parameter.
class ParameterAttachment
{
public:
    ParameterAttachment (juce::AudioProcessorParameter& parameter, juce::Slider& slider);
    ParameterAttachment (juce::AudioProcessorParameter& parameter, juce::Button& button,
                         std::optional<float> valueOnClick = std::nullopt);

    bool isFor (const juce::Component* control) const noexcept;

    // The slider's listener calls: a drag (a double-click, a wheel step) begins and ends one
    // gesture; the values in between are its changes.
    void sliderDragStarted() { parameter.beginChangeGesture(); }
    void sliderValueChanged();
    void sliderDragEnded() { parameter.endChangeGesture(); }

    // The button's click: one gesture of one value.
    void buttonClicked();

    // Shows the parameter's value on the control, without notification.
    void mirror();

private:
    juce::AudioProcessorParameter& parameter;
    juce::Slider* slider = nullptr;
    juce::Button* button = nullptr;
    std::optional<float> valueOnClick; // none: the button's toggle state is the value
};
