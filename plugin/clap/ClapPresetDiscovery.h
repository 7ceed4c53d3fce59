#pragma once

#include "plugin/clap/ClapAbi.h"

// The factory presets as a CLAP host's preset browser finds them: one provider, one location
// inside the plug-in, each preset keyed by its path in the preset folder ("Type 2\Jet
// Take-Off.wqtp"), which the plug-in's preset-load extension takes back.
const clap::PresetDiscoveryFactory& clapPresetDiscoveryFactory();
