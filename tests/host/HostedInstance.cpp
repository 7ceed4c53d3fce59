/*
 * Maps each plug-in format to a way of opening an instance and finding its binary. VST3 and LV2
 * share one JUCE loading path, while VST 2 and CLAP build their instance straight from the module
 * path. An opener answers nullptr when loading fails.
 */
#include "tests/host/HostedInstance.h"

namespace
{
    std::unique_ptr<HostedInstance> openThroughJuce (juce::AudioPluginFormat& format, const juce::String& identifier)
    {
        juce::PluginDescription description;
        auto loaded = load (format, identifier, description);
        return loaded != nullptr ? std::make_unique<JuceHostedInstance> (std::move (loaded)) : nullptr;
    }
}

// The lambdas read paths only when called, so it may be filled in after this table is initialised.
const std::vector<Format> hostedFormats = {
    { "Vst3",
      [] {
          juce::VST3PluginFormat format;
          return openThroughJuce (format, paths.vst3Bundle);
      },
      [] { return paths.vst3ModuleBinary().getFullPathName(); }, "GetPluginFactory" },
    { "Lv2",
      [] {
          juce::LV2PluginFormat format;
          // Opened by URI but counted by bundle path: both must name the same plug-in.
          return openThroughJuce (format, paths.lv2Uri);
      },
      [] { return paths.lv2ModuleBinary().getFullPathName(); }, "lv2_descriptor" },
    { "Vst2",
      []() -> std::unique_ptr<HostedInstance> {
          auto instance = std::make_unique<Vst2Instance> (paths.vst2Binary.toStdString());
          // Without the move, the conditional would try to copy the unique_ptr.
          return instance->isLoaded() ? std::move (instance) : nullptr;
      },
      [] { return paths.vst2Binary; }, "VSTPluginMain" },
    { "Clap",
      []() -> std::unique_ptr<HostedInstance> {
          auto instance = std::make_unique<ClapHostedInstance> (paths.clapModule.toStdString());
          return instance->isLoaded() ? std::move (instance) : nullptr;
      },
      [] { return paths.clapModule; }, "clap_entry" },
};
