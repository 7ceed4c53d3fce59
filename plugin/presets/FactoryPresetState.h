#pragma once

#include "plugin/presets/FactoryPresets.h"

// The preset as the plug-in's state carries it to a host: its preset document, naming its
// path, in the state wrapping. Given to the plug-in as its state (an LV2 preset, a VST3 preset
// file), it loads into the current program's active slot as if chosen from the preset menu.
juce::MemoryBlock factoryPresetState (const FactoryPreset& preset);
