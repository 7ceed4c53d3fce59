#include "HostParameter.h"

#include "ParameterTable.h"
#include "WendrelQT2090AudioProcessor.h"

HostParameter::HostParameter (WendrelQT2090AudioProcessor& owner, int indexInProcessor)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { parameterTable[(size_t) indexInProcessor].identifier },
                                           parameterTable[(size_t) indexInProcessor].identifier),
      processor (owner),
      index (indexInProcessor)
{
    jassert (isValidParameterIndex (indexInProcessor));
}

float HostParameter::getValue() const
{
    return processor.getParameter (index);
}

void HostParameter::setValue (float newValue)
{
    processor.setParameter (index, newValue);
}

float HostParameter::getDefaultValue() const
{
    return parameterTable[(size_t) index].defaultValue;
}

juce::String HostParameter::getText (float value, int maximumStringLength) const
{
    return parameterValueText (index, value).substring (0, maximumStringLength);
}

juce::String HostParameter::getCurrentValueAsText() const
{
    return processor.getParameterText (index);
}

float HostParameter::getValueForText (const juce::String& text) const
{
    return parameterValueFromText (index, text);
}
