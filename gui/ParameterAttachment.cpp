#include "gui/ParameterAttachment.h"

ParameterAttachment::ParameterAttachment (juce::AudioProcessorParameter& parameterToUse, juce::Slider& sliderToUse)
    : parameter (parameterToUse)
    , slider (&sliderToUse)
{}

ParameterAttachment::ParameterAttachment (juce::AudioProcessorParameter& parameterToUse, juce::Button& buttonToUse)
    : parameter (parameterToUse)
    , button (&buttonToUse)
{}

ParameterAttachment::ParameterAttachment (juce::AudioProcessorParameter& parameterToUse, juce::Button& buttonToUse, float value)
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
    parameter.setValueNotifyingHost (valueOnClick >= 0.0f ? valueOnClick : (button->getToggleState() ? 1.0f : 0.0f));
    parameter.endChangeGesture();
}

void ParameterAttachment::mirror()
{
    if (slider != nullptr)
        slider->setValue ((double) parameter.getValue(), juce::dontSendNotification);
    else if (button != nullptr && valueOnClick < 0.0f)
        button->setToggleState (parameter.getValue() > 0.0f, juce::dontSendNotification);
}
