// The CLAP edition beside the VST3 edition, both loaded as their hosts load them: a session
// with automation inside blocks sounds the same to the bit, and a state travels between them.
#include "plugin/ParameterTable.h"
#include "tests/host/ClapSession.h"
#include "tests/host/HostCheckSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    using namespace ClapSession;

    // The song as JUCE's VST3 host hands it to the plug-in: at each part's first sample.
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

    // The VST3 edition takes changes at a block's start: the same session in blocks split
    // where the CLAP host's events fall.
    std::vector<float> playInVst3 (juce::AudioPluginInstance& instance, const Shape& shape = {})
    {
        std::vector<float> output;
        Song song { shape };
        SongPlayHead playHead;
        playHead.song = &song;
        instance.setPlayHead (&playHead);
        instance.prepareToPlay (shape.sampleRate, (int) shape.blockSize);
        juce::MidiBuffer midi;
        const auto blockSize = shape.blockSize;

        for (std::uint32_t block = 0; block < shape.blocks; ++block)
        {
            const auto whole = signal (2, blockSize, (int) (block * blockSize));
            juce::AudioBuffer<float> played (2, (int) blockSize);
            const auto changes = changesIn (block);
            std::uint32_t position = 0;
            size_t next = 0;

            while (position < blockSize)
            {
                for (; next < changes.size() && changes[next].time <= position; ++next)
                {
                    const auto& change = changes[next];
                    if (change.parameter >= 0)
                        instance.getParameters()[change.parameter]->setValueNotifyingHost ((float) change.value);
                    else
                    {
                        song.advanceTo (change.time);
                        song.bpm = change.value;
                    }
                }

                const auto end = next < changes.size() ? changes[next].time : blockSize;
                const auto length = (int) (end - position);
                juce::AudioBuffer<float> part (2, length);
                for (int ch = 0; ch < 2; ++ch)
                    part.copyFrom (ch, 0, whole[(size_t) ch].data() + position, length);
                playHead.sample = position;
                instance.processBlock (part, midi);
                for (int ch = 0; ch < 2; ++ch)
                    played.copyFrom (ch, (int) position, part, ch, 0, length);
                position = end;
            }

            for (int ch = 0; ch < 2; ++ch)
                output.insert (output.end(), played.getReadPointer (ch), played.getReadPointer (ch) + blockSize);
            song.nextBlock();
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

    void expectSameBits (const std::vector<float>& clap, const std::vector<float>& vst3, std::uint32_t blockSize)
    {
        ASSERT_EQ (clap.size(), vst3.size());
        for (size_t i = 0; i < clap.size(); ++i)
            ASSERT_EQ (clap[i], vst3[i]) << "block " << i / (2 * blockSize) << " sample " << i % blockSize
                                         << (i % (2 * blockSize) >= blockSize ? " right" : " left");
    }

    // In the host's blocks of 512 at 48 kHz, and in blocks of 20000 at 96 kHz, whose bypass fade
    // ends inside a block: the CLAP hands the processor the host's blocks whole between events,
    // so that what the processor decides once a block (the models freezing after the fade)
    // falls where it falls in the VST3.
    TEST (Clap, SoundsLikeTheVst3ToTheBit)
    {
        ClapModule module (paths.clapModule.toStdString());
        ASSERT_TRUE (module.isLoaded()) << module.getError();

        for (const auto& shape : { Shape {}, Shape { 96000.0, 20000, 24 } })
        {
            ClapInstance clap (module);
            ASSERT_TRUE (clap.activate (shape.sampleRate, shape.blockSize));
            const auto fromClap = playInClap (clap, shape);

            auto vst3 = loadVst3();
            ASSERT_NE (vst3, nullptr);
            const auto fromVst3 = playInVst3 (*vst3, shape);

            // The session is heard: the flanger changes the signal.
            std::vector<float> dry;
            for (std::uint32_t block = 0; block < shape.blocks; ++block)
                for (const auto& channel : signal (2, shape.blockSize, (int) (block * shape.blockSize)))
                    dry.insert (dry.end(), channel.begin(), channel.end());
            EXPECT_NE (fromClap, dry);
            SCOPED_TRACE ("blocks of " + std::to_string (shape.blockSize));
            expectSameBits (fromClap, fromVst3, shape.blockSize);
        }
    }

    // The same chunk as the VST3 edition's, in both directions: the values arrive, and the
    // CLAP edition sounds as the VST3 edition with that state.
    TEST (Clap, StateTravelsToAndFromTheVst3)
    {
        ClapModule module (paths.clapModule.toStdString());
        ASSERT_TRUE (module.isLoaded()) << module.getError();

        ClapInstance first (module);
        const auto depth = clapParamEvent (0, ParameterIndex::depth, 0.7);
        const auto type = clapParamEvent (0, ParameterIndex::flangerType, 1.0);
        first.flush ({ &depth.header, &type.header });
        const auto saved = first.saveState();
        ASSERT_TRUE (saved.has_value());

        auto vst3 = loadVst3();
        ASSERT_NE (vst3, nullptr);
        setVst3State (*vst3, *saved);
        render (*vst3, juce::AudioChannelSet::stereo());
        EXPECT_NEAR (vst3->getParameters()[ParameterIndex::depth]->getValue(), 0.7f, 1e-6f);
        EXPECT_EQ (vst3->getParameters()[ParameterIndex::flangerType]->getValue(), 1.0f);

        vst3->getParameters()[ParameterIndex::mix]->setValueNotifyingHost (0.25f);
        render (*vst3, juce::AudioChannelSet::stereo());
        const auto fromVst3 = vst3Chunk (*vst3);

        ClapInstance second (module);
        ASSERT_TRUE (second.loadState (fromVst3));
        EXPECT_EQ (second.value (ParameterIndex::mix), (double) 0.25f);
        EXPECT_NEAR (second.value (ParameterIndex::depth), 0.7, 1e-6);

        ASSERT_TRUE (second.activate (sampleRate, blockSize));
        auto audio = signal (2, blockSize);
        second.process (audio, {}, nullptr);
        const auto expected = render (*vst3, juce::AudioChannelSet::stereo());
        for (int ch = 0; ch < 2; ++ch)
            for (std::uint32_t i = 0; i < blockSize; ++i)
                ASSERT_EQ (audio[(size_t) ch][i], expected.getSample (ch, (int) i)) << "ch " << ch << " i " << i;
    }
}
