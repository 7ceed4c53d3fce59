#include "ParameterTable.h"

#include <cmath>
#include <limits>

namespace
{
    bool isSwitch (int index) noexcept
    {
        return index == ParameterIndex::onBypass || index == ParameterIndex::stereo || index == ParameterIndex::sync;
    }

    // Two decimals the way the texts have always been written: |x| * 100 + 0.5 truncated,
    // with the sign in front, so 0 reads "0.00" and 10 reads "10.00".
    juce::String twoDecimals (double x)
    {
        if (! std::isfinite (x))
            return std::isnan (x) ? "nan" : (x < 0 ? "-inf" : "inf");

        const auto hundredths = (long long) std::fmin (std::fabs (x) * 100.0 + 0.5, 9.0e15);
        auto text = juce::String (hundredths / 100) + "." + juce::String (hundredths % 100).paddedLeft ('0', 2);
        return x < 0 && hundredths != 0 ? "-" + text : text;
    }
}

int modelIndexForType (float flangerTypeValue) noexcept
{
    const auto scaled = std::ceil (2.0 * (double) flangerTypeValue);

    if (! (scaled >= -1.0 && scaled <= 3.0)) // NaN and far-out values select no model
        return -1;

    return (int) scaled;
}

juce::String parameterValueText (int index, float value)
{
    if (! isValidParameterIndex (index))
        return {};

    if (isSwitch (index))
        return value != 0.0f ? "On" : "Off";

    if (index == ParameterIndex::flangerType)
    {
        if (value <= 0.0f)  return "Type 1";
        if (value <= 0.5f)  return "Type 2";
        return "Type 3";
    }

    return twoDecimals ((double) (value * 10.0f));
}

float parameterValueFromText (int index, const juce::String& text)
{
    if (! isValidParameterIndex (index))
        return 0.0f;

    const auto trimmed = text.trim();

    if (isSwitch (index))
        return trimmed.equalsIgnoreCase ("Off") || trimmed == "0" ? 0.0f : 1.0f;

    if (index == ParameterIndex::flangerType)
    {
        const auto number = trimmed.retainCharacters ("0123456789").getIntValue();
        return number <= 1 ? 0.0f : (number == 2 ? 0.5f : 1.0f);
    }

    if (! trimmed.containsAnyOf ("0123456789"))
        return parameterTable[(size_t) index].defaultValue;

    return juce::jlimit (0.0f, 1.0f, trimmed.getFloatValue() / 10.0f);
}
