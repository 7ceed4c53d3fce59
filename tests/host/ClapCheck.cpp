// Loads the built CLAP module as a CLAP host does, on the plug-in's own declarations of the
// interface, and checks what such a host sees: the descriptor, the parameters and their texts,
// the ports, state that travels to and from the VST3 edition, the factory presets, bad input,
// and a session that must sound like the VST3 edition's to the bit.
#include "plugin/ParameterTable.h"
#include "tests/host/ClapHost.h"
#include "tests/host/HostCheckSupport.h"
#include "tools/presets/FactoryPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr std::uint32_t blockSize = 512;
    const juce::StringArray identifiers = parameterIdentifiers();

    std::unique_ptr<ClapModule> openModule()
    {
        auto module = std::make_unique<ClapModule> (paths.clapModule.toStdString());
        EXPECT_TRUE (module->isLoaded()) << module->getError();
        return module->isLoaded() ? std::move (module) : nullptr;
    }

    std::vector<std::vector<float>> signal (int channels, std::uint32_t samples, int from = 0)
    {
        std::vector<std::vector<float>> audio ((size_t) channels, std::vector<float> (samples));
        for (int ch = 0; ch < channels; ++ch)
            for (std::uint32_t i = 0; i < samples; ++i)
                audio[(size_t) ch][i] = 0.5f * std::sin (0.013f * (float) (from + (int) i + 1) * (float) (ch + 1));
        return audio;
    }

    TEST (Clap, WhatAHostSees)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);

        const auto* factory = module->pluginFactory();
        ASSERT_NE (factory, nullptr);
        ASSERT_EQ (factory->getPluginCount (factory), 1u);
        const auto* descriptor = factory->getPluginDescriptor (factory, 0);
        EXPECT_STREQ (descriptor->id, "com.sorvan.WendrelQT2090");
        EXPECT_STREQ (descriptor->name, "Wendrel QT2090");
        EXPECT_STREQ (descriptor->vendor, "Sorvan");
        EXPECT_STREQ (descriptor->version, "1.0.1");
        EXPECT_EQ (std::string (descriptor->url).rfind ("https://www.sorvan.com/", 0), 0u);
        EXPECT_EQ (std::string (descriptor->manualUrl).rfind ("https://www.sorvan.com/", 0), 0u);
        std::vector<std::string> features;
        for (auto* feature = descriptor->features; *feature != nullptr; ++feature)
            features.emplace_back (*feature);
        EXPECT_EQ (features, (std::vector<std::string> { "audio-effect", "flanger", "stereo", "mono" }));
        EXPECT_EQ (factory->createPlugin (factory, nullptr, descriptor->id), nullptr);
        EXPECT_EQ (module->factory ("no.such.factory"), nullptr);

        ClapInstance instance (*module);
        ASSERT_TRUE (instance.isCreated());
        EXPECT_EQ (instance.extension<void> ("no.such.extension"), nullptr);

        // The parameters: the VST3 edition's ids, names, defaults and texts; continuous to the host.
        const auto* params = instance.extension<clap::PluginParams> (clap::extParams);
        ASSERT_NE (params, nullptr);
        ASSERT_EQ (params->count (instance.get()), 11u);

        for (std::uint32_t i = 0; i < 11; ++i)
        {
            clap::ParamInfo info {};
            ASSERT_TRUE (params->getInfo (instance.get(), i, &info));
            EXPECT_EQ (info.id, i);
            EXPECT_STREQ (info.name, identifiers[(int) i].toRawUTF8());
            EXPECT_EQ (info.flags, (std::uint32_t) clap::paramIsAutomatable) << info.name;
            EXPECT_EQ (info.minValue, 0.0);
            EXPECT_EQ (info.maxValue, 1.0);
            EXPECT_EQ (info.defaultValue, (double) defaults[i]) << info.name;
            EXPECT_EQ (instance.value (i), (double) defaults[i]) << info.name;
            EXPECT_EQ (instance.text (i, defaults[i]), defaultTexts[(int) i].toStdString()) << info.name;
        }

        EXPECT_EQ (instance.text (1, 0.3), "Type 2");
        EXPECT_EQ (instance.text (2, (double) 0.123f), "1.23");
        EXPECT_EQ (instance.text (9, 1.0), "On");
        double read = -1.0;
        EXPECT_TRUE (params->textToValue (instance.get(), 1, "Type 3", &read));
        EXPECT_EQ (read, 1.0);
        EXPECT_TRUE (params->textToValue (instance.get(), 2, "1.23", &read));
        EXPECT_NEAR (read, 0.123, 1e-6);

        // What a host must not be able to break: unknown ids, no numbers, no buffers.
        clap::ParamInfo info {};
        EXPECT_FALSE (params->getInfo (instance.get(), 11, &info));
        EXPECT_FALSE (params->getValue (instance.get(), 11, &read));
        EXPECT_FALSE (params->getValue (instance.get(), clap::invalidId, &read));
        EXPECT_EQ (instance.text (11, 0.5), "(none)");
        EXPECT_EQ (instance.text (2, std::numeric_limits<double>::quiet_NaN()), "(none)");
        EXPECT_EQ (instance.text (2, 7.0), "10.00"); // held to the range
        EXPECT_FALSE (params->textToValue (instance.get(), 2, nullptr, &read));
        char tiny[3] = { 'x', 'x', 'x' };
        EXPECT_TRUE (params->valueToText (instance.get(), 1, 0.5, tiny, sizeof (tiny)));
        EXPECT_STREQ (tiny, "Ty");

        // Stereo by default; mono and mono-to-stereo for the host to choose while inactive.
        const auto* ports = instance.extension<clap::PluginAudioPorts> (clap::extAudioPorts);
        ASSERT_NE (ports, nullptr);
        ASSERT_EQ (ports->count (instance.get(), true), 1u);
        ASSERT_EQ (ports->count (instance.get(), false), 1u);
        clap::AudioPortInfo port {};
        ASSERT_TRUE (ports->get (instance.get(), 0, false, &port));
        EXPECT_EQ (port.channelCount, 2u);
        EXPECT_STREQ (port.portType, clap::portStereo);
        EXPECT_EQ (port.flags & clap::audioPortIsMain, (std::uint32_t) clap::audioPortIsMain);
        EXPECT_FALSE (ports->get (instance.get(), 1, false, &port));

        const auto* configs = instance.extension<clap::PluginAudioPortsConfig> (clap::extAudioPortsConfig);
        ASSERT_NE (configs, nullptr);
        ASSERT_EQ (configs->count (instance.get()), 3u);
        const std::pair<std::uint32_t, std::uint32_t> layouts[] = { { 2, 2 }, { 1, 1 }, { 1, 2 } };

        for (std::uint32_t c = 0; c < 3; ++c)
        {
            clap::AudioPortsConfig config {};
            ASSERT_TRUE (configs->get (instance.get(), c, &config));
            EXPECT_EQ (std::pair (config.mainInputChannelCount, config.mainOutputChannelCount), layouts[c]);
            ASSERT_TRUE (configs->select (instance.get(), config.id));
            clap::AudioPortInfo in {}, out {};
            ASSERT_TRUE (ports->get (instance.get(), 0, true, &in));
            ASSERT_TRUE (ports->get (instance.get(), 0, false, &out));
            EXPECT_EQ (std::pair (in.channelCount, out.channelCount), layouts[c]);
        }

        EXPECT_FALSE (configs->select (instance.get(), 3));

        // Mono: the same processor, one channel, flanged.
        ASSERT_TRUE (configs->select (instance.get(), 1));
        ASSERT_TRUE (instance.activate (sampleRate, blockSize));
        EXPECT_FALSE (configs->select (instance.get(), 0)); // not while active
        auto mono = signal (1, blockSize);
        const auto dry = mono;
        EXPECT_EQ (instance.process (mono, {}, nullptr), clap::processContinue);
        EXPECT_NE (mono, dry);
        instance.deactivate();
        ASSERT_TRUE (configs->select (instance.get(), 0));

        EXPECT_EQ (instance.extension<clap::PluginLatency> (clap::extLatency)->get (instance.get()), 0u);

        // Activation at rates no host means: refused, not run.
        EXPECT_FALSE (instance.activate (std::numeric_limits<double>::quiet_NaN(), blockSize));
        EXPECT_FALSE (instance.activate (0.0, blockSize));
        EXPECT_FALSE (instance.activate (sampleRate, 0));
    }

    // Events a host may send wrongly: an unknown parameter, values outside the range, no
    // number, times out of order or past the block, a truncated event, events of another
    // space. The processor holds to the range, ignores the rest and plays finite audio.
    TEST (Clap, BadEventsAreHeldOrIgnored)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);
        ClapInstance instance (*module);
        ASSERT_TRUE (instance.activate (sampleRate, blockSize));

        auto unknown = clapParamEvent (0, 11, 0.5);
        auto tooHigh = clapParamEvent (10, 4, 7.0);
        auto tooLow = clapParamEvent (5, 6, -3.0); // earlier than the event before it
        auto notANumber = clapParamEvent (20, 2, std::numeric_limits<double>::quiet_NaN());
        auto pastTheEnd = clapParamEvent (100000, 5, 0.25);
        auto truncated = clapParamEvent (30, 7, 0.9);
        truncated.header.size = sizeof (clap::EventHeader);
        auto otherSpace = clapParamEvent (40, 8, 0.9);
        otherSpace.header.spaceId = 7;

        auto audio = signal (2, blockSize);
        EXPECT_EQ (instance.process (audio,
                                     { &unknown.header, &tooHigh.header, &tooLow.header, &notANumber.header, &pastTheEnd.header,
                                       &truncated.header, &otherSpace.header, nullptr },
                                     nullptr),
                   clap::processContinue);

        EXPECT_EQ (instance.value (4), 1.0);
        EXPECT_EQ (instance.value (6), 0.0);
        EXPECT_EQ (instance.value (2), (double) defaults[2]);
        EXPECT_EQ (instance.value (5), 0.25);
        EXPECT_EQ (instance.value (7), (double) defaults[7]);
        EXPECT_EQ (instance.value (8), (double) defaults[8]);

        for (int block = 0; block < 20; ++block)
            instance.process (audio, {}, nullptr);
        for (const auto& channel : audio)
            for (float x : channel)
                ASSERT_TRUE (std::isfinite (x) && std::fabs (x) < 12.0f);

        // No buffers at all: the events still count.
        const auto value = clapParamEvent (0, 4, 0.3);
        std::vector<std::vector<float>> none;
        EXPECT_EQ (instance.process (none, { &value.header }, nullptr), clap::processContinue);
        EXPECT_EQ (instance.value (4), (double) 0.3f);
    }

    //==============================================================================
    // A session with a host's automation inside blocks: every parameter moves, the type
    // switches and cross-fades, the bypass fades out and in, the tempo changes inside a block
    // and at a block's start, the song plays on with SYNC locked to it.
    struct Change
    {
        std::uint32_t block, time;
        int parameter; // -1: a tempo change
        double value;
    };

    const std::vector<Change> sessionChanges {
        { 2, 0, ParameterIndex::depth, 0.7 },
        { 3, 200, ParameterIndex::sync, 1.0 },
        { 3, 201, ParameterIndex::rateSync, 0.5 },
        { 5, 300, -1, 96.0 },
        { 6, 128, ParameterIndex::flangerType, 1.0 },
        { 12, 77, ParameterIndex::delay, 0.3 },
        { 13, 5, ParameterIndex::mix, 0.7 },
        { 14, 511, ParameterIndex::level, 0.6 },
        { 16, 256, ParameterIndex::onBypass, 0.0 },
        { 20, 100, ParameterIndex::onBypass, 1.0 },
        { 26, 0, -1, 150.0 },
        { 28, 10, ParameterIndex::stereo, 1.0 },
        { 28, 400, ParameterIndex::feedback, 0.9 },
        { 30, 333, ParameterIndex::flangerType, 0.0 },
        { 33, 64, ParameterIndex::sync, 0.0 },
    };
    constexpr std::uint32_t sessionBlocks = 40;

    // The session's changes of one block, with the rate automated in every block, in time order.
    std::vector<Change> changesIn (std::uint32_t block)
    {
        std::vector<Change> changes { { block, 100 + (block * 37) % 300, ParameterIndex::rate,
                                        (double) (float) ((block % 10) / 10.0) } };
        for (const auto& change : sessionChanges)
            if (change.block == block)
                changes.push_back (change);
        std::stable_sort (changes.begin(), changes.end(), [] (const Change& a, const Change& b) { return a.time < b.time; });
        return changes;
    }

    // The song's position as a CLAP host gives it (2^31 to the beat), and as the processor
    // reads it at a sample of the block: from the last transport given, at its tempo.
    struct Song
    {
        double bpm = 120.0;
        clap::BeatTime beats = 0;
        std::uint32_t since = 0; // the sample of the block the position was given for

        double quarterNotesAt (std::uint32_t sample) const
        {
            const double secondsIn = (double) (sample - since) / sampleRate;
            return (double) beats / clap::fixedPointFactor + secondsIn * bpm / 60.0;
        }

        clap::EventTransport transport (std::uint32_t time) const
        {
            auto t = clapTransport (time, bpm, 0.0, true);
            t.songPosBeats = beats;
            return t;
        }

        // Moves the position to a sample of the block (at the current tempo).
        void advanceTo (std::uint32_t sample)
        {
            beats = (clap::BeatTime) std::llround (quarterNotesAt (sample) * clap::fixedPointFactor);
            since = sample;
        }
    };

    struct SongPlayHead final : juce::AudioPlayHead
    {
        const Song* song = nullptr;
        std::uint32_t sample = 0;

        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (song->bpm);
            info.setIsPlaying (true);
            info.setPpqPosition (song->quarterNotesAt (sample));
            return info;
        }
    };

    std::vector<float> playSessionInClap (ClapInstance& instance)
    {
        std::vector<float> output;
        Song song;

        for (std::uint32_t block = 0; block < sessionBlocks; ++block)
        {
            const auto atStart = song.transport (0);
            std::vector<clap::EventParamValue> values;
            std::vector<clap::EventTransport> transports;
            const auto changes = changesIn (block);
            values.reserve (changes.size());
            transports.reserve (changes.size());
            std::vector<const clap::EventHeader*> events;

            for (const auto& change : changes)
            {
                if (change.parameter >= 0)
                {
                    values.push_back (clapParamEvent (change.time, (clap::Id) change.parameter, change.value));
                    events.push_back (&values.back().header);
                }
                else
                {
                    song.advanceTo (change.time);
                    song.bpm = change.value;
                    transports.push_back (song.transport (change.time));
                    events.push_back (&transports.back().header);
                }
            }

            auto audio = signal (2, blockSize, (int) (block * blockSize));
            EXPECT_EQ (instance.process (audio, events, &atStart), clap::processContinue);
            output.insert (output.end(), audio[0].begin(), audio[0].end());
            output.insert (output.end(), audio[1].begin(), audio[1].end());
            song.advanceTo (blockSize);
            song.since = 0;
        }

        return output;
    }

    // The VST3 edition takes changes at a block's start: the same session in blocks split
    // where the CLAP host's events fall.
    std::vector<float> playSessionInVst3 (juce::AudioPluginInstance& instance)
    {
        std::vector<float> output;
        Song song;
        SongPlayHead playHead;
        playHead.song = &song;
        instance.setPlayHead (&playHead);
        instance.prepareToPlay (sampleRate, (int) blockSize);
        juce::MidiBuffer midi;

        for (std::uint32_t block = 0; block < sessionBlocks; ++block)
        {
            const auto whole = signal (2, blockSize, (int) (block * blockSize));
            std::vector<float> left, right;
            const auto changes = changesIn (block);
            std::uint32_t position = 0;
            size_t next = 0;

            while (position < blockSize)
            {
                while (next < changes.size() && changes[next].time <= position)
                {
                    const auto& change = changes[next++];
                    if (change.parameter >= 0)
                        instance.getParameters()[change.parameter]->setValueNotifyingHost ((float) change.value);
                    else
                    {
                        song.advanceTo (change.time);
                        song.bpm = change.value;
                    }
                }

                const auto end = next < changes.size() ? changes[next].time : blockSize;
                juce::AudioBuffer<float> part (2, (int) (end - position));
                for (int ch = 0; ch < 2; ++ch)
                    part.copyFrom (ch, 0, whole[(size_t) ch].data() + position, (int) (end - position));
                playHead.sample = position;
                instance.processBlock (part, midi);
                left.insert (left.end(), part.getReadPointer (0), part.getReadPointer (0) + part.getNumSamples());
                right.insert (right.end(), part.getReadPointer (1), part.getReadPointer (1) + part.getNumSamples());
                position = end;
            }

            output.insert (output.end(), left.begin(), left.end());
            output.insert (output.end(), right.begin(), right.end());
            song.advanceTo (blockSize);
            song.since = 0;
        }

        instance.releaseResources();
        instance.setPlayHead (nullptr);
        return output;
    }

    std::unique_ptr<juce::AudioPluginInstance> loadVst3()
    {
        juce::VST3PluginFormat format;
        juce::PluginDescription description;
        return load (format, paths.vst3Bundle, description);
    }

    // The processor's own chunk, as a CLAP host stores it, in and out of what JUCE's VST3 host
    // keeps of the VST3 edition: the component's state, which for VST 2 compatibility puts VST 2's
    // bank header (16 + 160 bytes) before the same chunk.
    void setVst3State (juce::AudioPluginInstance& instance, const std::string& chunk)
    {
        juce::XmlElement xml ("VST3PluginState");
        xml.createNewChildElement ("IComponent")
            ->addTextElement (juce::MemoryBlock (chunk.data(), chunk.size()).toBase64Encoding());
        juce::MemoryBlock state;
        juce::AudioProcessor::copyXmlToBinary (xml, state);
        instance.setStateInformation (state.getData(), (int) state.getSize());
    }

    std::string vst3Chunk (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock state, component;
        instance.getStateInformation (state);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr
            || ! component.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText()) || component.getSize() < 176)
            return {};
        return { static_cast<const char*> (component.getData()) + 176, component.getSize() - 176 };
    }

    void expectSameBits (const std::vector<float>& clap, const std::vector<float>& vst3)
    {
        ASSERT_EQ (clap.size(), vst3.size());
        for (size_t i = 0; i < clap.size(); ++i)
            ASSERT_EQ (clap[i], vst3[i]) << "block " << i / (2 * blockSize) << " sample " << i % blockSize
                                         << (i % (2 * blockSize) >= blockSize ? " right" : " left");
    }

    TEST (Clap, SoundsLikeTheVst3ToTheBit)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);
        ClapInstance clap (*module);
        ASSERT_TRUE (clap.activate (sampleRate, blockSize));
        const auto fromClap = playSessionInClap (clap);

        auto vst3 = loadVst3();
        ASSERT_NE (vst3, nullptr);
        const auto fromVst3 = playSessionInVst3 (*vst3);

        // The session is heard: the flanger changes the signal.
        std::vector<float> dry;
        for (std::uint32_t block = 0; block < sessionBlocks; ++block)
            for (const auto& channel : signal (2, blockSize, (int) (block * blockSize)))
                dry.insert (dry.end(), channel.begin(), channel.end());
        EXPECT_NE (fromClap, dry);
        expectSameBits (fromClap, fromVst3);

        // Values at the end are the session's last.
        EXPECT_EQ (clap.value (ParameterIndex::feedback), (double) 0.9f);
        EXPECT_EQ (clap.value (ParameterIndex::flangerType), 0.0);
    }

    //==============================================================================
    // State: the same chunk as the other formats, in both directions, and a chunk or a stream
    // that fails leaves the instance as it was.
    TEST (Clap, StateTravelsToAndFromTheVst3)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);

        ClapInstance first (*module);
        const auto change1 = clapParamEvent (0, ParameterIndex::depth, 0.7);
        const auto change2 = clapParamEvent (0, ParameterIndex::flangerType, 1.0);
        first.flush ({ &change1.header, &change2.header });
        const auto saved = first.saveState();
        ASSERT_TRUE (saved.has_value());
        EXPECT_GT (saved->size(), 1000u);

        // Into the VST3 edition, and back from it.
        auto vst3 = loadVst3();
        ASSERT_NE (vst3, nullptr);
        setVst3State (*vst3, *saved);
        render (*vst3, juce::AudioChannelSet::stereo());
        EXPECT_NEAR (vst3->getParameters()[ParameterIndex::depth]->getValue(), 0.7f, 1e-6f);
        EXPECT_EQ (vst3->getParameters()[ParameterIndex::flangerType]->getValue(), 1.0f);

        vst3->getParameters()[ParameterIndex::mix]->setValueNotifyingHost (0.25f);
        render (*vst3, juce::AudioChannelSet::stereo());
        const auto vst3State = vst3Chunk (*vst3);

        ClapInstance second (*module);
        const auto rescansBefore = second.told.rescans;
        ASSERT_TRUE (second.loadState (vst3State, 7)); // in short reads
        EXPECT_GT (second.told.rescans, rescansBefore);
        EXPECT_EQ (second.told.dirtyMarks, 0);
        EXPECT_EQ (second.value (ParameterIndex::mix), (double) 0.25f);
        EXPECT_NEAR (second.value (ParameterIndex::depth), 0.7, 1e-6);
        EXPECT_TRUE (second.told.values.empty()); // a restore is not the user's edit

        // And it sounds as the VST3 edition with that state.
        ASSERT_TRUE (second.activate (sampleRate, blockSize));
        auto audio = signal (2, blockSize);
        second.process (audio, {}, nullptr);
        const auto expected = render (*vst3, juce::AudioChannelSet::stereo());
        for (int ch = 0; ch < 2; ++ch)
            for (std::uint32_t i = 0; i < blockSize; ++i)
                ASSERT_EQ (audio[(size_t) ch][i], expected.getSample (ch, (int) i)) << "ch " << ch << " i " << i;
        second.deactivate();

        // What does not load leaves the values as they were.
        const auto mixBefore = second.value (ParameterIndex::mix);
        auto truncated = *saved;
        truncated.resize (truncated.size() / 2);
        const std::string notAState = "not a state at all";
        EXPECT_FALSE (second.loadState (notAState));
        EXPECT_FALSE (second.loadState (truncated));
        EXPECT_FALSE (second.loadState (std::string()));
        EXPECT_FALSE (second.loadState (*saved, 4096, saved->size() / 2)); // the stream fails midway
        const auto* state = second.extension<clap::PluginState> (clap::extState);
        EXPECT_FALSE (state->load (second.get(), nullptr));
        EXPECT_FALSE (state->save (second.get(), nullptr));
        EXPECT_EQ (second.value (ParameterIndex::mix), mixBefore);

        // Every number out of range: held to 0..1.
        for (const auto& text : outOfRangeTexts)
        {
            const auto corrupt = withValuesReplaced (*saved, text);
            ASSERT_NE (corrupt, *saved);
            ClapInstance third (*module);
            third.loadState (corrupt);
            for (clap::Id i = 0; i < 11; ++i)
                EXPECT_TRUE (third.value (i) >= 0.0 && third.value (i) <= 1.0) << text << " " << identifiers[(int) i];
        }
    }

    //==============================================================================
    // The factory presets in a host's preset browser, and loaded from it into the active slot.
    struct Indexer
    {
        std::vector<clap::PresetLocation> locations;

        static bool declareFiletype (const clap::PresetDiscoveryIndexer*, const clap::PresetFiletype*) { return true; }
        static bool declareLocation (const clap::PresetDiscoveryIndexer* indexer, const clap::PresetLocation* location)
        {
            static_cast<Indexer*> (indexer->indexerData)->locations.push_back (*location);
            return true;
        }
        static bool declareSoundpack (const clap::PresetDiscoveryIndexer*, const clap::PresetSoundpack*) { return true; }
        static const void* getExtension (const clap::PresetDiscoveryIndexer*, const char*) { return nullptr; }
    };

    struct Receiver
    {
        struct Preset
        {
            std::string name, key, description, pluginId;
            std::uint32_t flags = 0;
        };
        std::vector<Preset> presets;

        static Receiver& of (const clap::PresetMetadataReceiver* r) { return *static_cast<Receiver*> (r->receiverData); }
        static void onError (const clap::PresetMetadataReceiver*, std::int32_t, const char*) {}
        static bool beginPreset (const clap::PresetMetadataReceiver* r, const char* name, const char* key)
        {
            of (r).presets.push_back ({ name, key, {}, {}, 0 });
            return true;
        }
        static void addPluginId (const clap::PresetMetadataReceiver* r, const clap::UniversalPluginId* id)
        {
            of (r).presets.back().pluginId = std::string (id->abi) + ":" + id->id;
        }
        static void setSoundpackId (const clap::PresetMetadataReceiver*, const char*) {}
        static void setFlags (const clap::PresetMetadataReceiver* r, std::uint32_t flags) { of (r).presets.back().flags = flags; }
        static void addCreator (const clap::PresetMetadataReceiver*, const char*) {}
        static void setDescription (const clap::PresetMetadataReceiver* r, const char* text)
        {
            of (r).presets.back().description = text;
        }
        static void setTimestamps (const clap::PresetMetadataReceiver*, clap::Timestamp, clap::Timestamp) {}
        static void addFeature (const clap::PresetMetadataReceiver*, const char*) {}
        static void addExtraInfo (const clap::PresetMetadataReceiver*, const char*, const char*) {}
    };

    TEST (Clap, FactoryPresetsInAHostsBrowser)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);
        const auto* factory = static_cast<const clap::PresetDiscoveryFactory*> (module->factory (clap::presetDiscoveryFactoryId));
        ASSERT_NE (factory, nullptr);
        EXPECT_EQ (module->factory (clap::presetDiscoveryFactoryIdDraft), factory);
        ASSERT_EQ (factory->count (factory), 1u);

        Indexer indexer;
        const clap::PresetDiscoveryIndexer host { clap::abiVersion,
                                                  "check",
                                                  "Sorvan",
                                                  "",
                                                  "1",
                                                  &indexer,
                                                  Indexer::declareFiletype,
                                                  Indexer::declareLocation,
                                                  Indexer::declareSoundpack,
                                                  Indexer::getExtension };
        EXPECT_EQ (factory->create (factory, &host, "no.such.provider"), nullptr);
        const auto* provider = factory->create (factory, &host, factory->getDescriptor (factory, 0)->id);
        ASSERT_NE (provider, nullptr);
        ASSERT_TRUE (provider->init (provider));
        ASSERT_EQ (indexer.locations.size(), 1u);
        EXPECT_EQ (indexer.locations[0].kind, (std::uint32_t) clap::presetLocationPlugin);
        EXPECT_EQ (indexer.locations[0].flags, (std::uint32_t) clap::presetIsFactoryContent);

        Receiver receiver;
        const clap::PresetMetadataReceiver metadata { &receiver,
                                                      Receiver::onError,
                                                      Receiver::beginPreset,
                                                      Receiver::addPluginId,
                                                      Receiver::setSoundpackId,
                                                      Receiver::setFlags,
                                                      Receiver::addCreator,
                                                      Receiver::setDescription,
                                                      Receiver::setTimestamps,
                                                      Receiver::addFeature,
                                                      Receiver::addExtraInfo };
        ASSERT_TRUE (provider->getMetadata (provider, clap::presetLocationPlugin, nullptr, &metadata));
        provider->destroy (provider);

        const auto& table = factoryPresets();
        ASSERT_EQ (receiver.presets.size(), table.size());
        for (size_t i = 0; i < table.size(); ++i)
        {
            EXPECT_EQ (receiver.presets[i].key, factoryPresetPath (table[i]).toStdString());
            EXPECT_EQ (receiver.presets[i].description, table[i].sound);
            EXPECT_EQ (receiver.presets[i].pluginId, "clap:com.sorvan.WendrelQT2090");
            EXPECT_EQ (receiver.presets[i].flags, (std::uint32_t) clap::presetIsFactoryContent);
        }
        EXPECT_EQ (receiver.presets[1].name.find (" / "), std::string (table[1].folder).size()) << receiver.presets[1].name;

        // Loading one: the current program's active slot takes its values; the host hears.
        ClapInstance instance (*module);
        const auto* loader = instance.extension<clap::PluginPresetLoad> (clap::extPresetLoad);
        ASSERT_NE (loader, nullptr);
        EXPECT_EQ (instance.extension<clap::PluginPresetLoad> (clap::extPresetLoadDraft), loader);

        for (const char* name : { "Jet Take-Off", "Metallic Ring" })
        {
            const auto preset = std::find_if (table.begin(), table.end(),
                                              [name] (const FactoryPreset& p) { return std::strcmp (p.name, name) == 0; });
            ASSERT_NE (preset, table.end());
            const auto key = factoryPresetPath (*preset).toStdString();
            const auto rescans = instance.told.rescans;
            ASSERT_TRUE (loader->fromLocation (instance.get(), clap::presetLocationPlugin, nullptr, key.c_str())) << key;
            EXPECT_GT (instance.told.rescans, rescans);
            for (clap::Id i = 0; i < 11; ++i)
                EXPECT_EQ (instance.value (i), (double) preset->values[i]) << key << " " << identifiers[(int) i];
        }

        EXPECT_EQ (instance.told.presetsLoaded, 2);
        EXPECT_FALSE (loader->fromLocation (instance.get(), clap::presetLocationPlugin, nullptr, "No Such.wqtp"));
        EXPECT_FALSE (loader->fromLocation (instance.get(), clap::presetLocationPlugin, nullptr, nullptr));
        EXPECT_FALSE (loader->fromLocation (instance.get(), clap::presetLocationFile, "/etc/passwd", "x"));
        EXPECT_EQ (instance.told.presetErrors, 3);
    }
} // namespace
