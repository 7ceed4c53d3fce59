/*
 * Converts parameter values to and from the text of Value elements, choosing the form by the
 * parameter's kind in the table, so the written type name plays no part in reading.
 */
#include "plugin/PatchValues.h"

#include "plugin/ParameterTable.h"

#include <cmath>

namespace PatchValues
{
    namespace
    {
        // Five decimals the way patches have always been written: |x| * 100000 + 0.5 truncated,
        // the sign in front of negatives.
        juce::String fiveDecimals (double x)
        {
            if (! std::isfinite (x))
                return "0.00000";

            // The cap keeps the cast within long long. For 0.2 this gives 20000 and "0.20000";
            // -0.000001 gives 0 units and so no minus sign.
            const auto units = (long long) std::fmin (std::fabs (x) * 100000.0 + 0.5, 9.0e15);
            const auto text = juce::String (units / 100000) + "." + juce::String (units % 100000).paddedLeft ('0', 5);
            return x < 0 && units != 0 ? "-" + text : text;
        }
    }

    const char* typeName (int index) { return isSwitchParameter (index) ? "boolean" : "number"; }

    juce::String toText (int index, float value)
    {
        const auto& info = parameterTable[(size_t) index];

        switch (info.kind)
        {
            case ParameterKind::onOff: return value > 0.0f ? "true" : "false";

            case ParameterKind::stepped:
            {
                // Single precision matters here: 1/6 as a float is slightly high, and times 18 it
                // rounds to exactly 3, where double precision would reach band 4.
                const float band = bandCeiling (value, info.steps);
                return std::isfinite (band) ? juce::String ((long long) band) : "0";
            }

            case ParameterKind::continuous: break;
        }

        return fiveDecimals ((double) value);
    }

    float fromText (int index, const juce::String& text)
    {
        const auto& info = parameterTable[(size_t) index];

        if (info.kind == ParameterKind::onOff)
            return text.toLowerCase() == "true" ? 1.0f : 0.0f;

        const double number = text.getDoubleValue(); // the leading number; 0 when there is none

        // Not clamped here: "7" for the flanger type gives 3.5, which parameterValueInRange brings
        // down to 1.
        if (info.kind == ParameterKind::stepped) // the band's upper end
            return (float) number / (float) info.steps;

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
