// What a host's audio thread meets in each built binary: nothing there allocates or frees
// memory, neither in the plug-in's own code nor in its format's wrapper, through a session of
// host traffic between blocks. The host check counts at the C library's allocator
// (tests/support/MallocCounter.cpp) and exports it, so that the loaded binaries bind to it;
// what counts is what the binary's code does (JUCE's hosting code around the call, which
// grows its own channel lists in the first block, is the host's business).
#include "plugin/ParameterTable.h"
#include "tests/host/ClapHost.h"
#include "tests/host/HostCheckSupport.h"
#include "tests/host/Vst2Plugin.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/MallocCounter.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
    constexpr int blockSize = 512;

    // Counts, while alive, only what the loaded binary at path does; symbol is one of its
    // entry points.
    struct AttributedTo
    {
        AttributedTo (const juce::String& path, const char* symbol)
        {
            if (void* handle = dlopen (path.toRawUTF8(), RTLD_NOW | RTLD_NOLOAD))
            {
                MallocCounter::attributeTo (dlsym (handle, symbol));
                dlclose (handle);
            }
        }

        ~AttributedTo() { MallocCounter::attributeTo (nullptr); }
    };

    // One plug-in instance as the session sees it: the host's calls between blocks, and the
    // block itself, which is the only call counted.
    struct HostedInstance
    {
        virtual ~HostedInstance() = default;
        virtual void prepare() = 0;
        virtual void automate (const char* parameter, float value) = 0;
        virtual void setTempo (double bpm) = 0;
        virtual void saveState() = 0;
        virtual void loadSavedState() = 0;
        virtual void processBlock() = 0;
        virtual void release() = 0;

        long allocations = 0, releases = 0; // on the audio thread, by the binary's own code
    };

    struct TempoPlayHead final : juce::AudioPlayHead
    {
        double bpm = 120.0;

        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (bpm);
            return info;
        }
    };

    // VST3 and LV2, through JUCE's hosting: automation reaches the plug-in inside the next
    // block (parameter changes or patch messages), as from a real host.
    class JuceHostedInstance final : public HostedInstance
    {
    public:
        explicit JuceHostedInstance (std::unique_ptr<juce::AudioPluginInstance> loaded)
            : instance (std::move (loaded))
        {
            instance->setPlayHead (&playHead);
        }

        ~JuceHostedInstance() override { instance->setPlayHead (nullptr); }

        void prepare() override
        {
            instance->prepareToPlay (48000.0, blockSize);
            buffer.setSize (2, blockSize);
        }

        void automate (const char* parameter, float value) override
        {
            findParameter (*instance, parameter)->setValueNotifyingHost (value);
        }

        void setTempo (double bpm) override { playHead.bpm = bpm; }
        void saveState() override { instance->getStateInformation (state); }
        void loadSavedState() override { instance->setStateInformation (state.getData(), (int) state.getSize()); }

        void processBlock() override
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, 0.25f * std::sin (0.01f * (float) (++phase)));

            ScopedAllocationCount count;
            instance->processBlock (buffer, midi);
            allocations += count.count();
            releases += count.releases();
        }

        void release() override { instance->releaseResources(); }

    private:
        std::unique_ptr<juce::AudioPluginInstance> instance;
        TempoPlayHead playHead;
        juce::AudioBuffer<float> buffer;
        juce::MidiBuffer midi;
        juce::MemoryBlock state;
        int phase = 0;
    };

    // VST 2: a host calls setParameter from its audio thread while it plays automation, so
    // those calls are counted with the blocks.
    class Vst2Instance final : public HostedInstance
    {
    public:
        explicit Vst2Instance (const std::string& binary)
            : plugin (binary)
        {}

        bool isLoaded() const { return plugin.isLoaded(); }

        void prepare() override
        {
            Vst2Plugin::setHostTempo (120.0);
            plugin.resume (48000.0f, blockSize);
        }

        void automate (const char* parameter, float value) override
        {
            const auto index = parameterIdentifiers().indexOf (parameter);
            ScopedAllocationCount count;
            plugin.setParameter (index, value);
            allocations += count.count();
            releases += count.releases();
        }

        void setTempo (double bpm) override { Vst2Plugin::setHostTempo (bpm); }

        void saveState() override
        {
            void* chunk = nullptr;
            const auto size = plugin.dispatch (Vst2Plugin::opcode ("getChunk"), 0, 0, &chunk);
            state.assign (static_cast<const char*> (chunk), (std::size_t) size);
        }

        void loadSavedState() override
        {
            plugin.dispatch (Vst2Plugin::opcode ("setChunk"), 0, (long) state.size(), state.data());
        }

        void processBlock() override
        {
            for (auto& channel : inputs)
                for (auto& x : channel)
                    x = 0.25f * std::sin (0.01f * (float) (++phase));

            ScopedAllocationCount count;
            plugin.processReplacing (inputs, outputs);
            allocations += count.count();
            releases += count.releases();
        }

        void release() override
        {
            plugin.suspend();
            Vst2Plugin::setHostTempo (std::nullopt);
        }

        Vst2Plugin plugin;

    private:
        std::vector<std::vector<float>> inputs = std::vector<std::vector<float>> (2, std::vector<float> (blockSize));
        std::vector<std::vector<float>> outputs = inputs;
        std::string state;
        int phase = 0;
    };

    // CLAP: automation arrives as events inside the block (the plug-in renders up to each one),
    // the tempo as the block's transport; the host's buffers are its own.
    class ClapHostedInstance final : public HostedInstance
    {
    public:
        explicit ClapHostedInstance (const std::string& path)
            : module (path)
        {
            if (module.isLoaded())
                instance = std::make_unique<ClapInstance> (module);
            events.reserve (64);
            values.reserve (64);
        }

        bool isLoaded() const { return instance != nullptr && instance->isCreated(); }

        void prepare() override { active = instance->activate (48000.0, blockSize); }

        // Before activation a host hands changes over through flush.
        void automate (const char* parameter, float value) override
        {
            const auto time = (std::uint32_t) (values.size() * 97 + 13) % blockSize;
            values.push_back (clapParamEvent (time, (clap::Id) parameterIdentifiers().indexOf (parameter), value));

            if (! active)
            {
                instance->flush ({ &values.back().header });
                values.clear();
            }
        }

        void setTempo (double bpm) override { transport = clapTransport (0, bpm, 0.0, true); }
        void saveState() override { state = instance->saveState().value_or (std::string()); }
        void loadSavedState() override { instance->loadState (state); }

        void processBlock() override
        {
            for (auto& channel : audio)
                for (auto& x : channel)
                    x = 0.25f * std::sin (0.01f * (float) (++phase));

            std::stable_sort (values.begin(), values.end(),
                              [] (const auto& a, const auto& b) { return a.header.time < b.header.time; });
            events.clear();
            for (const auto& value : values)
                events.push_back (&value.header);

            ScopedAllocationCount count;
            instance->process (audio, events, &transport);
            allocations += count.count();
            releases += count.releases();
            values.clear();
        }

        void release() override { instance->deactivate(); }

    private:
        bool active = false;
        ClapModule module;
        std::unique_ptr<ClapInstance> instance;
        std::vector<clap::EventParamValue> values;
        std::vector<const clap::EventHeader*> events;
        clap::EventTransport transport = clapTransport (0, 120.0, 0.0, true);
        std::vector<std::vector<float>> audio = std::vector<std::vector<float>> (2, std::vector<float> (blockSize));
        std::string state;
        int phase = 0;
    };

    // A session: the state a later block goes back to, then changes between blocks (automation,
    // tempo changes, a type switch with its 50 ms wait and cross-fade, a bypass fade out and
    // in, a state load) and enough blocks after each for the audio path to carry it out.
    void playSession (HostedInstance& host)
    {
        host.automate ("flangerType", 0.5f);
        host.automate ("depth", 0.4f);
        host.saveState();
        host.automate ("flangerType", 0.0f);
        host.prepare();

        for (int block = 0; block < 48; ++block)
        {
            switch (block)
            {
                case 2: host.automate ("depth", 0.7f); break;
                case 3:
                    host.automate ("sync", 1.0f);
                    host.automate ("rateSync", 0.5f);
                    break;
                case 5: host.setTempo (96.0); break;
                case 6: host.automate ("flangerType", 1.0f); break;
                case 16: host.automate ("onBypass", 0.0f); break;
                case 20: host.automate ("onBypass", 1.0f); break;
                case 24: host.loadSavedState(); break;
                case 26: host.setTempo (150.0); break;
                case 28:
                    host.automate ("stereo", 1.0f);
                    host.automate ("feedback", 0.9f);
                    break;
                case 30: host.automate ("flangerType", 0.0f); break;
                default: host.automate ("rate", (float) (block % 10) / 10.0f); break;
            }

            host.processBlock();
        }

        host.release();
    }

    void deliberateAllocation() { std::free (strdup ("the C library allocates through the program's malloc too")); }

    // The counter must see what a loaded binary allocates before its zeros mean anything: a
    // VST 2 host's getChunk call builds the state in the plug-in's code. What the host program
    // does itself counts only when nothing is attributed.
    TEST (AudioThread, TheCounterSeesTheLoadedBinariesAllocations)
    {
        {
            ScopedAllocationCount count;
            deliberateAllocation();
            EXPECT_EQ (count.count(), 1);
            EXPECT_EQ (count.releases(), 1);
        }

        Vst2Plugin plugin (paths.vst2Binary.toStdString());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getError();
        const AttributedTo plugInOnly (paths.vst2Binary, "VSTPluginMain");
        {
            ScopedAllocationCount count;
            deliberateAllocation();
            EXPECT_EQ (count.count(), 0);
            EXPECT_EQ (count.releases(), 0);
        }

        void* chunk = nullptr;
        ScopedAllocationCount count;
        EXPECT_GT (plugin.dispatch (Vst2Plugin::opcode ("getChunk"), 0, 0, &chunk), 1000);
        EXPECT_GT (count.count(), 10);
        EXPECT_GT (count.releases(), 10);
    }

    // Each format's binary, as its hosts load it: the instance, the binary whose code is
    // counted and one of its entry points.
    struct Format
    {
        const char* name;
        std::unique_ptr<HostedInstance> (*open)();
        juce::String (*binary)();
        const char* entryPoint;
    };

    std::unique_ptr<HostedInstance> openThroughJuce (juce::AudioPluginFormat& format, const juce::String& identifier)
    {
        juce::PluginDescription description;
        auto loaded = load (format, identifier, description);
        return loaded != nullptr ? std::make_unique<JuceHostedInstance> (std::move (loaded)) : nullptr;
    }

    const Format formats[] = {
        { "Vst3",
          [] {
              juce::VST3PluginFormat format;
              return openThroughJuce (format, paths.vst3Bundle);
          },
          [] { return paths.vst3ModuleBinary().getFullPathName(); }, "GetPluginFactory" },
        { "Lv2",
          [] {
              juce::LV2PluginFormat format;
              return openThroughJuce (format, paths.lv2Uri);
          },
          [] { return paths.lv2ModuleBinary().getFullPathName(); }, "lv2_descriptor" },
        { "Vst2",
          []() -> std::unique_ptr<HostedInstance> {
              auto instance = std::make_unique<Vst2Instance> (paths.vst2Binary.toStdString());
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

    class AudioThreadOfEachBinary : public testing::TestWithParam<Format>
    {};

    TEST_P (AudioThreadOfEachBinary, NothingAllocates)
    {
        const auto& format = GetParam();
        auto host = format.open();
        ASSERT_NE (host, nullptr) << format.name << " did not load";
        const AttributedTo plugInOnly (format.binary(), format.entryPoint);
        playSession (*host);
        EXPECT_EQ (host->allocations, 0);
        EXPECT_EQ (host->releases, 0);
    }

    INSTANTIATE_TEST_SUITE_P (Built, AudioThreadOfEachBinary, testing::ValuesIn (formats),
                              [] (const testing::TestParamInfo<Format>& param) { return std::string (param.param.name); });
}
