#pragma once

#include "plugin/presets/FactoryPresets.h"

#include <array>

// A VST3 preset file (.vstpreset) as VST3 hosts read it: the "VST3" header naming the plug-in's
// class, the component's state, and the list of chunks that says where that state lies.
juce::MemoryBlock vst3PresetFile (const std::array<unsigned char, 16>& classId, const juce::MemoryBlock& componentState);

// The factory preset's file name in a flat preset folder, the folder carried in the name:
// "Type 2 - Jet Take-Off.vstpreset", "Init.vstpreset".
juce::String vst3PresetFileName (const FactoryPreset& preset);
