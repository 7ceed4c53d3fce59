#include "plugin/ParameterTable.h"

#include "models/ModelLaws.h"

namespace
{
    const ParameterInfo& infoOf (int index) { return parameterTable[(size_t) index]; }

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
    const auto steps = infoOf (ParameterIndex::flangerType).steps;
    const auto band = bandCeiling (flangerTypeValue, steps);

    if (! (band >= -1.0f && band <= (float) (steps + 1))) // NaN and far-out values select no model
        return -1;

    return (int) band;
}

juce::String parameterValueText (int index, float value)
{
    if (! isValidParameterIndex (index))
        return {};

    const auto& info = infoOf (index);

    switch (info.hostText)
    {
        case HostText::onOff: return value != 0.0f ? "On" : "Off";

        case HostText::typeName:
        {
            // Below the first band reads as the first type; above the last (or NaN) as the last.
            const auto band = bandCeiling (value, info.steps);
            const int type = band <= 0.0f ? 0 : (band <= (float) (info.steps - 1) ? (int) band : info.steps);
            return "Type " + juce::String (type + 1);
        }

        case HostText::timesTen: break;
    }

    return twoDecimals ((double) (value * 10.0f));
}

float parameterValueFromText (int index, const juce::String& text)
{
    if (! isValidParameterIndex (index))
        return 0.0f;

    const auto& info = infoOf (index);
    const auto trimmed = text.trim();

    switch (info.hostText)
    {
        case HostText::onOff: return trimmed.equalsIgnoreCase ("Off") || trimmed == "0" ? 0.0f : 1.0f;

        case HostText::typeName:
        {
            const auto number = trimmed.retainCharacters ("0123456789").getIntValue();
            return valueForBand (index, juce::jlimit (0, info.steps, number - 1));
        }

        case HostText::timesTen: break;
    }

    if (! trimmed.containsAnyOf ("0123456789"))
        return info.defaultValue;

    return juce::jlimit (0.0f, 1.0f, trimmed.getFloatValue() / 10.0f);
}

juce::String editorValueText (int index, double value)
{
    if (! isValidParameterIndex (index))
        return {};

    switch (infoOf (index).editorText)
    {
        // The models' own law for the free rate, so the text names the rate that is heard.
        case EditorText::hertz: return juce::String (lfoFrequency (false, (float) value, 0.0f, 120.0f), 2) + " Hz";
        case EditorText::noteValue: return noteValueFor ((float) value).label;
        case EditorText::milliseconds: return juce::String (value * (double) delayMillisecondsPerUnit, 2) + " ms";
        case EditorText::none: break;
    }

    return {};
}
