/*
 * Passes values between a control and its parameter on the parameter's own 0..1 scale, without
 * converting them. Each constructor sets one of the two control pointers, and the methods branch
 * on which it is. The owner has to forward the control's events and call mirror, since no listener
 * is registered here.
 */
#include "gui/ParameterAttachment.h"

ParameterAttachment::ParameterAttachment (juce::AudioProcessorParameter& parameterToUse, juce::Slider& sliderToUse)
    : parameter (parameterToUse)
    , slider (&sliderToUse)
{}

ParameterAttachment::ParameterAttachment (juce::AudioProcessorParameter& parameterToUse, juce::Button& buttonToUse,
                                          std::optional<float> value)
    : parameter (parameterToUse)
    , button (&buttonToUse)
    , valueOnClick (value)
{}

bool ParameterAttachment::isFor (const juce::Component* control) const noexcept
{
    return control != nullptr && (control == slider || control == button);
}

void ParameterAttachment::sliderValueChanged()
{
    if (slider != nullptr)
        parameter.setValueNotifyingHost ((float) slider->getValue());
}

void ParameterAttachment::buttonClicked()
{
    if (button == nullptr)
        return;

    parameter.beginChangeGesture();
    // Without a fixed value the toggle state is read here, so the button must already have
    // flipped.
    parameter.setValueNotifyingHost (valueOnClick.value_or (button->getToggleState() ? 1.0f : 0.0f));
    parameter.endChangeGesture();
}

void ParameterAttachment::mirror()
{
    if (slider != nullptr)
        slider->setValue ((double) parameter.getValue(), juce::dontSendNotification);
    else if (button != nullptr && ! valueOnClick.has_value())
        button->setToggleState (parameter.getValue() > 0.0f, juce::dontSendNotification);
}
