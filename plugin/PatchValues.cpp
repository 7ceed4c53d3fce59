#include "PatchValues.h"

#include "ParameterTable.h"

#include <cmath>

namespace PatchValues
{
    namespace
    {
        bool isSwitch (int index)
        {
            return index == ParameterIndex::onBypass || index == ParameterIndex::stereo || index == ParameterIndex::sync;
        }

        // Five decimals the way patches have always been written: |x| * 100000 + 0.5 truncated,
        // the sign in front of negatives.
        juce::String fiveDecimals (double x)
        {
            if (! std::isfinite (x))
                return "0.00000";

            const auto units = (long long) std::fmin (std::fabs (x) * 100000.0 + 0.5, 9.0e15);
            const auto text = juce::String (units / 100000) + "." + juce::String (units % 100000).paddedLeft ('0', 5);
            return x < 0 && units != 0 ? "-" + text : text;
        }

        // Index bands: ceiling(value x bands) in single precision, as a whole number.
        juce::String bandIndex (float value, float bands)
        {
            const float index = std::ceil (value * bands);
            return std::isfinite (index) ? juce::String ((long long) index) : "0";
        }
    }

    const char* typeName (int index)
    {
        return isSwitch (index) ? "boolean" : "number";
    }

    juce::String toText (int index, float value)
    {
        if (isSwitch (index))
            return value > 0.0f ? "true" : "false";

        if (index == ParameterIndex::flangerType)
            return bandIndex (value, 2.0f);

        if (index == ParameterIndex::rateSync)
            return bandIndex (value, 18.0f);

        return fiveDecimals ((double) value);
    }

    float fromText (int index, const juce::String& text)
    {
        if (isSwitch (index))
            return text.toLowerCase() == "true" ? 1.0f : 0.0f;

        const double number = text.getDoubleValue(); // the leading number; 0 when there is none

        if (index == ParameterIndex::flangerType)
            return (float) number * 0.5f;

        if (index == ParameterIndex::rateSync)
            return (float) number / 18.0f;

        return (float) number;
    }

    int indexOf (const juce::String& identifier)
    {
        for (int i = 0; i < numHostParameters; ++i)
            if (identifier == parameterTable[(size_t) i].identifier)
                return i;

        return -1;
    }
}
