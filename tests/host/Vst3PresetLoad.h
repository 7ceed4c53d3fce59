#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Loads the contents of a ".vstpreset" file into a VST3 instance through JUCE's hosting, as a
// host's preset browser does; answers whether the instance is a VST3 that took it.
inline bool loadVst3Preset (juce::AudioPluginInstance& instance, const juce::MemoryBlock& presetFile)
{
    struct PresetLoader final : juce::ExtensionsVisitor
    {
        explicit PresetLoader (const juce::MemoryBlock& f)
            : file (f)
        {}
        void visitVST3Client (const VST3Client& client) override { loaded = client.setPreset (file); }
        const juce::MemoryBlock& file;
        bool loaded = false;
    } loader (presetFile);

    instance.getExtensions (loader);
    return loader.loaded;
}
