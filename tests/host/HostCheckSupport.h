#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// What the host check's tests share: where the built binaries are, and loading them as a host.
struct HostCheckPaths
{
    juce::String vst3Bundle, lv2Bundle, lv2Uri, vst2Binary, screenshotFolder;
};

extern HostCheckPaths paths;

// Finds the one plug-in at identifier (a bundle path or an LV2 URI) and instantiates it at
// 48 kHz; nullptr when there is not exactly one.
std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format, const juce::String& identifier,
                                                 juce::PluginDescription& description);

// The parameter a host lists under name (each must be there once).
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name);
