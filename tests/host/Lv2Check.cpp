// Checks the built LV2 bundle with the reference LV2 library, as LV2 hosts read it: the plug-in
// is listed under its URI with stereo audio ports, its class and the eleven parameters hosts can
// write, each with its own IRI and the switches and stepped values with their scale points;
// the bundle lists the twelve programs and the factory presets by their labels; and applying a
// factory preset to a running instance through lilv's state restore loads it into the current
// program's active slot, leaving everything else as it was. A running instance follows the
// song from the position a host tells once, as bar and beat, the way Ardour does.
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "plugin/WendrelQT2090AudioProcessor.h"
#include "plugin/presets/FactoryPresets.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/MallocCounter.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
// The atom utilities, which the forge includes, declare loop variables in parentheses.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
#include <lv2/atom/forge.h>
#pragma GCC diagnostic pop
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
    const juce::StringArray identifiers = parameterIdentifiers();

    juce::String pluginUri;
    LilvWorld* world = nullptr;

    // lilv's nodes, freed with their owner.
    struct Node
    {
        explicit Node (LilvNode* n)
            : node (n)
        {}
        Node (const Node&) = delete;
        Node& operator= (const Node&) = delete;
        ~Node() { lilv_node_free (node); }
        operator const LilvNode*() const { return node; }
        LilvNode* node;
    };

    Node uri (const juce::String& text) { return Node (lilv_new_uri (world, text.toRawUTF8())); }

    const LilvPlugin* thePlugin()
    {
        const Node plugin = uri (pluginUri);
        return lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), plugin);
    }

    // A host's URID map and the features JUCE's LV2 client asks for.
    struct HostFeatures
    {
        std::vector<std::string> uris { "" }; // URID 0 is no URI
        LV2_URID_Map map { this, [] (LV2_URID_Map_Handle handle, const char* text) -> LV2_URID {
                              auto& known = static_cast<HostFeatures*> (handle)->uris;
                              for (size_t i = 1; i < known.size(); ++i)
                                  if (known[i] == text)
                                      return (LV2_URID) i;
                              known.emplace_back (text);
                              return (LV2_URID) known.size() - 1;
                          } };
        LV2_URID_Unmap unmap { this, [] (LV2_URID_Unmap_Handle handle, LV2_URID urid) -> const char* {
                                  auto& known = static_cast<HostFeatures*> (handle)->uris;
                                  return urid < known.size() ? known[urid].c_str() : nullptr;
                              } };
        int32_t blockLength = 512;
        std::vector<LV2_Options_Option> options;
        LV2_Feature mapFeature { LV2_URID__map, &map }, unmapFeature { LV2_URID__unmap, &unmap },
            optionsFeature { LV2_OPTIONS__options, nullptr }, boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
        std::vector<const LV2_Feature*> list;

        HostFeatures()
        {
            const auto intType = map.map (map.handle, LV2_ATOM__Int);
            for (const char* key :
                 { LV2_BUF_SIZE__minBlockLength, LV2_BUF_SIZE__maxBlockLength, LV2_BUF_SIZE__nominalBlockLength })
                options.push_back (LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, map.map (map.handle, key), sizeof (int32_t),
                                                        intType, &blockLength });
            options.push_back (LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr });
            optionsFeature.data = options.data();
            list = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };
        }

        LV2_URID urid (const juce::String& text) { return map.map (map.handle, text.toRawUTF8()); }
    };

    // The plug-in's state through its state interface: what JUCE's client stores under its
    // StateString key, and restoring such a string.
    struct PluginState
    {
        HostFeatures& host;
        LilvInstance* instance;

        const LV2_State_Interface* interface() const
        {
            return static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));
        }

        juce::String key() const { return pluginUri + ":StateString"; }

        juce::MemoryBlock save()
        {
            struct Saved
            {
                LV2_URID key;
                juce::String text;
            } saved { host.urid (key()), {} };

            interface()->save (
                lilv_instance_get_handle (instance),
                [] (LV2_State_Handle handle, uint32_t k, const void* value, size_t size, uint32_t, uint32_t) -> LV2_State_Status {
                    auto& s = *static_cast<Saved*> (handle);
                    if (k == s.key)
                        s.text = juce::String::fromUTF8 (static_cast<const char*> (value), (int) size)
                                     .trimCharactersAtEnd (juce::String::charToString (0));
                    return LV2_STATE_SUCCESS;
                },
                &saved, 0, host.list.data());

            juce::MemoryBlock block;
            block.fromBase64Encoding (saved.text);
            return block;
        }

        void restore (const juce::MemoryBlock& chunk)
        {
            struct Offered
            {
                LV2_URID key, stringType;
                std::string text;
            } offered { host.urid (key()), host.urid (LV2_ATOM__String), chunk.toBase64Encoding().toStdString() };

            interface()->restore (
                lilv_instance_get_handle (instance),
                [] (LV2_State_Handle handle, uint32_t k, size_t* size, uint32_t* type, uint32_t* flags) -> const void* {
                    auto& o = *static_cast<Offered*> (handle);
                    if (k != o.key)
                        return nullptr;
                    *size = o.text.size() + 1;
                    *type = o.stringType;
                    *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
                    return o.text.c_str();
                },
                &offered, 0, host.list.data());
        }
    };

    juce::String labelOf (const FactoryPreset& preset)
    {
        return juce::String (preset.folder).isEmpty() ? juce::String (preset.name)
                                                      : juce::String (preset.folder) + " / " + preset.name;
    }

    // Applies the preset a host lists under the label to a running instance, as lilv does.
    bool applyPreset (HostFeatures& host, LilvInstance* instance, const juce::String& presetLabel)
    {
        LilvNodes* presets = lilv_plugin_get_related (thePlugin(), uri (LV2_PRESETS__Preset));
        const Node label = uri (LILV_NS_RDFS "label");
        LilvState* chosen = nullptr;
        LILV_FOREACH (nodes, it, presets)
        {
            const auto* preset = lilv_nodes_get (presets, it);
            lilv_world_load_resource (world, preset);
            const Node text (lilv_world_get (world, preset, label, nullptr));
            if (chosen == nullptr && text.node != nullptr && presetLabel == lilv_node_as_string (text))
                chosen = lilv_state_new_from_world (world, &host.map, preset);
        }
        lilv_nodes_free (presets);

        if (chosen == nullptr)
            return false;

        lilv_state_restore (chosen, instance, nullptr, nullptr, 0, host.list.data());
        lilv_state_free (chosen);
        return true;
    }

    // The values of the factory preset file (its folder and name under the factory presets).
    std::vector<float> valuesOfPresetFile (const char* path)
    {
        WendrelQT2090AudioProcessor file;
        EXPECT_EQ (PresetLibrary::loadFile (file, juce::File (WENDREL_FACTORY_PRESET_DIR).getChildFile (path)), 1) << path;
        std::vector<float> values;
        for (int i = 0; i < numHostParameters; ++i)
            values.push_back (file.getParameter (i));
        return values;
    }

    TEST (Lv2Bundle, ThePluginItsPortsItsClassAndItsParameters)
    {
        const auto* plugin = thePlugin();
        ASSERT_NE (plugin, nullptr) << pluginUri;

        const Node name (lilv_plugin_get_name (plugin));
        EXPECT_STREQ (lilv_node_as_string (name), "Wendrel QT2090");
        EXPECT_STREQ (lilv_node_as_uri (lilv_plugin_class_get_uri (lilv_plugin_get_class (plugin))), LV2_CORE__FlangerPlugin);
        const Node email (lilv_plugin_get_author_email (plugin)); // an address, not a path in the bundle
        ASSERT_NE (email.node, nullptr);
        EXPECT_STREQ (lilv_node_as_uri (email), "mailto:support@sorvan.com");

        const Node audio = uri (LV2_CORE__AudioPort), input = uri (LV2_CORE__InputPort), output = uri (LV2_CORE__OutputPort);
        EXPECT_EQ (lilv_plugin_get_num_ports_of_class (plugin, audio.node, input.node, nullptr), 2u);
        EXPECT_EQ (lilv_plugin_get_num_ports_of_class (plugin, audio.node, output.node, nullptr), 2u);

        const Node writable = uri ("http://lv2plug.in/ns/ext/patch#writable"), plug = uri (pluginUri);
        LilvNodes* parameters = lilv_world_find_nodes (world, plug, writable, nullptr);
        EXPECT_EQ (lilv_nodes_size (parameters), 11u);
        lilv_nodes_free (parameters);

        // Each parameter under its own IRI; the switches, the type and the note value with their
        // scale points, labelled as the plug-in shows them.
        const std::map<juce::String, juce::StringArray> pointLabels {
            { "onBypass", { "Off", "On" } },
            { "flangerType", { "Type 1", "Type 2", "Type 3" } },
            { "rateSync",
              { "8/1", "4/1", "2/1", "1/1", "1/2D", "1/2", "1/2T", "1/4D", "1/4", "1/4T", "1/8D", "1/8", "1/8T", "1/16D", "1/16",
                "1/16T", "1/32D", "1/32", "1/32T" } },
            { "stereo", { "Off", "On" } },
            { "sync", { "Off", "On" } },
        };
        const Node scalePoint = uri (LV2_CORE__scalePoint), label = uri (LILV_NS_RDFS "label"), value = uri (LILV_NS_RDF "value");

        const Node defaultValue = uri (LV2_CORE__default), minimum = uri (LV2_CORE__minimum), maximum = uri (LV2_CORE__maximum);
        for (const auto& identifier : identifiers)
        {
            const Node parameter = uri (pluginUri + ":" + identifier);
            EXPECT_TRUE (lilv_world_ask (world, plug, writable, parameter)) << identifier;
            const auto& info = parameterTable[(size_t) identifiers.indexOf (identifier)];
            const bool isSwitch = info.kind == ParameterKind::onOff;

            // The default to the last bit: hosts that set each property to it leave the plug-in as
            // it is. A switch's bounds are the booleans false and true: a host that reads them as
            // booleans takes the numbers 0.0 and 1.0 both for false (Qtractor then held the switch
            // off, whatever the plug-in told); one that reads numbers only takes 0 and 1 for them.
            const Node declaredDefault (lilv_world_get (world, parameter, defaultValue, nullptr)),
                lowest (lilv_world_get (world, parameter, minimum, nullptr)),
                highest (lilv_world_get (world, parameter, maximum, nullptr));
            ASSERT_NE (declaredDefault.node, nullptr) << identifier;
            ASSERT_NE (lowest.node, nullptr) << identifier;
            ASSERT_NE (highest.node, nullptr) << identifier;
            EXPECT_EQ (lilv_node_as_float (declaredDefault), info.defaultValue) << identifier;
            if (isSwitch)
            {
                EXPECT_TRUE (lilv_node_is_bool (lowest) && lilv_node_is_bool (highest)) << identifier;
                EXPECT_FALSE (lilv_node_as_bool (lowest)) << identifier;
                EXPECT_TRUE (lilv_node_as_bool (highest)) << identifier;
            }
            else
            {
                EXPECT_EQ (std::pair (lilv_node_as_float (lowest), lilv_node_as_float (highest)), std::pair (0.0f, 1.0f))
                    << identifier;
            }

            std::map<float, juce::String> points;
            LilvNodes* found = lilv_world_find_nodes (world, parameter, scalePoint, nullptr);
            LILV_FOREACH (nodes, it, found)
            {
                const auto* point = lilv_nodes_get (found, it);
                const Node text (lilv_world_get (world, point, label, nullptr)),
                    number (lilv_world_get (world, point, value, nullptr));
                points[lilv_node_as_float (number)] = lilv_node_as_string (text);
            }
            lilv_nodes_free (found);

            juce::StringArray labels;
            for (const auto& [v, text] : points)
                labels.add (text);

            const auto expected = pointLabels.find (identifier);
            EXPECT_EQ (labels, expected != pointLabels.end() ? expected->second : juce::StringArray()) << identifier;
        }
    }

    TEST (Lv2Bundle, ListsTheProgramsAndTheFactoryPresetsByTheirLabels)
    {
        const auto* plugin = thePlugin();
        ASSERT_NE (plugin, nullptr);

        const Node presetClass = uri (LV2_PRESETS__Preset), label = uri (LILV_NS_RDFS "label");
        juce::StringArray labels;
        LilvNodes* presets = lilv_plugin_get_related (plugin, presetClass);
        LILV_FOREACH (nodes, it, presets)
        {
            const auto* preset = lilv_nodes_get (presets, it);
            lilv_world_load_resource (world, preset);
            const Node text (lilv_world_get (world, preset, label, nullptr));
            labels.add (text.node != nullptr ? lilv_node_as_string (text) : "(no label)");
        }
        lilv_nodes_free (presets);

        juce::StringArray expected;
        for (int i = 1; i <= 12; ++i)
            expected.add ("Program " + juce::String (i).paddedLeft ('0', 2));
        for (const auto& preset : factoryPresets())
            expected.add (labelOf (preset));

        labels.sort (false);
        expected.sort (false);
        EXPECT_EQ (labels, expected) << labels.joinIntoString (" | ");
    }

    // A running instance holds a session's programs; the host applies "Type 2 / Jet Take-Off"
    // from its list. The current program's active slot then holds exactly the values of that
    // preset's file, under its path; the other slot and every other program are untouched.
    TEST (Lv2Bundle, APresetAppliedByLilvLoadsIntoTheActiveSlotOnly)
    {
        const auto* plugin = thePlugin();
        ASSERT_NE (plugin, nullptr);
        HostFeatures host;
        LilvInstance* instance = lilv_plugin_instantiate (plugin, 48000.0, host.list.data());
        ASSERT_NE (instance, nullptr);
        PluginState state { host, instance };

        WendrelQT2090AudioProcessor session;
        for (int program = 0; program < WendrelQT2090AudioProcessor::numPrograms; ++program)
        {
            session.setCurrentProgram (program);
            for (int slot = 1; slot >= 0; --slot)
            {
                session.setActiveSlot (slot);
                session.setParameter (ParameterIndex::mix, 0.01f * (float) (program * 2 + slot + 1));
            }
        }
        session.setCurrentProgram (4);
        session.setActiveSlot (1);
        juce::MemoryBlock before;
        session.getStateInformation (before);
        state.restore (before);

        ASSERT_TRUE (applyPreset (host, instance, "Type 2 / Jet Take-Off"));

        WendrelQT2090AudioProcessor after, expected;
        const auto saved = state.save();
        after.setStateInformation (saved.getData(), (int) saved.getSize());
        lilv_instance_free (instance);

        const auto file = valuesOfPresetFile ("Type 2/Jet Take-Off.wqtp");
        EXPECT_EQ (after.getCurrentProgram(), 4);
        EXPECT_EQ (after.getActiveSlot(), 1);
        EXPECT_EQ (after.getCurrentPresetPath(), "Type 2\\Jet Take-Off.wqtp");

        for (int i = 0; i < numHostParameters; ++i)
            EXPECT_EQ (after.getParameter (i), file[(size_t) i]) << identifiers[i];

        // Everything else as the session had it: its document with that one slot put back.
        expected.setStateInformation (saved.getData(), (int) saved.getSize());
        expected.setCurrentPresetPath (session.getCurrentPresetPath());
        for (int i = 0; i < numHostParameters; ++i)
            expected.setParameter (i, session.getParameter (i));
        EXPECT_TRUE (expected.createPatchXml (false)->isEquivalentTo (session.createPatchXml (false).get(), false));
    }

    // A running instance with its ports connected by symbol, playing blocks of noise; before
    // a block the host may tell the transport's position as an event.
    struct RunningInstance
    {
        static constexpr int blockLength = 512;
        static constexpr double sampleRate = 48000.0;

        HostFeatures& host;
        LilvInstance* instance;
        std::array<std::array<float, blockLength>, 2> input {}, output {};
        alignas (8) std::array<uint8_t, 4096> events {}, notifications {};
        float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;
        LV2_Atom_Forge forge;
        long allocationsWhileRunning = 0; // and releases, in the plug-in binary's code

        RunningInstance (HostFeatures& features, const juce::MemoryBlock& state)
            : host (features)
            , instance (lilv_plugin_instantiate (thePlugin(), sampleRate, host.list.data()))
        {
            PluginState { host, instance }.restore (state);
            lv2_atom_forge_init (&forge, &host.map);
            connect ("audio_in_1", input[0].data());
            connect ("audio_in_2", input[1].data());
            connect ("audio_out_1", output[0].data());
            connect ("audio_out_2", output[1].data());
            connect ("in", events.data());
            connect ("out", notifications.data());
            connect ("latency", &latency);
            connect ("freeWheeling", &freeWheeling);
            connect ("enabled", &enabled);
            lilv_instance_activate (instance);
        }

        ~RunningInstance()
        {
            lilv_instance_deactivate (instance);
            lilv_instance_free (instance);
        }

        void connect (const char* symbol, void* data)
        {
            const Node name (lilv_new_string (world, symbol));
            const auto* port = lilv_plugin_get_port_by_symbol (thePlugin(), name);
            ASSERT_NE (port, nullptr) << symbol;
            lilv_instance_connect_port (instance, lilv_port_get_index (thePlugin(), port), data);
        }

        // Plays one block of the given input; tellPosition writes the block's events.
        template <typename TellPosition>
        void play (const std::array<std::array<float, blockLength>, 2>& audio, TellPosition&& tellPosition)
        {
            input = audio;
            lv2_atom_forge_set_buffer (&forge, events.data(), events.size());
            LV2_Atom_Forge_Frame sequence;
            lv2_atom_forge_sequence_head (&forge, &sequence, 0);
            tellPosition (forge);
            lv2_atom_forge_pop (&forge, &sequence);

            auto* notify = reinterpret_cast<LV2_Atom*> (notifications.data());
            notify->type = host.urid (LV2_ATOM__Sequence);
            notify->size = (uint32_t) (notifications.size() - sizeof (LV2_Atom));
            MallocCounter::attributeTo (reinterpret_cast<const void*> (lilv_instance_get_descriptor (instance)->run));
            {
                ScopedAllocationCount count;
                lilv_instance_run (instance, blockLength);
                allocationsWhileRunning += count.count() + count.releases();
            }
            MallocCounter::attributeTo (nullptr);
        }

        // Plays a block of silence with the events write writes.
        template <typename Write>
        void playSilence (Write&& write)
        {
            play ({}, std::forward<Write> (write));
        }

        // The parameter values the last block's notify output told, by identifier, each in the
        // type its property is declared with (atom:Bool for the switches, atom:Float for the
        // rest): a value of another type is not a value a host takes.
        std::map<juce::String, float> told()
        {
            std::map<juce::String, float> values;
            const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (notifications.data());
            const auto setType = host.urid (LV2_PATCH__Set), objectType = host.urid (LV2_ATOM__Object),
                       floatType = host.urid (LV2_ATOM__Float), boolType = host.urid (LV2_ATOM__Bool),
                       uridType = host.urid (LV2_ATOM__URID);

            for (const auto* event = lv2_atom_sequence_begin (&sequence->body);
                 ! lv2_atom_sequence_is_end (&sequence->body, sequence->atom.size, event); event = lv2_atom_sequence_next (event))
            {
                if (event->body.type != objectType)
                    continue;

                const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
                const LV2_Atom *property = nullptr, *value = nullptr;
                lv2_atom_object_get (object, host.urid (LV2_PATCH__property), &property, host.urid (LV2_PATCH__value), &value, 0);

                if (object->body.otype == setType && property != nullptr && property->type == uridType && value != nullptr)
                {
                    const juce::String iri =
                        host.unmap.unmap (host.unmap.handle, reinterpret_cast<const LV2_Atom_URID*> (property)->body);
                    const auto identifier = iri.fromLastOccurrenceOf (pluginUri + ":", false, false);
                    const bool isSwitch = isSwitchParameter (identifiers.indexOf (identifier));

                    if (isSwitch && value->type == boolType)
                        values[identifier] = reinterpret_cast<const LV2_Atom_Bool*> (value)->body != 0 ? 1.0f : 0.0f;
                    else if (! isSwitch && value->type == floatType)
                        values[identifier] = reinterpret_cast<const LV2_Atom_Float*> (value)->body;
                }
            }

            return values;
        }

        // How often the last block's notify output told the host that the plug-in's state
        // changed (state:StateChanged: a host takes its session as modified).
        int stateChanges()
        {
            int count = 0;
            const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (notifications.data());
            for (const auto* event = lv2_atom_sequence_begin (&sequence->body);
                 ! lv2_atom_sequence_is_end (&sequence->body, sequence->atom.size, event); event = lv2_atom_sequence_next (event))
                if (event->body.type == host.urid (LV2_ATOM__Object)
                    && reinterpret_cast<const LV2_Atom_Object*> (&event->body)->body.otype == host.urid (LV2_STATE__StateChanged))
                    ++count;
            return count;
        }
    };

    // The values by identifier.
    std::map<juce::String, float> byIdentifier (const std::vector<float>& values)
    {
        std::map<juce::String, float> result;
        for (size_t i = 0; i < values.size(); ++i)
            result[identifiers[(int) i]] = values[i];
        return result;
    }

    // A host's patch:Get for one property, or for all without one.
    void askFor (LV2_Atom_Forge& forge, HostFeatures& host, const juce::String& identifier = {})
    {
        lv2_atom_forge_frame_time (&forge, 0);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object (&forge, &object, 0, host.urid (LV2_PATCH__Get));
        if (identifier.isNotEmpty())
        {
            lv2_atom_forge_key (&forge, host.urid (LV2_PATCH__property));
            lv2_atom_forge_urid (&forge, host.urid (pluginUri + ":" + identifier));
        }
        lv2_atom_forge_pop (&forge, &object);
    }

    // A host's patch:Set, the value in the type the property is declared with.
    void set (LV2_Atom_Forge& forge, HostFeatures& host, const juce::String& identifier, float value)
    {
        lv2_atom_forge_frame_time (&forge, 0);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object (&forge, &object, 0, host.urid (LV2_PATCH__Set));
        lv2_atom_forge_key (&forge, host.urid (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, host.urid (pluginUri + ":" + identifier));
        lv2_atom_forge_key (&forge, host.urid (LV2_PATCH__value));
        if (isSwitchParameter (identifiers.indexOf (identifier)))
            lv2_atom_forge_bool (&forge, value > 0.0f);
        else
            lv2_atom_forge_float (&forge, value);
        lv2_atom_forge_pop (&forge, &object);
    }

    // A host shows the plug-in's values from the first block on, whether it only listens or
    // asks: every value goes out once after activation, and a patch:Get is answered in its
    // block, for all values or for the one it names, with the value of the moment. What the
    // host itself set is not echoed back, and none of it is told as a change of the plug-in's
    // state (the host would take the session it opens as modified; a change on the plug-in's
    // side is, which the jalv check drags a knob for). Answering allocates nothing on the audio
    // thread.
    TEST (Lv2Values, ToldAfterActivationAndWhenAHostAsks)
    {
        ASSERT_NE (thePlugin(), nullptr);
        const auto jet = valuesOfPresetFile ("Type 2/Jet Take-Off.wqtp");
        WendrelQT2090AudioProcessor session;
        for (int i = 0; i < numHostParameters; ++i)
            session.setParameter (i, jet[(size_t) i]);
        juce::MemoryBlock state;
        session.getStateInformation (state);

        HostFeatures host;
        RunningInstance running (host, state);
        const auto all = byIdentifier (jet);

        int stateChanges = 0;
        running.playSilence ([] (LV2_Atom_Forge&) {});
        EXPECT_EQ (running.told(), all);
        stateChanges += running.stateChanges();

        running.playSilence ([] (LV2_Atom_Forge&) {});
        EXPECT_TRUE (running.told().empty());

        running.playSilence ([&] (LV2_Atom_Forge& forge) { askFor (forge, host); });
        EXPECT_EQ (running.told(), all);

        running.playSilence ([&] (LV2_Atom_Forge& forge) { set (forge, host, "depth", 0.75f); });
        EXPECT_TRUE (running.told().empty());
        stateChanges += running.stateChanges();

        running.playSilence ([&] (LV2_Atom_Forge& forge) { askFor (forge, host, "depth"); });
        EXPECT_EQ (running.told(), (std::map<juce::String, float> { { "depth", 0.75f } }));

        // A switch set as the boolean it is declared as takes, and is told so.
        running.playSilence ([&] (LV2_Atom_Forge& forge) { set (forge, host, "stereo", 1.0f); });
        stateChanges += running.stateChanges();
        running.playSilence ([&] (LV2_Atom_Forge& forge) { askFor (forge, host, "stereo"); });
        EXPECT_EQ (running.told(), (std::map<juce::String, float> { { "stereo", 1.0f } }));
        EXPECT_EQ (stateChanges, 0);
        EXPECT_EQ (running.allocationsWhileRunning, 0);
    }

    // A preset applied to a running instance (lilv's state restore, as hosts apply one from
    // their list) is told in full in the next block, so the host's view shows the preset.
    TEST (Lv2Values, APresetAppliedToARunningInstanceIsTold)
    {
        ASSERT_NE (thePlugin(), nullptr);
        juce::MemoryBlock state;
        WendrelQT2090AudioProcessor().getStateInformation (state);
        HostFeatures host;
        RunningInstance running (host, state);
        running.playSilence ([] (LV2_Atom_Forge&) {});

        ASSERT_TRUE (applyPreset (host, running.instance, "Type 3 / Metallic Ring"));
        running.playSilence ([] (LV2_Atom_Forge&) {});
        EXPECT_EQ (running.told(), byIdentifier (valuesOfPresetFile ("Type 3/Metallic Ring.wqtp")));
        EXPECT_EQ (running.stateChanges(), 0); // the host's own restore
    }

    // A time:Position event at the block's first sample: rolling at 120 beats (quarter notes)
    // per minute in 4/4, with whatever else place writes.
    template <typename Place>
    void tellPosition (LV2_Atom_Forge& forge, HostFeatures& host, Place&& place)
    {
        lv2_atom_forge_frame_time (&forge, 0);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object (&forge, &object, 0, host.urid (LV2_TIME__Position));
        lv2_atom_forge_key (&forge, host.urid (LV2_TIME__speed));
        lv2_atom_forge_float (&forge, 1.0f);
        lv2_atom_forge_key (&forge, host.urid (LV2_TIME__beatsPerMinute));
        lv2_atom_forge_float (&forge, 120.0f);
        lv2_atom_forge_key (&forge, host.urid (LV2_TIME__beatUnit));
        lv2_atom_forge_int (&forge, 4);
        lv2_atom_forge_key (&forge, host.urid (LV2_TIME__beatsPerBar));
        lv2_atom_forge_float (&forge, 4.0f);
        place (forge);
        lv2_atom_forge_pop (&forge, &object);
    }

    // Ardour tells the transport's position only when the transport starts, stops or moves, and
    // then as bar and beat in the bar, without the running beat. Started in the third beat of
    // bar 10, the synced sweep then runs exactly as for a host that tells the position, as a
    // running beat, before every block; and it runs differently without any position.
    TEST (Lv2Transport, APositionToldOnceAsBarAndBeatIsFollowed)
    {
        ASSERT_NE (thePlugin(), nullptr);
        WendrelQT2090AudioProcessor presetHolder;
        ASSERT_EQ (PresetLibrary::loadFile (presetHolder,
                                            juce::File (WENDREL_FACTORY_PRESET_DIR).getChildFile ("Synced/Bar Sweep.wqtp")),
                   1);
        juce::MemoryBlock state;
        presetHolder.getStateInformation (state);

        HostFeatures host;
        RunningInstance toldOnce (host, state), toldAlways (host, state), toldNever (host, state);
        const double startBeat = 9 * 4 + 2.5; // bar 10 (counted from 0: 9), beat 2.5 in the bar
        const double beatsPerBlock = RunningInstance::blockLength / RunningInstance::sampleRate * 120.0 / 60.0;

        juce::Random random (2090);
        std::array<std::array<float, RunningInstance::blockLength>, 2> noise;
        bool sameAsToldAlways = true, sameAsToldNever = true;

        for (int block = 0; block < 400; ++block)
        {
            for (auto& channel : noise)
                for (auto& sample : channel)
                    sample = random.nextFloat() * 0.5f - 0.25f;

            toldOnce.play (noise, [&] (LV2_Atom_Forge& forge) {
                if (block == 0)
                    tellPosition (forge, host, [&] (LV2_Atom_Forge& f) {
                        lv2_atom_forge_key (&f, host.urid (LV2_TIME__bar));
                        lv2_atom_forge_long (&f, 9);
                        lv2_atom_forge_key (&f, host.urid (LV2_TIME__barBeat));
                        lv2_atom_forge_float (&f, 2.5f);
                    });
            });
            toldAlways.play (noise, [&] (LV2_Atom_Forge& forge) {
                tellPosition (forge, host, [&] (LV2_Atom_Forge& f) {
                    lv2_atom_forge_key (&f, host.urid (LV2_TIME__beat));
                    lv2_atom_forge_double (&f, startBeat + block * beatsPerBlock);
                });
            });
            toldNever.play (noise, [] (LV2_Atom_Forge&) {});

            sameAsToldAlways = sameAsToldAlways && toldOnce.output == toldAlways.output;
            sameAsToldNever = sameAsToldNever && toldOnce.output == toldNever.output;
        }

        EXPECT_TRUE (sameAsToldAlways);
        EXPECT_FALSE (sameAsToldNever);
    }
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " PLUGIN-URI" << std::endl;
        return 2;
    }

    pluginUri = argv[1];
    juce::ScopedJuceInitialiser_GUI juce;
    world = lilv_world_new();
    lilv_world_load_all (world);
    const int result = RUN_ALL_TESTS();
    lilv_world_free (world);
    return result;
}
