// The whole processor at 48 kHz, stereo, 512-sample blocks:
//  - processBlock/type:N        realtime factor of each flanger type (seconds of audio per CPU second)
//  - silentTail/...             cost per block after the input stops, at growing distances into
//                               the tail (seconds): flat, as denormals are flushed for the block
//  - unflushedModelTail/...     the same model run without the processor's flushing, to compare
// Run in Release: build-tests/benchmarks/wendrel_processor_bench
#include "plugin/WendrelQT2090AudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    // The seed fixes the whole buffer, so runs with equal seeds feed identical input. One
    // generator runs through the channels in turn, which leaves left and right with different
    // noise.
    void fillNoise (juce::AudioBuffer<float>& buffer, unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> d (-0.5f, 0.5f);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, d (random));
    }

    void processBlock (benchmark::State& state)
    {
        WendrelQT2090AudioProcessor p;
        // The benchmark argument counts from 0 and the flanger types from 1, so arguments 0 to 2
        // select types 1 to 3.
        p.setParameter (ParameterIndex::flangerType, valueForType (1 + (int) state.range (0)));
        p.prepareToPlay (sampleRate, blockSize);

        // Rounded down to whole blocks: 48000 / 512 gives 93 blocks, 47616 samples. The read
        // position therefore wraps to exactly 0 after the last block and no copy runs past the
        // end.
        juce::AudioBuffer<float> source (2, 48000 / blockSize * blockSize), block (2, blockSize);
        fillNoise (source, 1);
        juce::MidiBuffer midi;
        int position = 0;

        for (auto _ : state)
        {
            // processBlock overwrites the block with its output, so fresh input is copied in
            // before each call, or the effect would be fed its own result. The copy is kept out of
            // the measured time.
            state.PauseTiming();
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, source, ch, position, blockSize);
            position = (position + blockSize) % source.getNumSamples();
            state.ResumeTiming();

            p.processBlock (block, midi);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }

        // Audio seconds processed, divided by the elapsed time: 1000 blocks are 10.67 s of audio,
        // so finishing them in 0.1 s reads as about 107.
        state.counters["realtime"] =
            benchmark::Counter ((double) state.iterations() * blockSize / sampleRate, benchmark::Counter::kIsRate);
        // kInvert turns samples per second into seconds per sample, so 20 ns is held as 2e-8.
        state.counters["ns/sample"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    BENCHMARK (processBlock)->DenseRange (0, 2)->ArgName ("type")->MinTime (1.0);

    // Loud input with full regeneration, then silence: the cost of one block `seconds` into
    // the silent tail.
    void silentTail (benchmark::State& state)
    {
        const int seconds = (int) state.range (0);
        const int type = (int) state.range (1);

        WendrelQT2090AudioProcessor p;
        p.setParameter (ParameterIndex::flangerType, valueForType (1 + type));
        p.setParameter (ParameterIndex::feedback, 1.0f);
        p.setParameter (ParameterIndex::mix, 1.0f);
        p.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        // 93 blocks, just under a second, each seeded with its own index so that the noise does
        // not repeat from block to block.
        for (int i = 0; i < (int) sampleRate / blockSize; ++i)
        {
            fillNoise (block, (unsigned) i);
            p.processBlock (block, midi);
        }

        // The product is taken before the division, so only a fraction of a block is lost: 2 s
        // gives 96000 / 512 = 187 blocks. With 0 seconds the loop is skipped and timing starts
        // right after the noise.
        for (int i = 0; i < seconds * (int) sampleRate / blockSize; ++i)
        {
            block.clear();
            p.processBlock (block, midi);
        }

        // Each iteration moves one block further into the tail, so the figure is an average from
        // the chosen distance onwards. The block is cleared every time because it holds the
        // previous output, and that clearing is part of the measured time.
        for (auto _ : state)
        {
            block.clear();
            p.processBlock (block, midi);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }

        state.counters["ns/block"] =
            benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    // Every distance is paired with every type, 15 cases; the order of the lists must match range
    // (0) and range (1) above.
    BENCHMARK (silentTail)->ArgsProduct ({ { 0, 2, 10, 30, 60 }, { 0, 1, 2 } })->ArgNames ({ "seconds", "type" });

    template <typename Model>
    void unflushedModelTail (benchmark::State& state)
    {
        const int seconds = (int) state.range (0);
        Model model;
        model.setSampleRate ((float) sampleRate);
        model.reset();
        for (int i = 0; i < 10; ++i)
            model.setParameter (i, model.getParameterDefault (i));
        // These two follow the loop of defaults, which would otherwise overwrite them.
        model.setParameter (Model::feedbackIndex, 1.0f);
        model.setParameter (6, 1.0f);
        model.start();

        juce::AudioBuffer<float> block (2, blockSize);

        // Same block count and seeds as in silentTail, so both benchmarks start their tails from
        // the same input noise.
        for (int i = 0; i < (int) sampleRate / blockSize; ++i)
        {
            fillNoise (block, (unsigned) i);
            model.processStereo (block.getWritePointer (0), block.getWritePointer (1), blockSize);
        }

        for (int i = 0; i < seconds * (int) sampleRate / blockSize; ++i)
        {
            block.clear();
            model.processStereo (block.getWritePointer (0), block.getWritePointer (1), blockSize);
        }

        for (auto _ : state)
        {
            block.clear();
            model.processStereo (block.getWritePointer (0), block.getWritePointer (1), blockSize);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }

        state.counters["ns/block"] =
            benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    // The distances are a subset of silentTail's, so each row has a counterpart there.
    BENCHMARK_TEMPLATE (unflushedModelTail, DeluxeElectricMistressFlanger)->Arg (0)->Arg (10)->Arg (60)->ArgName ("seconds");
    BENCHMARK_TEMPLATE (unflushedModelTail, Flanger117)->Arg (0)->Arg (10)->Arg (60)->ArgName ("seconds");
    BENCHMARK_TEMPLATE (unflushedModelTail, ElectricMistressFlanger)->Arg (0)->Arg (10)->Arg (60)->ArgName ("seconds");
}

BENCHMARK_MAIN();
