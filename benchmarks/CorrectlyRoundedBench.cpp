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

    template <typename Float, typename Function>
    void run (benchmark::State& state, const std::vector<Float>& inputs, Function&& f)
    {
        for (auto _ : state)
            for (const Float x : inputs)
                benchmark::DoNotOptimize (f (x));
        state.SetItemsProcessed (state.iterations() * (long) inputs.size());
    }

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

static void libraryLog (benchmark::State& s)
{
    run (s, levels, [] (double x) { return std::log (x); });
}
static void ourLog (benchmark::State& s)
{
    run (s, levels, [] (double x) { return correctlyRounded::log (x); });
}
static void libraryExp (benchmark::State& s)
{
    run (s, gains, [] (double x) { return std::exp (x); });
}
static void ourExp (benchmark::State& s)
{
    run (s, gains, [] (double x) { return correctlyRounded::exp (x); });
}
static void librarySinh (benchmark::State& s)
{
    run (s, diode, [] (double x) { return std::sinh (x); });
}
static void ourSinh (benchmark::State& s)
{
    run (s, diode, [] (double x) { return correctlyRounded::sinh (x); });
}
static void libraryCosh (benchmark::State& s)
{
    run (s, diode, [] (double x) { return std::cosh (x); });
}
static void ourCosh (benchmark::State& s)
{
    run (s, diode, [] (double x) { return correctlyRounded::cosh (x); });
}
static void libraryTan (benchmark::State& s)
{
    run (s, cutoffs, [] (double x) { return std::tan (x); });
}
static void ourTan (benchmark::State& s)
{
    run (s, cutoffs, [] (double x) { return correctlyRounded::tan (x); });
}
static void libraryPowf (benchmark::State& s)
{
    run (s, knob, [] (float x) { return std::pow (81.0f, x); });
}
static void ourPowf (benchmark::State& s)
{
    run (s, knob, [] (float x) { return correctlyRounded::pow (81.0f, x); });
}
static void libraryLogf (benchmark::State& s)
{
    run (s, shaping, [] (float x) { return std::log (x); });
}
static void ourLogf (benchmark::State& s)
{
    run (s, shaping, [] (float x) { return correctlyRounded::log (x); });
}

BENCHMARK (libraryLog);
BENCHMARK (ourLog);
BENCHMARK (libraryExp);
BENCHMARK (ourExp);
BENCHMARK (librarySinh);
BENCHMARK (ourSinh);
BENCHMARK (libraryCosh);
BENCHMARK (ourCosh);
BENCHMARK (libraryTan);
BENCHMARK (ourTan);
BENCHMARK (libraryPowf);
BENCHMARK (ourPowf);
BENCHMARK (libraryLogf);
BENCHMARK (ourLogf);

BENCHMARK_MAIN();
