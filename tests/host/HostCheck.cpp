// Loads the built plug-in binaries (VST3, LV2, VST 2.4-compatible) the way hosts do and
// checks what a host sees: identity, parameters, programs and audio.
#include "plugin/presets/FactoryPresets.h"
#include "tests/host/AutomatedSession.h"
#include "tests/host/HostCheckSupport.h"
#include "tests/host/Vst2Plugin.h"
#include "tests/host/Vst3PresetLoad.h"
#include "tests/host/XWindows.h"
#include "tools/vst3/Vst3Factory.h"
#include "tools/vst3/Vst3PresetFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

HostCheckPaths paths;

namespace juce
{
    // The framework's own step of its message loop (JUCE here is built without modal loops, so
    // no runDispatchLoopUntil): dispatches one pending message or event, if any.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (5);
}

std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format, const juce::String& identifier,
                                                 juce::PluginDescription& description)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, identifier);

    if (found.size() != 1)
        return nullptr;

    description = *found[0];
    juce::String error;
    auto instance = format.createInstanceFromDescription (description, 48000.0, 512, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    juce::AudioProcessorParameter* match = nullptr;

    for (auto* parameter : instance.getParameters())
    {
        if (parameter->getName (100) == name)
        {
            EXPECT_EQ (match, nullptr) << "two parameters named " << name;
            match = parameter;
        }
    }

    return match;
}

juce::AudioBuffer<float> testSignal (int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, 0.5f * std::sin (0.013f * (float) (i + 1) * (float) (ch + 1)));

    return buffer;
}

// Runs the test signal through a hosted instance in one layout, block by block; answers
// the last block.
juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& set, int blocks)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    EXPECT_TRUE (instance.setBusesLayout (layout)) << set.getDescription();

    instance.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

    for (int block = 0; block < blocks; ++block)
    {
        buffer = testSignal (set.size(), 512);
        instance.processBlock (buffer, midi);
    }

    instance.releaseResources();
    return buffer;
}

namespace
{

    const juce::StringArray identifiers = parameterIdentifiers();
    // Four characters packed big-endian, as VST 2 ids and magic numbers are.
    constexpr int fourCharCode (const char (&text)[5]) { return (text[0] << 24) | (text[1] << 16) | (text[2] << 8) | text[3]; }

    // A new instance's programs as VST3 and VST 2 hosts list them: twelve, named after the
    // preset each holds, Init.
    juce::StringArray twelveNewPrograms()
    {
        juce::StringArray names;
        for (int i = 0; i < 12; ++i)
            names.add ("Init");
        return names;
    }

    // An LV2 host's preset list: the twelve programs by number, then the factory presets by
    // folder and name, in the order of their table.
    juce::StringArray lv2Presets()
    {
        juce::StringArray names;
        for (int i = 1; i <= 12; ++i)
            names.add ("Program " + juce::String (i).paddedLeft ('0', 2));
        for (const auto& preset : factoryPresets())
            names.add (juce::String (preset.folder).isEmpty() ? juce::String (preset.name)
                                                              : juce::String (preset.folder) + " / " + preset.name);
        return names;
    }

    // Bypassed, the plug-in hands the audio back untouched (an LV2 host delivers the change
    // inside the first block, so the bypass fade runs first); engaged, it flanges.
    void expectAudio (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& set,
                      juce::AudioProcessorParameter& onBypass)
    {
        const auto original = testSignal (set.size(), 512);

        onBypass.setValue (0.0f);
        const auto bypassed = render (instance, set, 6);
        onBypass.setValue (1.0f);
        const auto engaged = render (instance, set);

        for (int ch = 0; ch < set.size(); ++ch)
        {
            float difference = 0.0f;

            for (int i = 0; i < 512; ++i)
            {
                ASSERT_EQ (bypassed.getSample (ch, i), original.getSample (ch, i))
                    << set.getDescription() << " ch " << ch << " i " << i;
                ASSERT_TRUE (std::isfinite (engaged.getSample (ch, i)));
                difference = std::max (difference, std::fabs (engaged.getSample (ch, i) - original.getSample (ch, i)));
            }

            EXPECT_GT (difference, 0.01f) << set.getDescription() << " ch " << ch;
        }
    }

    void expectCommonHostView (juce::AudioPluginInstance& instance, const juce::PluginDescription& description,
                               bool negotiatesLayouts, const juce::StringArray& expectedPrograms)
    {
        EXPECT_EQ (description.name, "Wendrel QT2090");
        EXPECT_EQ (description.manufacturerName, "Sorvan");
        EXPECT_FALSE (description.isInstrument);
        EXPECT_EQ (instance.getName(), "Wendrel QT2090");
        EXPECT_FALSE (instance.acceptsMidi());
        EXPECT_FALSE (instance.producesMidi());
        EXPECT_TRUE (instance.hasEditor());
        EXPECT_EQ (instance.getLatencySamples(), 0);

        // Hosts list the parameters in their own order (an LV2 host adds its "enabled" port);
        // each must be there once, under its identifier.
        for (int i = 0; i < 11; ++i)
        {
            auto* parameter = findParameter (instance, identifiers[i]);
            ASSERT_NE (parameter, nullptr) << identifiers[i];
            EXPECT_NEAR (parameter->getDefaultValue(), defaults[i], 1e-6f) << identifiers[i];
            EXPECT_NEAR (parameter->getValue(), defaults[i], 1e-6f) << identifiers[i];
            EXPECT_TRUE (parameter->isAutomatable());
        }

        // In the host's own order (an LV2 host's is lilv's).
        juce::StringArray programs, expected (expectedPrograms);
        for (int i = 0; i < instance.getNumPrograms(); ++i)
            programs.add (instance.getProgramName (i));
        programs.sort (false);
        expected.sort (false);
        EXPECT_EQ (programs, expected) << programs.joinIntoString (" | ");

        auto* onBypass = findParameter (instance, "onBypass");
        ASSERT_NE (onBypass, nullptr);
        expectAudio (instance, juce::AudioChannelSet::stereo(), *onBypass);

        if (negotiatesLayouts) // an LV2 plug-in's ports are fixed: always stereo
            expectAudio (instance, juce::AudioChannelSet::mono(), *onBypass);

        // Last: a VST3 host hands program changes to the plug-in with the next block.
        instance.setCurrentProgram (3);
        EXPECT_EQ (instance.getCurrentProgram(), 3);
    }

    // A host saves the project and opens it in a new instance: the settings come back.
    void expectStateRoundTrip (juce::AudioPluginFormat& format, const juce::String& identifier)
    {
        juce::PluginDescription description;
        auto first = load (format, identifier, description);
        ASSERT_NE (first, nullptr);

        findParameter (*first, "depth")->setValueNotifyingHost (0.7f);
        findParameter (*first, "flangerType")->setValueNotifyingHost (1.0f);
        render (*first, juce::AudioChannelSet::stereo()); // hosts hand changes over with a block

        juce::MemoryBlock state;
        first->getStateInformation (state);
        EXPECT_GT (state.getSize(), 1000u);

        auto second = load (format, identifier, description);
        ASSERT_NE (second, nullptr);
        EXPECT_NEAR (findParameter (*second, "depth")->getValue(), 0.2f, 1e-6f);
        second->setStateInformation (state.getData(), (int) state.getSize());
        render (*second, juce::AudioChannelSet::stereo());

        EXPECT_NEAR (findParameter (*second, "depth")->getValue(), 0.7f, 1e-5f) << description.pluginFormatName;
        EXPECT_NEAR (findParameter (*second, "flangerType")->getValue(), 1.0f, 1e-6f) << description.pluginFormatName;
    }

    std::string asString (const juce::MemoryBlock& block)
    {
        return { static_cast<const char*> (block.getData()), block.getSize() };
    }

    // The same replacement inside JUCE's base64 text (how the VST3 and LV2 hosts carry the
    // plug-in's own state).
    juce::String base64WithValuesReplaced (const juce::String& encoded, const std::string& text)
    {
        juce::MemoryBlock inner;

        if (! inner.fromBase64Encoding (encoded) || asString (inner).find ("sorvanPatch") == std::string::npos)
            return encoded;

        const auto replaced = withValuesReplaced (asString (inner), text);
        return juce::MemoryBlock (replaced.data(), replaced.size()).toBase64Encoding();
    }

    juce::MemoryBlock hostStateWithValuesReplaced (const juce::MemoryBlock& state, const juce::String& formatName,
                                                   const std::string& text)
    {
        std::string result;

        if (formatName == "VST3") // an XML document of base64 texts
        {
            auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
            EXPECT_NE (xml, nullptr);

            for (auto* child : xml->getChildIterator())
            {
                const auto replaced = base64WithValuesReplaced (child->getAllSubText(), text);
                child->deleteAllTextElements();
                child->addTextElement (replaced);
            }

            juce::MemoryBlock block;
            juce::AudioProcessor::copyXmlToBinary (*xml, block);
            return block;
        }

        // LV2: Turtle text holding the state as a base64 literal.
        const auto turtle = asString (state);
        const std::regex literal ("\"([0-9]+\\.[.A-Za-z0-9+]+)\"");
        std::size_t copied = 0;

        for (auto match = std::sregex_iterator (turtle.begin(), turtle.end(), literal); match != std::sregex_iterator(); ++match)
        {
            result += turtle.substr (copied, (size_t) match->position (1) - copied);
            result += base64WithValuesReplaced (match->str (1), text).toStdString();
            copied = (size_t) (match->position (1) + match->length (1));
        }

        result += turtle.substr (copied);
        EXPECT_NE (result, turtle) << "no patch document found in the " << formatName << " state";
        return { result.data(), result.size() };
    }

    void expectFiniteAndBounded (const juce::AudioBuffer<float>& buffer, const std::string& context)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_LT (std::fabs (buffer.getSample (ch, i)), 2.0f * 1.57f * 4.0f) << context << " ch " << ch << " i " << i;
    }

    // A project saved elsewhere, with every number out of range: the instance holds the values
    // to 0..1, tells the host only such values, and plays finite audio.
    void expectOutOfRangeStateIsHeld (juce::AudioPluginFormat& format, const juce::String& identifier)
    {
        juce::PluginDescription description;
        auto source = load (format, identifier, description);
        ASSERT_NE (source, nullptr);
        findParameter (*source, "flangerType")->setValueNotifyingHost (1.0f);
        render (*source, juce::AudioChannelSet::stereo());
        juce::MemoryBlock state;
        source->getStateInformation (state);

        for (const auto& text : outOfRangeTexts)
        {
            const auto context = description.pluginFormatName.toStdString() + " values " + text;
            auto instance = load (format, identifier, description);
            ASSERT_NE (instance, nullptr);
            const auto corrupt = hostStateWithValuesReplaced (state, description.pluginFormatName, text);
            instance->setStateInformation (corrupt.getData(), (int) corrupt.getSize());
            const auto output = render (*instance, juce::AudioChannelSet::stereo(), 40);
            expectFiniteAndBounded (output, context);

            for (auto* parameter : instance->getParameters())
            {
                const float v = parameter->getValue();
                EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << context << " " << parameter->getName (100) << " = " << v;
            }

            EXPECT_NEAR (findParameter (*instance, "flangerType")->getValue(), 1.0f, 1e-6f) << context;
        }
    }

    //==============================================================================
    // What a host that loads the plug-in through JUCE's hosting sees of it, a row per format:
    // the names, parameters, programs and audio they share, each parameter under its format's
    // id, state saved into a new instance, and a project with every number out of range.
    struct JuceHostedFormat
    {
        const char* name;
        std::unique_ptr<juce::AudioPluginFormat> (*format)();
        juce::String (*identifier)(); // a bundle path or an LV2 URI
        bool negotiatesLayouts;       // an LV2 plug-in's ports are fixed: always stereo
        juce::StringArray (*programs)();
        // The id a host knows parameter i by.
        bool (*hasItsId) (const juce::String& id, int i);
    };

    const JuceHostedFormat juceHostedFormats[] = {
        { "VST3", []() -> std::unique_ptr<juce::AudioPluginFormat> { return std::make_unique<juce::VST3PluginFormat>(); },
          [] { return paths.vst3Bundle; }, true, twelveNewPrograms,
          [] (const juce::String& id, int i) { return id == juce::String (i); } }, // VST3 ids are the VST 2 indices
        { "LV2", []() -> std::unique_ptr<juce::AudioPluginFormat> { return std::make_unique<juce::LV2PluginFormat>(); },
          [] { return paths.lv2Uri; }, false, lv2Presets,
          [] (const juce::String& id, int i) { return id.endsWith (identifiers[i]); } }, // each its own IRI
    };

    class HostView : public testing::TestWithParam<JuceHostedFormat>
    {};

    TEST_P (HostView, NamesParametersProgramsAudioAndState)
    {
        const auto& row = GetParam();
        const auto format = row.format();
        juce::PluginDescription description;
        auto instance = load (*format, row.identifier(), description);
        ASSERT_NE (instance, nullptr);

        EXPECT_EQ (description.pluginFormatName, row.name);
        expectCommonHostView (*instance, description, row.negotiatesLayouts, row.programs());

        juce::StringArray ids;
        for (int i = 0; i < 11; ++i)
        {
            auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (findParameter (*instance, identifiers[i]));
            ASSERT_NE (hosted, nullptr) << identifiers[i];
            EXPECT_TRUE (row.hasItsId (hosted->getParameterID(), i)) << identifiers[i] << ": " << hosted->getParameterID();
            ids.addIfNotAlreadyThere (hosted->getParameterID());
        }
        EXPECT_EQ (ids.size(), 11);

        expectStateRoundTrip (*format, row.identifier());
        expectOutOfRangeStateIsHeld (*format, row.identifier());
    }

    // The session every edition plays to the same bits on every system (the Windows host check
    // asks them of the Windows editions).
    TEST_P (HostView, PlaysTheAutomatedSessionToTheStoredBits)
    {
        const auto format = GetParam().format();
        juce::PluginDescription description;
        auto instance = load (*format, GetParam().identifier(), description);
        ASSERT_NE (instance, nullptr);

        const auto output = automatedSession::play (*instance, automatedSession::automation);
        EXPECT_TRUE (automatedSession::isHeard (output));
        EXPECT_EQ (automatedSession::digest (output), automatedSession::storedDigest());
    }

    INSTANTIATE_TEST_SUITE_P (Built, HostView, testing::ValuesIn (juceHostedFormats),
                              [] (const testing::TestParamInfo<JuceHostedFormat>& param) {
                                  return std::string (param.param.name);
                              });

    // What only the VST3 edition tells: its version and category, the texts in the host's order.
    TEST (HostCheck, Vst3)
    {
        juce::VST3PluginFormat format;
        juce::PluginDescription description;
        auto instance = load (format, paths.vst3Bundle, description);
        ASSERT_NE (instance, nullptr);

        EXPECT_EQ (description.version, "1.0.1");
        EXPECT_EQ (description.category, "Fx|Modulation");

        const auto& parameters = instance->getParameters();
        for (int i = 0; i < 11; ++i)
        {
            EXPECT_EQ (parameters[i]->getName (100), identifiers[i]);
            EXPECT_EQ (parameters[i]->getCurrentValueAsText(), defaultTexts[i]) << identifiers[i];
        }

        EXPECT_EQ (parameters[1]->getText (0.3f, 100), "Type 2");
        EXPECT_EQ (parameters[2]->getText (0.123f, 100), "1.23");
        EXPECT_EQ (parameters[9]->getText (1.0f, 100), "On");
    }

    // The factory presets as VST3 preset files, one for each: loaded by a host (JUCE's reader,
    // which checks the class they name), each puts its values into the current program, as the
    // pedal's preset menu does, and the host hears of them.
    TEST (HostCheck, Vst3FactoryPresetFiles)
    {
        const auto folder = juce::File (paths.vst3Bundle).getSiblingFile ("../VST3 Presets");
        const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.vstpreset");
        EXPECT_EQ ((size_t) files.size(), factoryPresets().size()) << folder.getFullPathName();

        juce::VST3PluginFormat format;
        juce::PluginDescription description;
        auto instance = load (format, paths.vst3Bundle, description);
        ASSERT_NE (instance, nullptr);

        for (const auto& preset : factoryPresets())
        {
            const auto name = vst3PresetFileName (preset);
            juce::MemoryBlock file;
            ASSERT_TRUE (folder.getChildFile (name).loadFileAsData (file)) << name;

            instance->setCurrentProgram (3);
            ASSERT_TRUE (loadVst3Preset (*instance, file)) << name;
            // The plug-in tells the host that its values changed once the load has returned.
            pumpMessages (300);
            EXPECT_EQ (instance->getCurrentProgram(), 3) << name;

            for (int i = 0; i < 11; ++i)
                EXPECT_EQ (instance->getParameters()[i]->getValue(), preset.values[(size_t) i]) << name << " " << identifiers[i];
        }
    }

    TEST (HostCheck, Vst3ClassIdsReplaceTheVst2Edition)
    {
        std::string error;
        const auto classes = readVst3Classes (paths.vst3ModuleBinary().getFullPathName().toStdString(), error);
        ASSERT_EQ (classes.size(), 2u) << error;

        // "VST" or "VSE", the plug-in code, then the first nine characters of the name, lower-cased.
        const auto expectedId = [] (const char* prefix) {
            std::array<unsigned char, 16> id {};
            const std::string text = std::string (prefix) + "Wqt2" + "wendrel q";
            std::copy (text.begin(), text.end(), id.begin());
            return id;
        };

        EXPECT_EQ (classes[0].category, "Audio Module Class");
        EXPECT_EQ (classes[0].name, "Wendrel QT2090");
        EXPECT_EQ (classes[0].classId, expectedId ("VST"));
        EXPECT_EQ (classes[1].category, "Component Controller Class");
        EXPECT_EQ (classes[1].name, "Wendrel QT2090");
        EXPECT_EQ (classes[1].classId, expectedId ("VSE"));
    }

    // A factory preset chosen from an LV2 host's list plays its settings (a block hands them
    // over to the host's view of the parameters).
    TEST (HostCheck, Lv2PresetsFromTheHostsList)
    {
        juce::LV2PluginFormat format;
        juce::PluginDescription description;
        auto instance = load (format, paths.lv2Uri, description);
        ASSERT_NE (instance, nullptr);

        const auto presetNames = lv2Presets();
        juce::StringArray programs;
        for (int i = 0; i < instance->getNumPrograms(); ++i)
            programs.add (instance->getProgramName (i));

        for (const char* name : { "Type 2 / Jet Take-Off", "Stereo / Synced Ping-Pong" })
        {
            const auto& preset = factoryPresets()[(size_t) presetNames.indexOf (name) - 12];
            ASSERT_TRUE (programs.contains (name)) << name;
            instance->setCurrentProgram (programs.indexOf (name));
            render (*instance, juce::AudioChannelSet::stereo());

            for (int i = 0; i < 11; ++i)
                EXPECT_NEAR (findParameter (*instance, identifiers[i])->getValue(), preset.values[(size_t) i], 1e-5f)
                    << name << " " << identifiers[i];
        }
    }

    TEST (HostCheck, Vst2)
    {
        Vst2Plugin plugin (paths.vst2Binary.toStdString());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getError();

        EXPECT_EQ (plugin.magic(), fourCharCode ("VstP"));
        EXPECT_EQ (plugin.uniqueId(), fourCharCode ("Wqt2"));
        EXPECT_EQ (plugin.version(), 101);
        EXPECT_EQ (plugin.vendorVersion(), 101);
        EXPECT_EQ (plugin.effectName(), "Wendrel QT2090");
        EXPECT_EQ (plugin.vendorString(), "Sorvan");
        EXPECT_FALSE (plugin.isSynth());
        EXPECT_EQ (plugin.numInputs(), 2);
        EXPECT_EQ (plugin.numOutputs(), 2);
        EXPECT_EQ (plugin.numPrograms(), 12);
        ASSERT_EQ (plugin.numParameters(), 11);
        EXPECT_NE (plugin.canDo ("receiveVstMidiEvent"), 1);

        for (int i = 0; i < 11; ++i)
        {
            EXPECT_EQ (plugin.parameterName (i), identifiers[i].toStdString());
            EXPECT_NEAR (plugin.getParameter (i), defaults[i], 1e-6f);
            EXPECT_EQ (plugin.parameterDisplay (i), defaultTexts[i].toStdString());
        }

        for (int i = 0; i < 12; ++i)
            EXPECT_EQ (plugin.programName (i), "Init");

        plugin.setParameter (2, 0.123f);
        EXPECT_EQ (plugin.parameterDisplay (2), "1.23");
        EXPECT_FLOAT_EQ (plugin.getParameter (2), 0.123f);

        plugin.dispatch (Vst2Plugin::opcode ("setProgram"), 0, 4);
        EXPECT_EQ (plugin.dispatch (Vst2Plugin::opcode ("getProgram")), 4);
        EXPECT_FLOAT_EQ (plugin.getParameter (2), 0.2f); // program 4 still holds the defaults

        const auto signal = testSignal (2, 512);
        std::vector<std::vector<float>> inputs (2, std::vector<float> (512)), outputs (2, std::vector<float> (512));
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                inputs[(size_t) ch][(size_t) i] = signal.getSample (ch, i);

        plugin.dispatch (Vst2Plugin::opcode ("setProgram"), 0, 0);
        plugin.setParameter (0, 0.0f); // bypassed: untouched
        plugin.resume (48000.0f, 512);
        plugin.processReplacing (inputs, outputs);
        plugin.suspend();
        EXPECT_EQ (outputs, inputs);

        plugin.setParameter (0, 1.0f);
        plugin.setParameter (2, 0.2f);
        plugin.resume (48000.0f, 512);
        plugin.processReplacing (inputs, outputs);
        plugin.suspend();

        // The host's chunk carries the whole state into a new instance, and restoring it is not
        // reported to the host as the user's changes (a host would take its project as modified).
        plugin.setParameter (4, 0.7f);
        void* chunk = nullptr;
        const auto size = plugin.dispatch (Vst2Plugin::opcode ("getChunk"), 0, 0, &chunk);
        ASSERT_GT (size, 1000);
        const std::string saved (static_cast<const char*> (chunk), (size_t) size);
        {
            Vst2Plugin second (paths.vst2Binary.toStdString());
            ASSERT_TRUE (second.isLoaded());
            const auto reportsBefore = Vst2Plugin::automationReportsSoFar();
            second.dispatch (Vst2Plugin::opcode ("setChunk"), 0, (long) saved.size(), const_cast<char*> (saved.data()));
            EXPECT_EQ (Vst2Plugin::automationReportsSoFar(), reportsBefore);
            EXPECT_NEAR (second.getParameter (4), 0.7f, 1e-5f);
            EXPECT_NEAR (second.getParameter (2), 0.2f, 1e-6f);
        }

        // A chunk with every number out of range: held to 0..1, reported so, finite audio.
        for (const auto& text : outOfRangeTexts)
        {
            Vst2Plugin second (paths.vst2Binary.toStdString());
            ASSERT_TRUE (second.isLoaded());
            auto corrupt = withValuesReplaced (saved, text);
            ASSERT_NE (corrupt, saved);
            second.dispatch (Vst2Plugin::opcode ("setChunk"), 0, (long) corrupt.size(), corrupt.data());

            for (int i = 0; i < 11; ++i)
                EXPECT_TRUE (second.getParameter (i) >= 0.0f && second.getParameter (i) <= 1.0f) << text << " parameter " << i;

            auto out = outputs;
            second.resume (48000.0f, 512);
            for (int block = 0; block < 40; ++block)
                second.processReplacing (inputs, out);
            second.suspend();

            for (const auto& channel : out)
                for (float x : channel)
                    ASSERT_LT (std::fabs (x), 2.0f * 1.57f * 4.0f) << text;
        }
        plugin.setParameter (4, 0.2f);

        // The same sound as the VST3 edition at the same settings.
        juce::VST3PluginFormat format;
        juce::PluginDescription description;
        auto vst3 = load (format, paths.vst3Bundle, description);
        ASSERT_NE (vst3, nullptr);
        const auto expected = render (*vst3, juce::AudioChannelSet::stereo());

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (outputs[(size_t) ch][(size_t) i], expected.getSample (ch, i)) << "ch " << ch << " i " << i;
    }

    TEST (HostCheck, Vst2PlaysTheAutomatedSessionToTheStoredBits)
    {
        Vst2Plugin plugin (paths.vst2Binary.toStdString());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getError();

        const auto output = automatedSession::play (plugin, automatedSession::automation);
        EXPECT_TRUE (automatedSession::isHeard (output));
        EXPECT_EQ (automatedSession::digest (output), automatedSession::storedDigest());
    }
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String option (argv[i]), value (argv[i + 1]);

        if (option == "--vst3")
            paths.vst3Bundle = value;
        else if (option == "--lv2")
            paths.lv2Bundle = value;
        else if (option == "--lv2-uri")
            paths.lv2Uri = value;
        else if (option == "--vst2")
            paths.vst2Binary = value;
        else if (option == "--clap")
            paths.clapModule = value;
        else if (option == "--screenshots")
            paths.screenshotFolder = value;
    }

    // LV2 hosts find plug-ins by URI in the LV2 search path: point it at a private HOME whose
    // .lv2 folder holds only the built bundle. The plug-in's user settings live there too.
    const auto home = juce::File::createTempFile ("wendrel-host-home");
    home.getChildFile (".lv2").createDirectory();
    juce::File (paths.lv2Bundle)
        .createSymbolicLink (home.getChildFile (".lv2").getChildFile (juce::File (paths.lv2Bundle).getFileName()), true);
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("LV2_PATH", home.getChildFile (".lv2").getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_DIRS", home.getChildFile ("share").getFullPathName().toRawUTF8(), 1);

    XWindows::internWindowManagerAtoms();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
