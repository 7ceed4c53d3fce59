// Cost per sample of each DSP block, mono and stereo: the baseline the models are judged from.
// Run in Release: build-tests/benchmarks/wendrel_dsp_bench
#include "dsp/ModulatingDelayLine.h"
#include "dsp/NonLinearStages.h"
#include "dsp/OnePole.h"
#include "dsp/SZBase.h"
#include "dsp/TriangleLfo.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
    constexpr float sampleRate = 48000.0f;
    constexpr int blockSize = 512;

    // The two sines cannot add up to more than 0.8 + 0.1 = 0.9 in magnitude, and the result is the
    // same on every call, so each benchmark built on runBlock() starts from identical data.
    std::vector<double> signal()
    {
        std::vector<double> v (blockSize);
        for (int i = 0; i < blockSize; ++i)
            v[(size_t) i] = 0.8 * std::sin (0.05 * i) + 0.1 * std::sin (0.31 * i);
        return v;
    }

    // Runs a per-sample operation over a block and reports the time per sample.
    template <typename PerSample>
    void runBlock (benchmark::State& state, PerSample&& perSample)
    {
        // The block is built once, before timing starts. perSample gets a reference into it, so
        // whatever it writes to its argument stays there and is the input of the next pass.
        auto input = signal();

        for (auto _ : state)
        {
            for (int i = 0; i < blockSize; ++i)
                perSample (input[(size_t) i]);

            // Passing out the pointer exposes the buffer, and the clobber then counts as a read of
            // it, so the compiler cannot drop the samples written during the pass.
            benchmark::DoNotOptimize (input.data());
            benchmark::ClobberMemory();
        }

        state.SetItemsProcessed (state.iterations() * blockSize);
        // The rate is samples per second and the inversion makes it seconds per sample: 1000
        // passes in 1.024 ms are 512000 samples, or 5e8 per second, giving 2e-9, which the console
        // shows with an n suffix.
        state.counters["ns/sample"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    template <int N>
    struct Immediate final : SZBaseImmediate<N>
    {};
    template <int N>
    struct Glide final : SZBaseGlide<N>
    {};
    struct Crossfade final : SZBase1
    {};

    template <typename Filter>
    Filter& prepared (Filter& filter)
    {
        // Six coefficients reach the fifth power, enough for the highest order registered below,
        // Immediate<5>. The arrays are static, so pointers to them stay valid after this function
        // returns.
        static const double den[] = { 1.0, 2.1e-4, 2.2e-8, 1.4e-12, 5.3e-17, 1.1e-21 };
        static const double num[] = { 1.0, 1.0e-4, 1.0e-9, 0.0, 0.0, 0.0 };
        filter.setSampleRate (sampleRate);
        filter.setPrototype (den, num);
        return filter;
    }

    template <typename Filter>
    void filterMono (benchmark::State& state)
    {
        Filter filter;
        prepared (filter);
        runBlock (state, [&] (double& x) { filter.processMono (x); });
    }

    template <typename Filter>
    void filterStereo (benchmark::State& state)
    {
        Filter filter;
        prepared (filter);
        runBlock (state, [&] (double& x) {
            double r = -x;
            filter.processStereo (x, r);
            // r is a local that nothing reads afterwards; without this the compiler could remove
            // work done for the right channel alone.
            benchmark::DoNotOptimize (r);
        });
    }

    // The glide variants while gliding: a new prototype every block keeps the glide running.
    template <typename Filter>
    void filterGlidingStereo (benchmark::State& state)
    {
        Filter filter;
        prepared (filter);
        // Four coefficients cover third order at most, which fits the single registration with
        // Glide<3>; a higher order would need longer arrays.
        static const double den[] = { 1.0, 3.1e-4, 2.9e-8, 1.1e-12 };
        static const double num[] = { 1.0, 0.0, 0.0, 0.0 };
        int block = 0;
        runBlock (state, [&] (double& x) {
            // block counts samples, not blocks: the test is true at 512, 1024 and so on, so the
            // prototype is set just before the last sample of each pass and its cost is spread
            // over 512 samples.
            if (++block % blockSize == 0)
                filter.setPrototype (den, num);
            double r = -x;
            filter.processStereo (x, r);
            benchmark::DoNotOptimize (r);
        });
    }

    BENCHMARK_TEMPLATE (filterMono, Immediate<1>);
    BENCHMARK_TEMPLATE (filterStereo, Immediate<1>);
    BENCHMARK_TEMPLATE (filterMono, Immediate<2>);
    BENCHMARK_TEMPLATE (filterStereo, Immediate<2>);
    BENCHMARK_TEMPLATE (filterMono, Immediate<3>);
    BENCHMARK_TEMPLATE (filterStereo, Immediate<3>);
    BENCHMARK_TEMPLATE (filterMono, Immediate<5>);
    BENCHMARK_TEMPLATE (filterStereo, Immediate<5>);
    BENCHMARK_TEMPLATE (filterMono, Glide<2>);
    BENCHMARK_TEMPLATE (filterStereo, Glide<2>);
    BENCHMARK_TEMPLATE (filterGlidingStereo, Glide<3>);
    BENCHMARK_TEMPLATE (filterMono, Crossfade);
    BENCHMARK_TEMPLATE (filterStereo, Crossfade);

    void onePoleStereo (benchmark::State& state)
    {
        OnePole filter;
        filter.setSampleRate (sampleRate);
        filter.setCutoff (72.0f);
        runBlock (state, [&] (double& x) {
            double r = -x;
            filter.processStereo (x, r);
            benchmark::DoNotOptimize (r);
        });
    }
    BENCHMARK (onePoleStereo);

    void highpassStereo (benchmark::State& state)
    {
        OnePoleHighpass filter;
        filter.setSampleRate (sampleRate);
        filter.setCutoff (10.0f);
        runBlock (state, [&] (double& x) {
            double r = -x;
            filter.processStereo (x, r);
            benchmark::DoNotOptimize (r);
        });
    }
    BENCHMARK (highpassStereo);

    void smoothVolumeStereo (benchmark::State& state)
    {
        SmoothVolume volume;
        volume.setSampleRate (sampleRate);
        volume.setTarget (0.8f);
        volume.startRamp();
        runBlock (state, [&] (double& x) {
            double r = -x;
            volume.processStereo (x, r);
            benchmark::DoNotOptimize (r);
        });
    }
    BENCHMARK (smoothVolumeStereo);

    // One line per channel, as the models use them; modulation sweeps the read position.
    void delayLine (benchmark::State& state)
    {
        const int channels = (int) state.range (0);
        ModulatingDelayLine lines[2];
        for (auto& line : lines)
        {
            line.setSampleRate (sampleRate);
            line.setDelayTarget (2.0f);
            line.setDepthTarget (5.0f);
            line.update();
            line.settle();
        }

        float modulation = 0.0f;
        runBlock (state, [&] (double& x) {
            // The value climbs by 0.0001 a sample and drops to zero once it has passed 1, roughly
            // every 10000 samples or 20 passes. It carries on from one pass to the next.
            modulation = modulation > 1.0f ? 0.0f : modulation + 1e-4f;
            lines[0].processSample (x, modulation);
            if (channels == 2)
            {
                double r = -x;
                // The second line is swept against the first: when one gets 0.25, the other gets
                // 0.75.
                lines[1].processSample (r, 1.0f - modulation);
                benchmark::DoNotOptimize (r);
            }
        });
    }
    BENCHMARK (delayLine)->Arg (1)->Arg (2)->ArgName ("channels");

    // What a synced sweep's delay line pays once where the song starts or moves: turning its
    // whole memory (610 ms) round, here from a write index a third of the way in.
    void delayLineRestart (benchmark::State& state)
    {
        ModulatingDelayLine line;
        line.setSampleRate ((float) state.range (0));
        const int toAThird = line.getBufferLength() / 3;

        for (auto _ : state)
        {
            state.PauseTiming();
            // The restart leaves the write index at zero, so each iteration has to write its way
            // back to a third of the buffer, untimed, before the same rotation can be timed again.
            for (int i = 0; i < toAThird; ++i)
            {
                double x = 0.25;
                line.processSample (x, 0.5f);
            }
            state.ResumeTiming();

            line.restartAtIndexZero();
            benchmark::ClobberMemory();
        }
    }
    // 610 ms are about 29280 samples at 48000 and 117120 at 192000, so the second case turns four
    // times as much memory.
    BENCHMARK (delayLineRestart)->Arg (48000)->Arg (192000)->ArgName ("rate")->Unit (benchmark::kMicrosecond);

    void triangleLfo (benchmark::State& state)
    {
        const bool stereo = state.range (0) == 2;
        WavetableTriOscILP30 lfo;
        lfo.setSampleRate (sampleRate);
        lfo.setFrequency (0.35f);
        lfo.update();
        lfo.snapToTarget();
        runBlock (state, [&] (double& x) {
            float a, b = 0.0f;
            if (stereo)
                lfo.nextStereo (a, b);
            else
                lfo.nextMono (a);
            // Adding to the buffer is what keeps the LFO's results alive, as runBlock() makes the
            // buffer count as observed. In mono b is still zero here.
            x += a + b;
        });
    }
    BENCHMARK (triangleLfo)->Arg (1)->Arg (2)->ArgName ("outputs");

    void opampShape (benchmark::State& state)
    {
        const bool stereo = state.range (0) == 2;
        // Construction is timed separately in opampConstruction. Being static, this limiter is
        // built once, before the first timed loop, and shared by both channel counts and by the
        // library's repeated calls of this function.
        static OpampLimiter limiter;
        runBlock (state, [&] (double& x) {
            double l = x * 5.0, r = -x * 5.0;
            if (stereo)
            {
                const auto shaped = limiter.shape (StereoPair::of (l, r));
                l = shaped.left();
                r = shaped.right();
            }
            else
            {
                l = limiter.shape (l);
            }
            benchmark::DoNotOptimize (l);
            benchmark::DoNotOptimize (r);
        });
    }
    BENCHMARK (opampShape)->Arg (1)->Arg (2)->ArgName ("channels");

    void opampConstruction (benchmark::State& state)
    {
        for (auto _ : state)
        {
            // The limiter is created and destroyed in each iteration, so the time covers both.
            OpampLimiter limiter;
            benchmark::DoNotOptimize (limiter.getClipTable());
        }
    }
    BENCHMARK (opampConstruction)->Unit (benchmark::kMillisecond);

    void bbdStereo (benchmark::State& state)
    {
        BBDNonLinear bbd;
        runBlock (state, [&] (double& x) {
            double r = -x;
            bbd.processStereo (x, r);
            benchmark::DoNotOptimize (r);
        });
    }
    BENCHMARK (bbdStereo);
}

BENCHMARK_MAIN();
