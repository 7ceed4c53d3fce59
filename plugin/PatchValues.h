#pragma once

#include <juce_core/juce_core.h>

// How a parameter value is written into and read from a patch document's Value element:
// switches as "true"/"false", the flanger type and the note value as their indices, the rest
// with five decimals.
namespace PatchValues
{
    // "boolean" or "number".
    const char* typeName (int parameterIndex);

    juce::String toText (int parameterIndex, float value);
    float fromText (int parameterIndex, const juce::String& text);

    // The parameter index of a Value element's identifier, or -1.
    int indexOf (const juce::String& identifier);
}
