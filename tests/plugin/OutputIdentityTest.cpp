// Holds the processor's output to the bit: a table of runs (each type at its defaults, at the
// ends of every control, stereo with tempo sync, mono in; 44.1 to 192 kHz; blocks of 1 to 4096
// samples; parameter glides, type switches and bypass fades inside the run) compared with
// hashes stored from a verified build, under each instruction set the sample loops can use
// here. Any change of arithmetic - reordering, fused multiply-adds, another precision - shows
// here. Each channel is hashed in chunks of 1024 samples, so a failure names the first chunk
// that differs. After an intended change of sound, regenerate with WENDREL_REGENERATE=1 and
// review the diff.
#include "dsp/InstructionSet.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
    namespace P = ParameterIndex;
    // 0.3 s at 44.1 kHz gives 13230 samples, so 13 hashes per channel, the last over 942 samples.
    // A change of this size or of the run length makes the stored hashes useless until they are
    // regenerated.
    constexpr int chunkSize = 1024;
    constexpr double seconds = 0.3;

    using Settings = std::vector<std::pair<int, float>>;

    // Events of a case must stand in rising order of time, because render stops at the first one
    // that is not yet due. At 44.1 kHz in blocks of 512, an event at 0.1 s (sample 4410) takes
    // effect at sample 4608, the next block start.
    struct Event
    {
        double at; // seconds; applied before the first block that starts at or after it
        int parameter;
        float value;
    };

    // The name and channel together form the key in the stored file, so names must be unique. A
    // name must not begin with '#', which marks a line the reader skips.
    struct Case
    {
        std::string name;
        double rate;
        int block;
        int inputs, outputs;
        Settings settings;
        std::vector<Event> events;
        double tempo = 120.0;
    };

    // Types 1, 2 and 3 become 0, 0.5 and 1. The type goes to the front of the list, so render sets
    // it before the other settings.
    Settings typed (int type, Settings settings)
    {
        settings.insert (settings.begin(), { P::flangerType, (float) (type - 1) * 0.5f });
        return settings;
    }

    // Gives 22 cases: six for each of the three types and four that change type or bypass during
    // the run. Settings apply before playback, events during it.
    std::vector<Case> cases()
    {
        const Settings highest { { P::rate, 1.0f },     { P::depth, 1.0f }, { P::delay, 1.0f },
                                 { P::feedback, 1.0f }, { P::mix, 1.0f },   { P::level, 1.0f } };
        // Level stays at 1 here while the other five controls go to 0.
        const Settings lowest { { P::rate, 0.0f },     { P::depth, 0.0f }, { P::delay, 0.0f },
                                { P::feedback, 0.0f }, { P::mix, 0.0f },   { P::level, 1.0f } };
        // Sync takes its tempo from the play head, so the case that uses these settings also gives
        // a tempo of its own, 128 instead of the default 120.
        const Settings stereoSynced {
            { P::stereo, 1.0f }, { P::sync, 1.0f }, { P::rateSync, 14.0f / 18.0f }, { P::depth, 0.6f }, { P::feedback, 0.8f }
        };
        const std::vector<Event> glides { { 0.1, P::depth, 0.9f },
                                          { 0.12, P::delay, 0.4f },
                                          { 0.15, P::feedback, 0.9f },
                                          { 0.2, P::level, 0.3f },
                                          { 0.22, P::rate, 0.7f } };

        std::vector<Case> list;
        for (int type = 1; type <= 3; ++type)
        {
            const auto t = "type" + std::to_string (type) + " ";
            // clang-format off
            list.push_back ({ t + "defaults with glides", 44100.0, 512,  2, 2, typed (type, {}), glides });
            // Blocks of 7 do not divide the 28800 samples of this run, so it ends with a block of
            // 2.
            list.push_back ({ t + "highest",              96000.0, 7,    2, 2, typed (type, highest), {} });
            list.push_back ({ t + "lowest",               44100.0, 1,    2, 2, typed (type, lowest), {} });
            // The 57600 samples make 14 full blocks and a last one of 256, so a block shorter than
            // the prepared size is covered too.
            list.push_back ({ t + "stereo synced",        192000.0, 4096, 2, 2, typed (type, stereoSynced), {}, 128.0 });
            list.push_back ({ t + "mono with glides",     48000.0, 64,   1, 1, typed (type, {}), glides });
            list.push_back ({ t + "mono in stereo sweep", 44100.0, 512,  1, 2, typed (type, { { P::stereo, 1.0f } }), {} });
            // clang-format on
        }
        // The feedback change falls between the two type switches, so it reaches Type 2 while that
        // type is playing.
        list.push_back ({ "type switches",
                          96000.0,
                          64,
                          2,
                          2,
                          typed (1, { { P::stereo, 1.0f } }),
                          { { 0.05, P::flangerType, 0.5f }, { 0.06, P::feedback, 0.9f }, { 0.15, P::flangerType, 1.0f } } });
        list.push_back ({ "mono type switch", 44100.0, 7, 1, 1, typed (3, {}), { { 0.05, P::flangerType, 0.0f } } });
        list.push_back (
            { "bypass fade", 44100.0, 512, 2, 2, typed (3, {}), { { 0.05, P::onBypass, 0.0f }, { 0.2, P::onBypass, 1.0f } } });
        // Bypass turns back after 0.01 s. In blocks of 7 the two changes land at samples 5761 and
        // 7686, 1925 samples apart.
        list.push_back ({ "bypass inside fade",
                          192000.0,
                          7,
                          2,
                          2,
                          typed (2, {}),
                          { { 0.03, P::onBypass, 0.0f }, { 0.04, P::onBypass, 1.0f } } });
        return list;
    }

    // Noise from a fixed linear congruential generator plus a rising sine: the same samples with
    // any standard library.
    juce::AudioBuffer<float> input (int channels, int length, double rate)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        // The state runs on from one channel to the next, so the channels get different noise
        // under the same sine.
        std::uint32_t state = 2090;
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
            {
                // Unsigned arithmetic wraps modulo 2^32 by definition, which the generator relies
                // on.
                state = state * 1664525u + 1013904223u;
                // The upper 24 bits fit a float exactly, so the scaling to -0.5 up to just below
                // 0.5 loses nothing.
                const float noise = (float) (state >> 8) * (1.0f / 16777216.0f) - 0.5f;
                const double t = i / rate;
                // The phase grows with the square of time, so the pitch is 100 + 4000 t Hz and
                // climbs from 100 to 1300 Hz in 0.3 s. Noise and sine together stay within about
                // 0.5.
                buffer.setSample (ch, i, 0.4f * noise + (float) (0.3 * std::sin (2.0 * M_PI * (100.0 + 2000.0 * t) * t)));
            }
        return buffer;
    }

    // Plays one case from a new processor, so no state carries over between cases. Layout, play
    // head and settings are in place before prepareToPlay, and the buffer is processed in place
    // and returned as the output.
    juce::AudioBuffer<float> render (const Case& c)
    {
        WendrelQT2090AudioProcessor p;
        EXPECT_TRUE (setLayout (p, c.inputs, c.outputs));
        TestPlayHead playHead;
        playHead.bpm = c.tempo;
        p.setPlayHead (&playHead);
        for (const auto& [index, value] : c.settings)
            p.setParameter (index, value);
        p.prepareToPlay (c.rate, c.block);

        const int length = (int) (seconds * c.rate);
        // The buffer needs the larger of the two channel counts, since input and output share it.
        auto buffer = input (std::max (c.inputs, c.outputs), length, c.rate);
        if (c.outputs > c.inputs)
            buffer.clear (1, 0, length); // what a host hands a mono-in, stereo-out plug-in

        size_t next = 0;
        for (int start = 0; start < length; start += c.block)
        {
            // The index is kept across blocks, so each event is applied at most once, and several
            // that fall due together go in their listed order.
            for (; next < c.events.size() && c.events[next].at * c.rate <= start; ++next)
                p.setParameter (c.events[next].parameter, c.events[next].value);
            processInBlocks (p, buffer, c.block, start, std::min (start + c.block, length));
        }
        // The play head is a local declared after the processor and is destroyed first, so the
        // processor must let go of it.
        p.setPlayHead (nullptr);
        return buffer;
    }

    // FNV-1a over the bit patterns of each chunk of a channel.
    std::vector<std::uint32_t> chunkHashes (const float* samples, int length)
    {
        std::vector<std::uint32_t> hashes;
        for (int start = 0; start < length; start += chunkSize)
        {
            // The hash starts anew for each chunk, so a difference in one chunk leaves the hashes
            // of later chunks comparable.
            std::uint32_t hash = 2166136261u;
            for (int i = start; i < std::min (start + chunkSize, length); ++i)
            {
                std::uint32_t bits;
                // Copying the bits makes the comparison stricter than ==: 0.0 and -0.0 hash
                // differently. The shifts below take the low byte first whatever the machine's
                // byte order.
                std::memcpy (&bits, samples + i, sizeof bits);
                for (int byte = 0; byte < 4; ++byte)
                    hash = (hash ^ ((bits >> (8 * byte)) & 0xffu)) * 16777619u;
            }
            hashes.push_back (hash);
        }
        return hashes;
    }

    // One line per case and channel: "name|channel|hash hash ...".
    std::string describe (const Case& c, int channel, const std::vector<std::uint32_t>& hashes)
    {
        std::ostringstream line;
        // The channel is written before std::hex, which then holds for all the hashes. They carry
        // no leading zeros, which parseHashes does not need.
        line << c.name << '|' << channel << '|' << std::hex;
        for (size_t i = 0; i < hashes.size(); ++i)
            line << (i > 0 ? " " : "") << hashes[i];
        return line.str();
    }

    // Reading stops at the first token that is not hexadecimal, so a damaged line yields too few
    // hashes and fails the size check in the test.
    std::vector<std::uint32_t> parseHashes (const std::string& text)
    {
        std::vector<std::uint32_t> hashes;
        std::istringstream in (text);
        std::uint32_t h;
        while (in >> std::hex >> h)
            hashes.push_back (h);
        return hashes;
    }

    // Every instruction set the sample loops can use on this processor must give the stored bits.
    class OutputIdentity : public testing::TestWithParam<InstructionSet>
    {
    protected:
        void SetUp() override
        {
            // The comparison relies on InstructionSet listing its values in rising order. A skip
            // here keeps the test body from running, but TearDown still runs.
            if (GetParam() > availableInstructionSet())
                GTEST_SKIP() << "this processor lacks the instruction set";
            restrictInstructionSet (GetParam());
        }

        // The restriction outlives the test object, so it is raised again here or later tests
        // would stay on the baseline loops.
        void TearDown() override { restrictInstructionSet (InstructionSet::avx); }
    };

    TEST_P (OutputIdentity, EveryRunMatchesTheStoredOutputToTheBit)
    {
        // Without this check, a restriction that did not take hold would let one instruction set
        // be tested twice under two names.
        ASSERT_EQ (activeInstructionSet(), GetParam());
        // Only the baseline run writes the file. The AVX run, which comes second, is compared with
        // it even while regenerating, so the two sets must agree. The variable's presence counts,
        // not its value.
        const bool regenerate = std::getenv ("WENDREL_REGENERATE") != nullptr && GetParam() == InstructionSet::baseline;
        std::map<std::string, std::string> stored; // "name|channel" -> hashes
        {
            std::ifstream file (WENDREL_OUTPUT_IDENTITY_FILE);
            ASSERT_TRUE (regenerate || file.good()) << "missing " << WENDREL_OUTPUT_IDENTITY_FILE;
            // The split is at the last '|', so "type1 lowest|0|ab cd" gives the key "type1
            // lowest|0" and the text "ab cd". The enclosing scope closes the file before it may be
            // rewritten below.
            for (std::string line; std::getline (file, line);)
                if (const auto split = line.rfind ('|'); split != std::string::npos && line[0] != '#')
                    stored[line.substr (0, split)] = line.substr (split + 1);
        }

        std::ostringstream written;
        written << "# Output hashes of the processor per case and channel, chunks of " << chunkSize << " samples.\n";
        for (const auto& c : cases())
        {
            const auto output = render (c);
            for (int ch = 0; ch < output.getNumChannels(); ++ch)
            {
                const auto hashes = chunkHashes (output.getReadPointer (ch), output.getNumSamples());
                written << describe (c, ch, hashes) << '\n';
                if (regenerate)
                    continue;

                const auto key = c.name + '|' + std::to_string (ch);
                // This must come before stored[key], which would insert an empty entry for an
                // unknown key. A missing entry ends the whole test, whereas a differing hash lets
                // the other channels and cases go on.
                ASSERT_TRUE (stored.count (key)) << "no stored output for " << key;
                const auto expected = parseHashes (stored[key]);
                ASSERT_EQ (expected.size(), hashes.size()) << key;
                for (size_t k = 0; k < hashes.size(); ++k)
                    if (hashes[k] != expected[k])
                    {
                        // Chunk 3, for example, is reported as samples 3072 to 4095. Only the
                        // first differing chunk of a channel is named, as later ones often follow
                        // from it.
                        ADD_FAILURE() << c.name << ", channel " << ch << ": the output first differs in samples " << k * chunkSize
                                      << " to " << (k + 1) * chunkSize - 1;
                        break;
                    }
            }
        }

        // The file is replaced only after every case has been rendered, in one write.
        if (regenerate)
            std::ofstream (WENDREL_OUTPUT_IDENTITY_FILE) << written.str();
    }

    INSTANTIATE_TEST_SUITE_P (InstructionSets, OutputIdentity, testing::Values (InstructionSet::baseline, InstructionSet::avx),
                              [] (const auto& set) { return set.param == InstructionSet::baseline ? "Baseline" : "AVX"; });
}
