// The CLAP entry point: the plug-in factory with its one plug-in, and the preset-discovery
// factory. The module exports nothing else.
#include "plugin/PluginIdentity.h"
#include "plugin/clap/ClapAbi.h"
#include "plugin/clap/ClapPluginInstance.h"
#include "plugin/clap/ClapPresetDiscovery.h"

#include <cstring>

namespace
{
    // The list ends at the null pointer, since no count goes with it.
    const char* const features[] = { "audio-effect", "flanger", "stereo", "mono", nullptr };

    // Filled by position, so the order must stay that of the struct. createPlugin compares the
    // requested id with this one, and each instance keeps a pointer to this object.
    const clap::PluginDescriptor descriptor {
        clap::abiVersion,
        PluginIdentity::clapId,
        PluginIdentity::name,
        PluginIdentity::manufacturer,
        PluginIdentity::productUrl,
        PluginIdentity::manualUrl,
        PluginIdentity::website,
        PluginIdentity::versionText,
        "Stereo flanger: three vintage analog flanger circuits, tempo sync and stereo spread",
        features,
    };

    std::uint32_t pluginCount (const clap::PluginFactory*) { return 1; }

    const clap::PluginDescriptor* pluginDescriptor (const clap::PluginFactory*, std::uint32_t index)
    {
        return index == 0 ? &descriptor : nullptr;
    }

    const clap::Plugin* createPlugin (const clap::PluginFactory*, const clap::Host* host, const char* id)
    {
        if (host == nullptr || id == nullptr || std::strcmp (id, descriptor.id) != 0 || ! clap::isCompatible (host->clapVersion))
            return nullptr;

        // The host owns the instance from here on and ends it through the destroy callback, which
        // deletes it.
        return (new ClapPluginInstance (*host, descriptor))->plugin();
    }

    constexpr clap::PluginFactory pluginFactory { pluginCount, pluginDescriptor, createPlugin };

    bool entryInit (const char*) { return true; }
    void entryDeinit() {}

    const void* entryFactory (const char* id)
    {
        if (id == nullptr)
            return nullptr;
        if (std::strcmp (id, clap::pluginFactoryId) == 0)
            return &pluginFactory;
        // A host that asks by the draft id gets the same factory.
        if (std::strcmp (id, clap::presetDiscoveryFactoryId) == 0 || std::strcmp (id, clap::presetDiscoveryFactoryIdDraft) == 0)
            return &clapPresetDiscoveryFactory();
        return nullptr;
    }
} // namespace

// extern "C" keeps the name unmangled and gives the constant external linkage, which a const at
// namespace scope would otherwise lack; the attribute exports it so that the host can look it up.
extern "C" __attribute__ ((visibility ("default")))
const clap::PluginEntry clap_entry { clap::abiVersion, entryInit, entryDeinit, entryFactory };
