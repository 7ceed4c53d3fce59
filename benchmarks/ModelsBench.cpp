// Cost per stereo sample of each flanger circuit at 48 kHz: default settings, and with the
// stereo sweep and tempo sync on; with the sample loops held to the baseline instructions, SSE2
// (avx:0), and with AVX where the processor has it (avx:1). Run in Release: build-tests/benchmarks/wendrel_models_bench
// The realtime factor is seconds of audio per CPU second: 1 / (48000 x seconds per sample).
#include "dsp/InstructionSet.h"
#include "models/DeluxeElectricMistressFlanger.h"
#include "models/ElectricMistressFlanger.h"
#include "models/Flanger117.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
    constexpr float sampleRate = 48000.0f;
    constexpr int blockSize = 512;

    template <typename Model>
    void model (benchmark::State& state)
    {
        const bool stereoAndSync = state.range (0) != 0;
        restrictInstructionSet (state.range (1) != 0 ? InstructionSet::avx : InstructionSet::baseline);
        Model m;
        m.setSampleRate (sampleRate);
        m.setMaxBlockSize (16384);
        m.reset();
        for (int i = 0; i < 10; ++i)
            m.setParameter (i, m.getParameterDefault (i));
        if (stereoAndSync)
        {
            m.setParameter (8, 1.0f);
            m.setParameter (9, 1.0f);
        }
        m.start();

        // One second of input, prepared outside the timed loop and fed block by block.
        constexpr int inputLength = 48000 / blockSize * blockSize;
        std::vector<float> sourceLeft (inputLength), sourceRight (inputLength);
        for (int i = 0; i < inputLength; ++i)
        {
            sourceLeft[(size_t) i] = (float) (0.5 * std::sin (2.0 * M_PI * 220.0 * i / sampleRate));
            sourceRight[(size_t) i] = (float) (0.5 * std::sin (2.0 * M_PI * 330.0 * i / sampleRate));
        }

        std::vector<float> left (blockSize), right (blockSize);
        int position = 0;

        for (auto _ : state)
        {
            std::copy_n (sourceLeft.begin() + position, blockSize, left.begin());
            std::copy_n (sourceRight.begin() + position, blockSize, right.begin());
            position = (position + blockSize) % inputLength;

            m.processStereo (left.data(), right.data(), blockSize);
            benchmark::DoNotOptimize (left.data());
        }

        restrictInstructionSet (InstructionSet::avx);
        state.SetItemsProcessed (state.iterations() * blockSize);
        state.counters["ns/sample"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["realtime"] =
            benchmark::Counter ((double) state.iterations() * blockSize / sampleRate, benchmark::Counter::kIsRate);
    }

    BENCHMARK_TEMPLATE (model, DeluxeElectricMistressFlanger)
        ->ArgsProduct ({ { 0, 1 }, { 0, 1 } })
        ->ArgNames ({ "stereoSync", "avx" });
    BENCHMARK_TEMPLATE (model, Flanger117)->ArgsProduct ({ { 0, 1 }, { 0, 1 } })->ArgNames ({ "stereoSync", "avx" });
    BENCHMARK_TEMPLATE (model, ElectricMistressFlanger)->ArgsProduct ({ { 0, 1 }, { 0, 1 } })->ArgNames ({ "stereoSync", "avx" });
}

BENCHMARK_MAIN();
