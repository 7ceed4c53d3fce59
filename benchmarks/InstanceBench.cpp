// What one more instance of the plug-in costs a host: the time to construct it and prepare it
// for 48 kHz in 512-sample blocks, and the heap it then holds (bytes and blocks allocated by
// construction plus prepareToPlay, counted by the tests' allocation counter).
// Run in Release: build-tests/benchmarks/wendrel_instance_bench
#include "plugin/WendrelQT2090AudioProcessor.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
    void createInstance (benchmark::State& state)
    {
        std::size_t bytes = 0, blocks = 0;

        for (auto _ : state)
        {
            std::unique_ptr<WendrelQT2090AudioProcessor> processor;
            {
                ScopedAllocationCount allocations;
                processor = std::make_unique<WendrelQT2090AudioProcessor>();
                processor->prepareToPlay (48000.0, 512);
                bytes = (std::size_t) allocations.bytes();
                blocks = (std::size_t) allocations.count();
            }
            benchmark::DoNotOptimize (processor.get());

            state.PauseTiming(); // destruction is not what a host waits for
            processor.reset();
            state.ResumeTiming();
        }

        state.counters["heap_KB"] = (double) bytes / 1024.0;
        state.counters["heap_blocks"] = (double) blocks;
        state.counters["instance_KB"] = (double) sizeof (WendrelQT2090AudioProcessor) / 1024.0;
    }
}

BENCHMARK (createInstance)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce; // a host has JUCE's message system running
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
