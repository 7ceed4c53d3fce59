#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

// The eleven host parameters. Every value travels as a float normalised to 0..1; the
// identifiers double as the names hosts show and as the stable ids of every plug-in format.
namespace ParameterIndex
{
    enum : int
    {
        onBypass = 0,
        flangerType,
        rate,
        rateSync,
        depth,
        delay,
        feedback,
        mix,
        level,
        stereo,
        sync,
        count
    };
}

constexpr int numHostParameters = ParameterIndex::count;

struct ParameterInfo
{
    const char* identifier;
    float defaultValue;
};

inline constexpr std::array<ParameterInfo, numHostParameters> parameterTable { {
    { "onBypass",    1.0f },
    { "flangerType", 0.0f },
    { "rate",        0.2f },
    { "rateSync",    1.0f / 6.0f }, // note-value index 3
    { "depth",       0.2f },
    { "delay",       0.0f },
    { "feedback",    0.5f },
    { "mix",         0.5f },
    { "level",       0.5f },
    { "stereo",      0.0f },
    { "sync",        0.0f },
} };

constexpr bool isValidParameterIndex (int index) noexcept { return index >= 0 && index < numHostParameters; }

// Every value that enters the processor - from a host, a project, a preset file, the renderer
// or the editor - passes through here: held to 0..1, the only range this plug-in writes, so
// that values from elsewhere can never drive the circuits past their controls' travel. A
// non-finite value is no value: nothing, so the parameter keeps what it had.
inline std::optional<float> parameterValueInRange (float value) noexcept
{
    if (! std::isfinite (value))
        return std::nullopt;

    return std::clamp (value, 0.0f, 1.0f);
}

// Model index selected by a flangerType value: ceiling(2 v), so 0 -> 0, (0, 0.5] -> 1,
// (0.5, 1] -> 2. Values outside 0..1 give an index outside 0..2, which selects no model.
int modelIndexForType (float flangerTypeValue) noexcept;

// The value text a host shows for parameter index at the given normalised value.
juce::String parameterValueText (int index, float value);

// The inverse, for hosts that let the user type a value; unparseable text gives the default.
float parameterValueFromText (int index, const juce::String& text);
