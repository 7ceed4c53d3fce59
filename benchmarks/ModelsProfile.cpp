// A fixed amount of work for an instruction-counting profiler: one circuit at its defaults at
// 48 kHz over blocks of 512 samples of noise. benchmarks/profile-models.sh runs it under
// callgrind twice (with few and with many blocks), so that the difference is the cost of the
// blocks alone, exact and the same on every run - unlike timings on a shared machine.
//
//   wendrel_models_profile TYPE BLOCKS [stereo|mono] [INSTRUCTION_SET]
//   TYPE 1, 2 or 3; stereo (default) runs the stereo sweep on two channels, mono one channel
//   with the sweep off; INSTRUCTION_SET sse2 holds the loops to SSE2 (the x86-64 baseline).
#include "dsp/InstructionSet.h"
#include "models/DeluxeElectricMistressFlanger.h"
#include "models/ElectricMistressFlanger.h"
#include "models/Flanger117.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
    constexpr int blockSize = 512;

    template <typename Model>
    float run (int blocks, bool stereo)
    {
        Model m;
        m.setSampleRate (48000.0f);
        m.setMaxBlockSize (blockSize);
        m.reset();
        for (int i = 0; i < Model::numModelParameters; ++i)
            m.setParameter (i, m.getParameterDefault (i));
        m.setParameter (Model::stereoIndex, stereo ? 1.0f : 0.0f);
        m.start();

        std::vector<float> left (blockSize), right (blockSize);
        std::uint32_t state = 2090;
        const auto noise = [&state] {
            state = state * 1664525u + 1013904223u;
            return (float) (state >> 8) * (1.0f / 16777216.0f) - 0.5f;
        };

        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                left[(size_t) i] = noise();
                right[(size_t) i] = noise();
            }

            if (stereo)
                m.processStereo (left.data(), right.data(), blockSize);
            else
                m.processMono (left.data(), blockSize);
        }

        return left[0];
    }
}

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: wendrel_models_profile TYPE BLOCKS [stereo|mono] [sse2]\n");
        return 2;
    }

    const int type = std::atoi (argv[1]);
    const int blocks = std::atoi (argv[2]);
    const bool stereo = argc < 4 || std::strcmp (argv[3], "mono") != 0;

    if (argc > 4 && std::strcmp (argv[4], "sse2") == 0) // the baseline on x86-64
        restrictInstructionSet (InstructionSet::baseline);

    float last = 0.0f;
    switch (type)
    {
        case 1: last = run<DeluxeElectricMistressFlanger> (blocks, stereo); break;
        case 2: last = run<Flanger117> (blocks, stereo); break;
        case 3: last = run<ElectricMistressFlanger> (blocks, stereo); break;
        default: std::fprintf (stderr, "TYPE is 1, 2 or 3\n"); return 2;
    }

    std::printf ("%g\n", (double) last); // keeps the work observable
    return 0;
}
