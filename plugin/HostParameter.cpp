/*
 * Connects one host parameter, chosen by its table index, to the program bank for its current
 * value and to the parameter table for its default and for text in both directions.
 */
#include "plugin/HostParameter.h"

HostParameter::HostParameter (ProgramBank& bankToUse, int indexInBank)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { parameterTable[(size_t) indexInBank].identifier },
                                           parameterTable[(size_t) indexInBank].identifier)
    , bank (bankToUse)
    , index (indexInBank)
{
    jassert (isValidParameterIndex (indexInBank));
}

float HostParameter::getDefaultValue() const { return parameterTable[(size_t) index].defaultValue; }

juce::String HostParameter::getText (float value, int maximumStringLength) const
{
    // The whole text is made first and then cut, so "10.00" becomes "10.0" at a limit of 4.
    return parameterValueText (index, value).substring (0, maximumStringLength);
}

juce::String HostParameter::getCurrentValueAsText() const { return parameterValueText (index, bank.getLiveValue (index)); }

float HostParameter::getValueForText (const juce::String& text) const { return parameterValueFromText (index, text); }
