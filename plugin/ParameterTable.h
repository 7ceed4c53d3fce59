#pragma once

#include "models/ModelLaws.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

// The eleven host parameters. Every value travels as a float normalised to 0..1; the
// identifiers double as the names hosts show, the stable ids of every plug-in format and the
// properties of patch documents.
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

// What a value means. A switch is on above 0. A stepped value falls into one of steps + 1
// bands, ceiling(value x steps) (so 0 is a band of its own); patch files store the band.
// A continuous value is stored with five decimals.
enum class ParameterKind
{
    onOff,
    stepped,
    continuous
};

// How hosts show a value: "On"/"Off", the flanger type's name, or the value times ten.
enum class HostText
{
    onOff,
    typeName,
    timesTen
};

// How the editor's knobs show a value (besides the host text): the free LFO rate in Hz, the
// synced rate as its note value, the delay in milliseconds, or nothing of their own.
enum class EditorText
{
    none,
    hertz,
    noteValue,
    milliseconds
};

struct ParameterInfo
{
    const char* identifier;
    float defaultValue;
    ParameterKind kind;
    int steps; // bands above 0 of a stepped value
    HostText hostText;
    EditorText editorText;
};

// clang-format off
inline constexpr std::array<ParameterInfo, numHostParameters> parameterTable { {
    { "onBypass",    1.0f,        ParameterKind::onOff,      1,  HostText::onOff,    EditorText::none },
    { "flangerType", 0.0f,        ParameterKind::stepped,    2,  HostText::typeName, EditorText::none },
    { "rate",        0.2f,        ParameterKind::continuous, 0,  HostText::timesTen, EditorText::hertz },
    { "rateSync",    1.0f / 6.0f, ParameterKind::stepped,    noteValueSteps, HostText::timesTen, EditorText::noteValue }, // note 3
    { "depth",       0.2f,        ParameterKind::continuous, 0,  HostText::timesTen, EditorText::none },
    { "delay",       0.0f,        ParameterKind::continuous, 0,  HostText::timesTen, EditorText::milliseconds },
    { "feedback",    0.5f,        ParameterKind::continuous, 0,  HostText::timesTen, EditorText::none },
    { "mix",         0.5f,        ParameterKind::continuous, 0,  HostText::timesTen, EditorText::none },
    { "level",       0.5f,        ParameterKind::continuous, 0,  HostText::timesTen, EditorText::none },
    { "stereo",      0.0f,        ParameterKind::onOff,      1,  HostText::onOff,    EditorText::none },
    { "sync",        0.0f,        ParameterKind::onOff,      1,  HostText::onOff,    EditorText::none },
} };
// clang-format on

// The identifiers in index order.
inline juce::StringArray parameterIdentifiers()
{
    juce::StringArray identifiers;
    for (const auto& info : parameterTable)
        identifiers.add (info.identifier);
    return identifiers;
}

constexpr bool isValidParameterIndex (int index) noexcept { return index >= 0 && index < numHostParameters; }

constexpr bool isSwitchParameter (int index) noexcept
{
    return isValidParameterIndex (index) && parameterTable[(size_t) index].kind == ParameterKind::onOff;
}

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

// The band of a stepped value, ceiling(value x steps), in single precision as patch files
// have always been written.
inline float bandCeiling (float value, int steps) noexcept { return std::ceil (value * (float) steps); }

// The value of band k of a stepped parameter, k / steps: the flanger type's 0, 0.5 and 1, the
// synced rate's note values k / 18. Reading it back gives band k.
constexpr float valueForBand (int index, int band) noexcept
{
    return (float) band / (float) parameterTable[(size_t) index].steps;
}

// The flangerType value of "Type n", n from 1 to 3.
constexpr float valueForType (int typeNumber) noexcept { return valueForBand (ParameterIndex::flangerType, typeNumber - 1); }

// Model index selected by a flangerType value: its band, so 0 -> 0, (0, 0.5] -> 1,
// (0.5, 1] -> 2. Values outside 0..1 give an index outside 0..2, which selects no model.
int modelIndexForType (float flangerTypeValue) noexcept;

// The value text a host shows for parameter index at the given normalised value.
juce::String parameterValueText (int index, float value);

// The inverse, for hosts that let the user type a value; unparseable text gives the default.
float parameterValueFromText (int index, const juce::String& text);

// The text an editor knob shows for its value ("2.00 Hz", "1/4T", "5.00 ms"); empty for a
// parameter whose knob shows nothing of its own.
juce::String editorValueText (int index, double value);
