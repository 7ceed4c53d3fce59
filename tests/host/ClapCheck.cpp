// Loads the built CLAP module as a CLAP host does, on the plug-in's own declarations of the
// interface, and checks what such a host sees: the descriptor, the parameters and their texts,
// the ports, state and broken streams, the factory presets and bad events. Runs on x86-64 and,
// cross-built, under qemu on aarch64, where it also writes the session's output for the two to
// be compared (--session-output FILE).
//   wendrel_clap_check --clap MODULE [--session-output FILE] [gtest options]
#include "plugin/ParameterTable.h"
#include "plugin/presets/FactoryPresets.h"
#include "tests/host/ClapSession.h"
#include "tests/host/HostExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Drives a CLAP module through its C interface, either in four gtest cases or as one rendered
// session written out as raw floats. main() sets modulePath from the command line before either
// path runs; the tests then open the module through openModule(), while writeSessionOutput() loads
// it directly. Each ClapInstance is declared after its module, so that C++ destroys the instance
// first, while the code it calls is still loaded. Parameter ids run from 0 to 10 and double as
// indices into the tables of expected names, defaults, texts and preset values.
std::string modulePath;

namespace
{
    using namespace ClapSession;
    // Filled during static initialisation, before main(). The position is the parameter id; the
    // casts to int at its uses are there because StringArray is indexed by int.
    const juce::StringArray identifiers = parameterIdentifiers();

    // Reports a failed load with EXPECT, since gtest's ASSERT macros return void and do not
    // compile in a function that returns a value. The null result lets the caller's ASSERT_NE stop
    // the test.
    std::unique_ptr<ClapModule> openModule()
    {
        auto module = std::make_unique<ClapModule> (modulePath);
        EXPECT_TRUE (module->isLoaded()) << module->getError();
        return module->isLoaded() ? std::move (module) : nullptr;
    }

    TEST (Clap, WhatAHostSees)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);

        const auto* factory = module->pluginFactory();
        ASSERT_NE (factory, nullptr);
        // Fatal on failure, because the descriptor at index 0 is dereferenced next. As in any C
        // interface the object is passed to its own functions by hand.
        ASSERT_EQ (factory->getPluginCount (factory), 1u);
        const auto* descriptor = factory->getPluginDescriptor (factory, 0);
        EXPECT_STREQ (descriptor->id, "com.sorvan.WendrelQT2090");
        EXPECT_STREQ (descriptor->name, "Wendrel QT2090");
        EXPECT_STREQ (descriptor->vendor, "Sorvan");
        EXPECT_STREQ (descriptor->version, "1.0.1");
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // "starts with"; anything else gives npos. The rest of the address stays free to change.
        EXPECT_EQ (std::string (descriptor->url).rfind ("https://www.sorvan.com/", 0), 0u);
        EXPECT_EQ (std::string (descriptor->manualUrl).rfind ("https://www.sorvan.com/", 0), 0u);
        std::vector<std::string> features;
        // The list has no count and ends with a null pointer. Comparing whole vectors checks the
        // order of the features as well as their presence.
        for (auto* feature = descriptor->features; *feature != nullptr; ++feature)
            features.emplace_back (*feature);
        EXPECT_EQ (features, (std::vector<std::string> { "audio-effect", "flanger", "stereo", "mono" }));
        // A null host must be refused here: the descriptor's id is valid, so the host pointer is
        // the only thing wrong with the call.
        EXPECT_EQ (factory->createPlugin (factory, nullptr, descriptor->id), nullptr);
        EXPECT_EQ (module->factory ("no.such.factory"), nullptr);

        ClapInstance instance (*module);
        ASSERT_TRUE (instance.isCreated());
        EXPECT_EQ (instance.extension<void> ("no.such.extension"), nullptr);

        // The parameters: the VST3 edition's ids, names, defaults and texts; continuous to the host.
        const auto* params = instance.extension<clap::PluginParams> (clap::extParams);
        ASSERT_NE (params, nullptr);
        // Fatal on failure, because the loops below run to a fixed 11 and index the expectation
        // tables with the same number.
        ASSERT_EQ (params->count (instance.get()), 11u);

        for (std::uint32_t i = 0; i < 11; ++i)
        {
            clap::ParamInfo info {};
            ASSERT_TRUE (params->getInfo (instance.get(), i, &info));
            EXPECT_EQ (info.id, i);
            EXPECT_STREQ (info.name, identifiers[(int) i].toRawUTF8());
            // Compared whole, not masked, so any further flag fails. That includes the stepped
            // flag, even for the type and the on/off parameter.
            EXPECT_EQ (info.flags, (std::uint32_t) clap::paramIsAutomatable) << info.name;
            EXPECT_EQ (info.minValue, 0.0);
            EXPECT_EQ (info.maxValue, 1.0);
            // Exact comparison of doubles works because widening a float to double loses nothing.
            EXPECT_EQ (info.defaultValue, (double) defaults[i]) << info.name;
            EXPECT_EQ (instance.value (i), (double) defaults[i]) << info.name;
            EXPECT_EQ (instance.text (i, defaults[i]), defaultTexts[(int) i].toStdString()) << info.name;
        }

        // A value between two steps still gets a type's name: 0.3 shows as Type 2, while Type 3
        // sits at the top of the range, 1.0.
        EXPECT_EQ (instance.text (1, 0.3), "Type 2");
        EXPECT_EQ (instance.text (2, (double) 0.123f), "1.23");
        EXPECT_EQ (instance.text (9, 1.0), "On");
        // Starts outside the range, so a textToValue that returned true without writing its result
        // would fail the comparison with 1.0.
        double read = -1.0;
        EXPECT_TRUE (params->textToValue (instance.get(), 1, "Type 3", &read));
        EXPECT_EQ (read, 1.0);
        EXPECT_TRUE (params->textToValue (instance.get(), 2, "1.23", &read));
        // A tolerance here, since the value comes back by way of a two-decimal text and need not
        // match the double 0.123 bit for bit.
        EXPECT_NEAR (read, 0.123, 1e-6);

        // What a host must not be able to break: unknown ids, no numbers, no buffers.
        clap::ParamInfo info {};
        // With 11 parameters the last valid id is 10, so 11 is the first one past the end and
        // catches an off-by-one check.
        EXPECT_FALSE (params->getInfo (instance.get(), 11, &info));
        EXPECT_FALSE (params->getValue (instance.get(), 11, &read));
        EXPECT_FALSE (params->getValue (instance.get(), clap::invalidId, &read));
        EXPECT_EQ (instance.text (11, 0.5), "(none)");
        EXPECT_EQ (instance.text (2, std::numeric_limits<double>::quiet_NaN()), "(none)");
        // This parameter shows ten times its value, as 0.123 gave 1.23 above. Held to 1.0 the 7.0
        // reads 10.00; without the limit it would read 70.00. NaN, by contrast, is refused, not
        // held.
        EXPECT_EQ (instance.text (2, 7.0), "10.00"); // held to the range
        EXPECT_FALSE (params->textToValue (instance.get(), 2, nullptr, &read));
        // Holds no terminator to begin with, so "Ty" can only compare equal if the call wrote one
        // itself. Two characters and the zero fill the three bytes exactly: a text that is too
        // long is cut, and the call still succeeds.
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
        // Masked, unlike the parameter flags: the port may carry other flags besides the main one.
        EXPECT_EQ (port.flags & clap::audioPortIsMain, (std::uint32_t) clap::audioPortIsMain);
        EXPECT_FALSE (ports->get (instance.get(), 1, false, &port));

        const auto* configs = instance.extension<clap::PluginAudioPortsConfig> (clap::extAudioPortsConfig);
        ASSERT_NE (configs, nullptr);
        ASSERT_EQ (configs->count (instance.get()), 3u);
        // Input and output channels in the order of the configurations: stereo, mono, mono to
        // stereo.
        const std::pair<std::uint32_t, std::uint32_t> layouts[] = { { 2, 2 }, { 1, 1 }, { 1, 2 } };

        for (std::uint32_t c = 0; c < 3; ++c)
        {
            clap::AudioPortsConfig config {};
            ASSERT_TRUE (configs->get (instance.get(), c, &config));
            EXPECT_EQ (std::pair (config.mainInputChannelCount, config.mainOutputChannelCount), layouts[c]);
            // select takes an id while get takes an index. The calls with 0, 1 and 3 further down
            // rely on the ids being equal to the indices.
            ASSERT_TRUE (configs->select (instance.get(), config.id));
            clap::AudioPortInfo in {}, out {};
            // The ports are asked again after each selection, because the channel counts they
            // report have to follow the chosen layout and not stay at the default.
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
        // process() writes its result back into the buffer it is given, so the input is copied
        // first to have something to compare with.
        const auto dry = mono;
        EXPECT_EQ (instance.process (mono, {}, nullptr), clap::processContinue);
        EXPECT_NE (mono, dry);
        // Has to come before the next select, which is refused while the instance is active, as
        // just checked.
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

        // The arguments are the time in samples, the parameter id and the value. Each event spoils
        // one thing and most aim at a parameter of their own, so the values read afterwards tell
        // which event was taken.
        auto unknown = clapParamEvent (0, 11, 0.5);
        auto tooHigh = clapParamEvent (10, 4, 7.0);
        auto tooLow = clapParamEvent (5, 6, -3.0); // earlier than the event before it
        auto notANumber = clapParamEvent (20, 2, std::numeric_limits<double>::quiet_NaN());
        auto pastTheEnd = clapParamEvent (100000, 5, 0.25);
        auto truncated = clapParamEvent (30, 7, 0.9);
        // The memory behind the event is still complete, but its header now claims to be the whole
        // of it. A processor that read the value without looking at the size would set parameter 7
        // to 0.9.
        truncated.header.size = sizeof (clap::EventHeader);
        auto otherSpace = clapParamEvent (40, 8, 0.9);
        // Event type numbers only have meaning within their space, so a matching type from space 7
        // must not be taken for a parameter change.
        otherSpace.header.spaceId = 7;

        auto audio = signal (2, blockSize);
        // The events go in as listed, with time 5 after time 10, and the list holds a null event
        // pointer as well.
        EXPECT_EQ (instance.process (audio,
                                     { &unknown.header, &tooHigh.header, &tooLow.header, &notANumber.header, &pastTheEnd.header,
                                       &truncated.header, &otherSpace.header, nullptr },
                                     nullptr),
                   clap::processContinue);

        // 7.0 is held to 1.0 and -3.0 to 0.0, the latter in spite of its early time. The event at
        // 100000 still sets its value, while NaN, the truncated event and the foreign one leave
        // the defaults in place.
        EXPECT_EQ (instance.value (4), 1.0);
        EXPECT_EQ (instance.value (6), 0.0);
        EXPECT_EQ (instance.value (2), (double) defaults[2]);
        EXPECT_EQ (instance.value (5), 0.25);
        EXPECT_EQ (instance.value (7), (double) defaults[7]);
        EXPECT_EQ (instance.value (8), (double) defaults[8]);

        // The same buffer goes round, so each block processes the output of the one before, with
        // parameter 4 at its maximum and 6 at its minimum. A growing or non-finite signal has
        // twenty passes to show itself.
        for (int block = 0; block < 20; ++block)
            instance.process (audio, {}, nullptr);
        for (const auto& channel : audio)
            for (float x : channel)
                ASSERT_TRUE (std::isfinite (x) && std::fabs (x) < 12.0f);

        // No buffers at all: the events still count.
        const auto value = clapParamEvent (0, 4, 0.3);
        std::vector<std::vector<float>> none;
        EXPECT_EQ (instance.process (none, { &value.header }, nullptr), clap::processContinue);
        // The event carries the double 0.3, but the value is kept as a float: 0.3f widened is
        // about 0.30000001, so a comparison with plain 0.3 would fail.
        EXPECT_EQ (instance.value (4), (double) 0.3f);
    }

    //==============================================================================
    // State through the host's streams: saved, read back in short reads into a new instance,
    // which then sounds the same; what does not load leaves the instance as it was.
    TEST (Clap, StateAndBrokenStreams)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);

        ClapInstance first (*module);
        const auto depth = clapParamEvent (0, ParameterIndex::depth, 0.7);
        const auto type = clapParamEvent (0, ParameterIndex::flangerType, 1.0);
        const auto mix = clapParamEvent (0, ParameterIndex::mix, 0.25);
        first.flush ({ &depth.header, &type.header, &mix.header });
        const auto saved = first.saveState();
        ASSERT_TRUE (saved.has_value());
        EXPECT_GT (saved->size(), 1000u);

        ClapInstance second (*module);
        ASSERT_TRUE (second.loadState (*saved, 7)); // a stream that hands over little at a time
        EXPECT_EQ (second.told.rescans, 0);         // not yet: from the host's main loop, after the load
        second.pumpMainLoop (30);
        EXPECT_EQ (second.told.rescans, 1); // values the host has not seen: told once
        EXPECT_EQ (second.told.rescanFlags & clap::rescanValues, (std::uint32_t) clap::rescanValues);
        EXPECT_EQ (second.told.dirtyMarks, 0);    // but not as a change of the project
        EXPECT_TRUE (second.told.values.empty()); // nor as the user's edit
        for (clap::Id i = 0; i < 11; ++i)
            EXPECT_EQ (second.value (i), first.value (i)) << identifiers[(int) i];

        // A host opening a project whose values it holds already (it set them, then loads the
        // state): nothing new, no rescan, as Qtractor needs to open a project unmodified.
        ClapInstance opened (*module);
        opened.flush ({ &depth.header, &type.header, &mix.header });
        ASSERT_TRUE (opened.loadState (*saved));
        opened.pumpMainLoop (30);
        EXPECT_EQ (opened.told.rescans, 0);
        EXPECT_EQ (opened.told.dirtyMarks, 0);

        ASSERT_TRUE (first.activate (sampleRate, blockSize));
        ASSERT_TRUE (second.activate (sampleRate, blockSize));
        auto fromFirst = signal (2, blockSize), fromSecond = fromFirst;
        first.process (fromFirst, {}, nullptr);
        second.process (fromSecond, {}, nullptr);
        EXPECT_EQ (fromFirst, fromSecond);
        second.deactivate();

        // A chunk that is not a state, half a state, nothing, a stream that fails midway, no stream.
        const auto mixBefore = second.value (ParameterIndex::mix);
        const auto* state = second.extension<clap::PluginState> (clap::extState);
        EXPECT_FALSE (second.loadState ("not a state at all"));
        EXPECT_FALSE (second.loadState (saved->substr (0, saved->size() / 2)));
        EXPECT_FALSE (second.loadState (std::string()));
        EXPECT_FALSE (second.loadState (*saved, 4096, saved->size() / 2));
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
    // A value a host sets comes back from a saved state exactly as the host reads it, however
    // the patch document rounds it (switches as on/off, the type and note value as their bands,
    // knobs to five decimals), and saved again the state is the same bytes; also through streams
    // that move 17 or 23 bytes at a time. Set through flush or through process, the same.
    TEST (Clap, StateBringsBackExactlyWhatTheHostSet)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);
        std::mt19937 random (2090);
        std::uniform_real_distribution<double> unit (0.0, 1.0);
        // The values the CLAP host set that came back rounded, then random ones.
        const double firstRound[] = { 0.37, 0.3, 0.123456, 0.37, 0.123456, 0.5, 0.5, 0.5, 0.5, 0.61, 0.99 };

        for (int round = 0; round < 6; ++round)
        {
            std::vector<clap::EventParamValue> values;
            for (clap::Id i = 0; i < 11; ++i)
                values.push_back (clapParamEvent (0, i, round == 0 ? firstRound[i] : unit (random)));
            const auto events = clapEvents (values);

            ClapInstance flushed (*module), processed (*module);
            flushed.flush (events);
            ASSERT_TRUE (processed.activate (sampleRate, blockSize));
            auto audio = signal (2, blockSize);
            processed.process (audio, events, nullptr);
            processed.deactivate();

            std::vector<double> set;
            for (clap::Id i = 0; i < 11; ++i)
            {
                set.push_back (flushed.value (i));
                EXPECT_NEAR (set.back(), values[i].value, 1e-7) << identifiers[(int) i]; // a float's precision
                EXPECT_EQ (processed.value (i), set.back()) << identifiers[(int) i];
            }

            const auto saved = flushed.saveState();
            ASSERT_TRUE (saved.has_value());
            EXPECT_EQ (processed.saveState(), saved);

            for (const std::size_t step : { (std::size_t) 4096, (std::size_t) 17, (std::size_t) 23 })
            {
                ClapInstance loaded (*module);
                ASSERT_TRUE (loaded.loadState (*saved, step));
                for (clap::Id i = 0; i < 11; ++i)
                    EXPECT_NEAR (loaded.value (i), set[i], 1e-10) << identifiers[(int) i] << " round " << round;
                EXPECT_EQ (loaded.saveState(), saved) << "round " << round << ", read " << step << " at a time";
            }
        }

        // A state whose document was changed since (another program wrote it): the document's
        // values hold, the exact ones only refine what the document says.
        ClapInstance first (*module);
        const auto depth = clapParamEvent (0, ParameterIndex::depth, 0.123456);
        first.flush ({ &depth.header });
        auto edited = *first.saveState();
        const auto at = edited.find ("0.12346");
        ASSERT_NE (at, std::string::npos);
        edited.replace (at, 7, "0.54321");
        ClapInstance second (*module);
        ASSERT_TRUE (second.loadState (edited));
        EXPECT_EQ (second.value (ParameterIndex::depth), (double) 0.54321f);

        // Exact values cut short, of another kind, or with numbers out of range or not numbers:
        // the document's values, as from the other formats.
        const auto saved = *first.saveState();
        std::uint32_t textLength = 0;
        std::memcpy (&textLength, saved.data() + 4, 4); // little-endian, as on every target here
        const auto chunkEnd = 8 + (std::size_t) textLength + 1;
        auto otherKind = saved, wild = saved;
        otherKind[chunkEnd] = 'X';
        const std::string notANumber ("\x00\x00\xc0\x7f", 4), ten ("\x00\x00\x20\x41", 4);
        for (std::size_t offset = chunkEnd + 8; offset + 4 <= wild.size(); offset += 8)
            wild.replace (offset, 4, offset % 16 == 0 ? notANumber : ten);
        for (const auto& broken : { saved.substr (0, saved.size() - 3), otherKind, wild })
        {
            ClapInstance third (*module);
            ASSERT_TRUE (third.loadState (broken));
            EXPECT_EQ (third.value (ParameterIndex::depth), (double) 0.12346f);
            for (clap::Id i = 0; i < 11; ++i)
                EXPECT_TRUE (third.value (i) >= 0.0 && third.value (i) <= 1.0) << identifiers[(int) i];
        }
    }

    //==============================================================================
    // Each value's text reads back as the same text, for every parameter over its travel.
    TEST (Clap, ValueTextRoundTrips)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);
        ClapInstance instance (*module);
        const auto* params = instance.extension<clap::PluginParams> (clap::extParams);

        for (clap::Id id = 0; id < 11; ++id)
            for (int step = 0; step <= 200; ++step)
            {
                const double v = step / 200.0;
                const auto text = instance.text (id, v);
                double back = -1.0;
                ASSERT_TRUE (params->textToValue (instance.get(), id, text.c_str(), &back))
                    << identifiers[(int) id] << " " << text;
                EXPECT_EQ (instance.text (id, back), text) << identifiers[(int) id] << " at " << v;
            }
    }

    //==============================================================================
    // What the reference validator's processing tests ask, as rules: any rate from 1 kHz to
    // 768 kHz activates and plays finite audio (rates the circuits cannot run at pass the audio
    // dry); blocks of 1 to 16384 frames in a random mix, with random values at random frames,
    // random transports inside blocks or none at all, denormal input, in place or not; and the
    // host's main-thread rules kept throughout.
    TEST (Clap, ProcessingAHostMayAskFor)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);
        std::mt19937 random (7);
        const auto below = [&random] (std::uint32_t n) { return (std::uint32_t) (random() % n); };

        for (const double rate : { 1000.0, 7999.0, 8000.0, 22050.0, 44100.0, 96000.0, 192000.0, 384000.0, 768000.0 })
            for (const bool inPlace : { false, true })
            {
                ClapInstance::Options options;
                options.inPlace = inPlace;
                ClapInstance instance (*module, options);
                ASSERT_TRUE (instance.activate (rate, 16384)) << rate;
                const auto context = std::to_string (rate) + (inPlace ? " Hz, in place" : " Hz");

                // On an audio thread of the host's, not the main thread.
                std::thread audioThread ([&] {
                    for (int call = 0; call < 40; ++call)
                    {
                        const std::uint32_t frames = call % 8 == 7 ? 16384 : 1 + below (call % 2 == 0 ? 16 : 4000);
                        auto audio = signal (2, frames, call * 1000);
                        if (call % 5 == 2)
                            for (auto& channel : audio)
                                std::fill (channel.begin(), channel.end(), 1.0e-39f); // denormal

                        std::vector<clap::EventParamValue> values;
                        std::vector<clap::EventTransport> transports;
                        values.reserve (8);
                        transports.reserve (8);
                        std::vector<const clap::EventHeader*> events;
                        for (std::uint32_t time = 0; time < frames && events.size() < 8; time += 1 + below (frames))
                        {
                            if (below (4) == 0)
                            {
                                transports.push_back (
                                    clapTransport (time, 40.0 + below (200), below (1000) / 7.0, below (2) == 0));
                                events.push_back (&transports.back().header);
                            }
                            else
                            {
                                values.push_back (clapParamEvent (time, below (11), below (1001) / 1000.0));
                                events.push_back (&values.back().header);
                            }
                        }
                        auto transport = clapTransport (0, 120.0, call * 4.0, true);
                        ASSERT_EQ (instance.process (audio, events, call % 3 == 0 ? nullptr : &transport), clap::processContinue)
                            << context;

                        for (const auto& channel : audio)
                            for (const float x : channel)
                                ASSERT_TRUE (std::isfinite (x) && std::fabs (x) < 30.0f) << context << ", call " << call;
                    }
                });
                audioThread.join();
                instance.pumpMainLoop (20); // what the plug-in asked the main thread for

                instance.deactivate();
                EXPECT_EQ (instance.told.offMainThread, 0) << context;
                EXPECT_EQ (instance.told.rescansOfAllWhileActive, 0) << context;
            }
    }

    // In place or not, the same bits; and a mix of block sizes plays what one block size plays.
    TEST (Clap, BuffersAndBlockSizesDoNotChangeTheSound)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);
        const auto play = [&module] (bool inPlace, const std::vector<std::uint32_t>& sizes) {
            ClapInstance::Options options;
            options.inPlace = inPlace;
            ClapInstance instance (*module, options);
            const auto type = clapParamEvent (0, ParameterIndex::flangerType, 1.0);
            const auto feedback = clapParamEvent (0, ParameterIndex::feedback, 0.9);
            instance.flush ({ &type.header, &feedback.header });
            instance.activate (sampleRate, 16384);
            std::vector<float> output;
            int from = 0;
            for (const auto frames : sizes)
            {
                auto audio = signal (2, frames, from);
                instance.process (audio, {}, nullptr);
                output.insert (output.end(), audio[0].begin(), audio[0].end());
                from += (int) frames;
            }
            return output;
        };

        const std::vector<std::uint32_t> even (40, 1000), mixed { 1, 16384, 7, 999, 3, 4096, 2, 512, 13088, 1, 4907 };
        const auto reference = play (false, even);
        EXPECT_EQ (play (true, even), reference);
        EXPECT_EQ (play (false, mixed), reference);
    }

    //==============================================================================
    // An instance that played something else, then was deactivated, given the session's starting
    // values through flush and activated again, or reset between blocks, plays the session
    // exactly as a new instance does.
    TEST (Clap, StartsLikeNewAfterReactivationOrReset)
    {
        auto module = openModule();
        ASSERT_NE (module, nullptr);
        const auto startValues = std::vector<clap::EventParamValue> { clapParamEvent (0, ParameterIndex::flangerType, 0.0),
                                                                      clapParamEvent (0, ParameterIndex::feedback, 0.9),
                                                                      clapParamEvent (0, ParameterIndex::depth, 0.6),
                                                                      clapParamEvent (0, ParameterIndex::onBypass, 1.0),
                                                                      clapParamEvent (0, ParameterIndex::sync, 0.0) };
        const auto start = clapEvents (startValues);

        // Other settings, the song elsewhere, a type switch and a bypass fade under way.
        const auto playSomethingElse = [] (ClapInstance& instance) {
            const auto other = std::vector<clap::EventParamValue> { clapParamEvent (0, ParameterIndex::flangerType, 1.0),
                                                                    clapParamEvent (0, ParameterIndex::feedback, 0.2),
                                                                    clapParamEvent (0, ParameterIndex::sync, 1.0),
                                                                    clapParamEvent (300, ParameterIndex::flangerType, 0.5),
                                                                    clapParamEvent (400, ParameterIndex::onBypass, 0.0) };
            const auto events = clapEvents (other);
            const auto transport = clapTransport (0, 150.0, 33.0, true);
            for (int block = 0; block < 30; ++block)
            {
                auto audio = signal (2, blockSize, block * (int) blockSize);
                instance.process (audio, block == 0 ? events : std::vector<const clap::EventHeader*> {}, &transport);
            }
        };

        ClapInstance fresh (*module);
        fresh.flush (start);
        ASSERT_TRUE (fresh.activate (sampleRate, blockSize));
        const auto expected = playInClap (fresh);

        ClapInstance reactivated (*module);
        ASSERT_TRUE (reactivated.activate (sampleRate, blockSize));
        playSomethingElse (reactivated);
        reactivated.deactivate();
        reactivated.flush (start);
        ASSERT_TRUE (reactivated.activate (sampleRate, blockSize));
        EXPECT_EQ (playInClap (reactivated), expected) << "deactivated and activated again";

        ClapInstance reset (*module);
        ASSERT_TRUE (reset.activate (sampleRate, blockSize));
        playSomethingElse (reset);
        auto audio = signal (2, blockSize);
        reset.process (audio, start, nullptr);
        reset.reset();
        EXPECT_EQ (playInClap (reset), expected) << "reset";
    }

    //==============================================================================
    // The factory presets in a host's preset browser, and loaded from it into the active slot.
    struct Indexer
    {
        // Shallow copies: strings a location points to still belong to the provider. The test
        // reads only the numeric fields, and does so before the provider is destroyed.
        std::vector<clap::PresetLocation> locations;

        static bool declareFiletype (const clap::PresetDiscoveryIndexer*, const clap::PresetFiletype*) { return true; }
        static bool declareLocation (const clap::PresetDiscoveryIndexer* indexer, const clap::PresetLocation* location)
        {
            // The C callback has no object of its own; indexerData carries the pointer to the
            // Indexer that was put into the host structure.
            static_cast<Indexer*> (indexer->indexerData)->locations.push_back (*location);
            return true;
        }
        static bool declareSoundpack (const clap::PresetDiscoveryIndexer*, const clap::PresetSoundpack*) { return true; }
        static const void* getExtension (const clap::PresetDiscoveryIndexer*, const char*) { return nullptr; }
    };

    // Collects what the provider reports. beginPreset appends an entry and the setters after it
    // fill in the last one, so they need a beginPreset before them: back() on an empty vector is
    // undefined.
    struct Receiver
    {
        struct Preset
        {
            // Copies, not pointers, because the entries are checked after the provider has been
            // destroyed.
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
            // Joins the two parts into one text, for example "clap" and an id "x" into "clap:x",
            // so that a single comparison covers both.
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

        // Every one of them, each with values the host has not seen told to it (it reads them
        // from its main loop): Init, the defaults, and the same one again are nothing new.
        std::vector<double> known (std::begin (defaults), std::end (defaults));
        for (const auto& preset : table)
        {
            const auto key = factoryPresetPath (preset).toStdString();
            const auto rescans = instance.told.rescans;
            ASSERT_TRUE (loader->fromLocation (instance.get(), clap::presetLocationPlugin, nullptr, key.c_str())) << key;
            instance.pumpMainLoop (20);
            const std::vector<double> values (std::begin (preset.values), std::end (preset.values));
            EXPECT_EQ (instance.told.rescans, rescans + (values != known ? 1 : 0)) << key;
            known = values;
            for (clap::Id i = 0; i < 11; ++i)
                EXPECT_EQ (instance.value (i), (double) preset.values[i]) << key << " " << identifiers[(int) i];
        }

        const auto rescans = instance.told.rescans;
        ASSERT_TRUE (loader->fromLocation (instance.get(), clap::presetLocationPlugin, nullptr,
                                           factoryPresetPath (table.back()).toRawUTF8()));
        instance.pumpMainLoop (20);
        EXPECT_EQ (instance.told.rescans, rescans);

        EXPECT_EQ (instance.told.presetsLoaded, (int) table.size() + 1);
        EXPECT_FALSE (loader->fromLocation (instance.get(), clap::presetLocationPlugin, nullptr, "No Such.wqtp"));
        EXPECT_FALSE (loader->fromLocation (instance.get(), clap::presetLocationPlugin, nullptr, nullptr));
        EXPECT_FALSE (loader->fromLocation (instance.get(), clap::presetLocationFile, "/etc/passwd", "x"));
        EXPECT_EQ (instance.told.presetErrors, 3);
    }
} // namespace

// Writes the session's output (32-bit floats, as the processor made them) to a file.
static int writeSessionOutput (const std::string& file)
{
    // Uses plain checks and an exit code instead of gtest's macros, because no test is running on
    // this path.
    ClapModule module (modulePath);
    if (! module.isLoaded())
        return 1;
    ClapInstance instance (module);
    if (! instance.isCreated() || ! instance.activate (sampleRate, blockSize))
        return 1;
    const auto output = playInClap (instance);
    std::ofstream out (file, std::ios::binary);
    // Samples only, without a header and in the machine's own byte order, so the files from two
    // little-endian builds can be compared byte by byte.
    out.write (reinterpret_cast<const char*> (output.data()), (std::streamsize) (output.size() * sizeof (float)));
    // If the file could not be opened the stream is already in a failed state, the write does
    // nothing, and the result is 1.
    return out ? 0 : 1;
}

int main (int argc, char** argv)
{
    // Must come before the loop below: it takes gtest's own options out of argv and lowers argc,
    // which leaves the pairs of option and value in step.
    testing::InitGoogleTest (&argc, argv);
    std::string sessionOutput;

    // Walks in pairs: with argc at 5 it looks at 1 and 3. An option at the end without its value
    // is skipped, and so is an unknown option together with the argument after it.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::string (argv[i]) == "--clap")
            modulePath = argv[i + 1];
        else if (std::string (argv[i]) == "--session-output")
            sessionOutput = argv[i + 1];
    }

    // The plug-in's user settings go to a private home.
    const auto home = juce::File::createTempFile ("wendrel-clap-home");
    home.createDirectory();
    // Set before any module is loaded, so the plug-in's code sees the private home from its first
    // look. The 1 replaces an existing value, and setenv copies the text, so the temporary strings
    // may go.
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    // One or the other: asking for the session's output runs no tests. The result is kept in a
    // variable so that the home can be removed after the modules are closed and before returning.
    const int result = sessionOutput.empty() ? RUN_ALL_TESTS() : writeSessionOutput (sessionOutput);
    home.deleteRecursively();
    return result;
}
