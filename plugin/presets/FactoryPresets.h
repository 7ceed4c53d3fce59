#pragma once

#include "plugin/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The presets the plug-in ships with: ordinary preset files in the user's preset folder,
// written from this table by wendrel-factory-presets. Each one says what it is for.
struct FactoryPreset
{
    const char* folder; // below the preset folder; empty for the top
    const char* name;   // the file name without ".wqtp"
    const char* sound;  // one line on what it sounds like and why
    std::array<float, numHostParameters> values;
};

// Init first, then the sub-folders' presets in the order of the gallery.
const std::vector<FactoryPreset>& factoryPresets();

// The preset's path as the plug-in stores it: relative to the preset folder, backslash-separated
// ("Type 1\Jet Take-Off.wqtp").
juce::String factoryPresetPath (const FactoryPreset& preset);
