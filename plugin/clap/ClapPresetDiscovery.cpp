/*
 * Offers the factory presets to a CLAP host's preset browser through tables of plain functions.
 * The host picks the provider by index, then passes its id and an indexer to create; init declares
 * one location inside the plug-in, and getMetadata walks factoryPresets() and reports each entry
 * to the receiver. The indexer given to create is kept in the Provider, because init gets no other
 * way to reach it. A Provider lives from create until the host calls destroy.
 */
#include "plugin/clap/ClapPresetDiscovery.h"

#include "plugin/PluginIdentity.h"
#include "plugin/presets/FactoryPresets.h"

#include <cstring>

namespace
{
    const clap::PresetProviderDescriptor providerDescriptor { clap::abiVersion, "com.sorvan.WendrelQT2090.factory-presets",
                                                              "Wendrel QT2090 factory presets", PluginIdentity::manufacturer };

    struct Provider
    {
        clap::PresetDiscoveryProvider object;
        const clap::PresetDiscoveryIndexer* indexer;
    };

    bool init (const clap::PresetDiscoveryProvider* provider)
    {
        const auto* indexer = static_cast<const Provider*> (provider->providerData)->indexer;

        if (indexer->declareLocation == nullptr)
            return false;

        // The location carries no path; getMetadata goes by the kind alone and ignores the
        // location string.
        const clap::PresetLocation location { clap::presetIsFactoryContent, "Factory presets", clap::presetLocationPlugin,
                                              nullptr };
        return indexer->declareLocation (indexer, &location);
    }

    void destroy (const clap::PresetDiscoveryProvider* provider) { delete static_cast<const Provider*> (provider->providerData); }

    bool getMetadata (const clap::PresetDiscoveryProvider*, std::uint32_t kind, const char*,
                      const clap::PresetMetadataReceiver* receiver)
    {
        if (kind != clap::presetLocationPlugin || receiver == nullptr || receiver->beginPreset == nullptr)
            return false;

        const clap::UniversalPluginId plugin { "clap", PluginIdentity::clapId };

        for (const auto& preset : factoryPresets())
        {
            const juce::String folder (preset.folder);
            // The same names recur in several folders, so the folder goes in front: "Type 1 / Fast
            // Shimmer". Init has no folder and stays "Init".
            const auto name = folder.isEmpty() ? juce::String (preset.name) : folder + " / " + preset.name;

            // The load key is a temporary string, valid only during this call. A false from the
            // receiver ends the listing, and the result is still true.
            if (! receiver->beginPreset (receiver, name.toRawUTF8(), factoryPresetPath (preset).toRawUTF8()))
                break;

            // These calls describe the preset just begun, so they must follow beginPreset. Each is
            // optional for the receiver.
            if (receiver->addPluginId != nullptr)
                receiver->addPluginId (receiver, &plugin);
            if (receiver->setFlags != nullptr)
                receiver->setFlags (receiver, clap::presetIsFactoryContent);
            if (receiver->addCreator != nullptr)
                receiver->addCreator (receiver, PluginIdentity::manufacturer);
            if (receiver->setDescription != nullptr)
                receiver->setDescription (receiver, preset.sound);
        }

        return true;
    }

    const void* providerExtension (const clap::PresetDiscoveryProvider*, const char*) { return nullptr; }

    std::uint32_t count (const clap::PresetDiscoveryFactory*) { return 1; }

    const clap::PresetProviderDescriptor* descriptor (const clap::PresetDiscoveryFactory*, std::uint32_t index)
    {
        return index == 0 ? &providerDescriptor : nullptr;
    }

    const clap::PresetDiscoveryProvider* create (const clap::PresetDiscoveryFactory*, const clap::PresetDiscoveryIndexer* indexer,
                                                 const char* providerId)
    {
        if (indexer == nullptr || providerId == nullptr || std::strcmp (providerId, providerDescriptor.id) != 0)
            return nullptr;

        // Allocated before its table is filled, because providerData has to point back at the
        // Provider itself.
        auto* provider = new Provider { {}, indexer };
        provider->object = { &providerDescriptor, provider, init, destroy, getMetadata, providerExtension };
        return &provider->object;
    }

    constexpr clap::PresetDiscoveryFactory factory { count, descriptor, create };
} // namespace

const clap::PresetDiscoveryFactory& clapPresetDiscoveryFactory() { return factory; }
