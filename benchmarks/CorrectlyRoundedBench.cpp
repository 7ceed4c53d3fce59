// Cost of each correctly rounded function next to the C library's, over the inputs the circuits
// give it. Run in Release: build-tests/benchmarks/wendrel_math_bench
#include "dsp/CorrectlyRounded.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
    template <typename Float>
    std::vector<Float> spread (double low, double high)
    {
        std::vector<Float> values (1024);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = (Float) (low + (high - low) * (double) ((i * 7919) % values.size()) / (double) values.size());
        return values;
    }

    template <typename Float>
    void run (benchmark::State& state, const std::vector<Float>* inputs, Float (*f) (Float))
    {
        for (auto _ : state)
            for (const Float x : *inputs)
                benchmark::DoNotOptimize (f (x));
        state.SetItemsProcessed (state.iterations() * (long) inputs->size());
    }

    // By name, for BENCHMARK_CAPTURE.
    void doubles (benchmark::State& state, const std::vector<double>* inputs, double (*f) (double)) { run (state, inputs, f); }
    void floats (benchmark::State& state, const std::vector<float>* inputs, float (*f) (float)) { run (state, inputs, f); }

    // The compressor above its knee: log of 4.15 .. 4.66, exp of -0.058 .. 0.
    const auto levels = spread<double> (4.153867856, 4.660716391);
    const auto gains = spread<double> (-0.0576, 0.0);
    // The clipper's Newton steps: sinh and cosh of -30 .. 30.
    const auto diode = spread<double> (-30.0, 30.0);
    // The one-poles: tan of 0 .. pi/2; the audio taper: 81^x for 0 .. 1; the LFO shaping: log of 1 .. 2.23.
    const auto cutoffs = spread<double> (0.0, 1.5707);
    const auto knob = spread<float> (0.0, 1.0);
    const auto shaping = spread<float> (1.0, 2.2313356);
}

// Each function, the C library's and then the project's, over its inputs.
BENCHMARK_CAPTURE (doubles, libraryLog, &levels, [] (double x) { return std::log (x); });
BENCHMARK_CAPTURE (doubles, ourLog, &levels, [] (double x) { return correctlyRounded::log (x); });
BENCHMARK_CAPTURE (doubles, libraryExp, &gains, [] (double x) { return std::exp (x); });
BENCHMARK_CAPTURE (doubles, ourExp, &gains, [] (double x) { return correctlyRounded::exp (x); });
BENCHMARK_CAPTURE (doubles, librarySinh, &diode, [] (double x) { return std::sinh (x); });
BENCHMARK_CAPTURE (doubles, ourSinh, &diode, [] (double x) { return correctlyRounded::sinh (x); });
BENCHMARK_CAPTURE (doubles, libraryCosh, &diode, [] (double x) { return std::cosh (x); });
BENCHMARK_CAPTURE (doubles, ourCosh, &diode, [] (double x) { return correctlyRounded::cosh (x); });
BENCHMARK_CAPTURE (doubles, libraryTan, &cutoffs, [] (double x) { return std::tan (x); });
BENCHMARK_CAPTURE (doubles, ourTan, &cutoffs, [] (double x) { return correctlyRounded::tan (x); });
BENCHMARK_CAPTURE (floats, libraryPowf, &knob, [] (float x) { return std::pow (81.0f, x); });
BENCHMARK_CAPTURE (floats, ourPowf, &knob, [] (float x) { return correctlyRounded::pow (81.0f, x); });
BENCHMARK_CAPTURE (floats, libraryLogf, &shaping, [] (float x) { return std::log (x); });
BENCHMARK_CAPTURE (floats, ourLogf, &shaping, [] (float x) { return correctlyRounded::log (x); });

BENCHMARK_MAIN();
