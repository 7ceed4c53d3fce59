#pragma once

#include "tests/host/HostExpectations.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>
#include <vector>

// What the host check's tests share: where the built binaries are, and loading them as a host.
struct HostCheckPaths
{
    juce::String vst3Bundle, lv2Bundle, lv2Uri, vst2Binary, clapModule, screenshotFolder;

    // The shared libraries inside the two bundles.
    juce::File vst3ModuleBinary() const
    {
        const juce::File bundle (vst3Bundle);
        return bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    }

    juce::File lv2ModuleBinary() const
    {
        const juce::File bundle (lv2Bundle);
        return bundle.getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    }
};

extern HostCheckPaths paths;

// Runs the host's message loop for a while: a plug-in tells the host some changes from its own
// message thread, which the host then takes up on its.
void pumpMessages (int milliseconds);

// Finds the one plug-in at identifier (a bundle path or an LV2 URI) and instantiates it at
// 48 kHz; nullptr when there is not exactly one.
std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format, const juce::String& identifier,
                                                 juce::PluginDescription& description);

// The parameter a host lists under name (each must be there once).
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name);

// A sine per channel, the input of every audio check.
juce::AudioBuffer<float> testSignal (int channels, int samples);

// Runs the test signal through a hosted instance in one layout, block by block; answers the
// last block.
juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& set, int blocks = 1);
