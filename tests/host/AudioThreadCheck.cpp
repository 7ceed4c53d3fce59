// What a host's audio thread meets in each built binary: nothing there allocates or frees
// memory, neither in the plug-in's own code nor in its format's wrapper, through a session of
// host traffic between blocks. The host check counts at the C library's allocator
// (tests/support/MallocCounter.cpp) and exports it, so that the loaded binaries bind to it;
// what counts is what the binary's code does (JUCE's hosting code around the call, which
// grows its own channel lists in the first block, is the host's business).
#include "plugin/ParameterTable.h"
#include "tests/host/HostedInstance.h"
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

    // A session: the state a later block goes back to, then changes between blocks (automation,
    // tempo changes, a type switch with its 50 ms wait and cross-fade, a bypass fade out and
    // in, a state load, a host's reset) and enough blocks after each for the audio path to carry it out.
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
                case 40: host.reset(); break;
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

    INSTANTIATE_TEST_SUITE_P (Built, AudioThreadOfEachBinary, testing::ValuesIn (hostedFormats),
                              [] (const testing::TestParamInfo<Format>& param) { return std::string (param.param.name); });
}
