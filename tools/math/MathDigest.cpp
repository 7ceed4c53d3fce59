// wendrel-math-digest: one line per correctly rounded function, a 64-bit FNV-1a digest of its
// results' bits over a fixed set of inputs (the circuits' ranges and the whole domain, evenly
// spaced and pseudo-random). Builds for other processors and systems must print the same lines.
#include "dsp/CorrectlyRounded.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
    struct Digest
    {
        std::uint64_t value = 14695981039346656037ull;

        template <typename Float>
        void add (Float x)
        {
            unsigned char bytes[sizeof x];
            std::memcpy (bytes, &x, sizeof x);
            for (const auto byte : bytes)
                value = (value ^ byte) * 1099511628211ull;
        }
    };

    // The same numbers on every system: a xorshift generator and IEEE arithmetic only.
    struct Inputs
    {
        std::uint64_t state = 0x2090209020902090ull;

        double unit() // in [0, 1)
        {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return (double) (state >> 11) * 0x1p-53;
        }
    };

    constexpr int perRange = 1 << 17;

    template <typename Function>
    void sweep (Digest& digest, Inputs& inputs, double low, double high, Function&& f)
    {
        for (int i = 0; i < perRange; ++i)
            digest.add (f (low + (high - low) * ((double) i / perRange)));
        for (int i = 0; i < perRange; ++i)
            digest.add (f (low + (high - low) * inputs.unit()));
    }

    template <typename Function>
    void print (const char* name, Function&& digestOf)
    {
        Digest digest;
        Inputs inputs;
        digestOf (digest, inputs);
        std::printf ("%s %016llx\n", name, (unsigned long long) digest.value);
    }
}

int main()
{
    namespace cr = correctlyRounded;
    print ("exp", [] (Digest& d, Inputs& in) {
        sweep (d, in, -1.0, 0.0, [] (double x) { return cr::exp (x); });
        sweep (d, in, -745.2, 709.8, [] (double x) { return cr::exp (x); });
    });
    print ("log", [] (Digest& d, Inputs& in) {
        sweep (d, in, 4.1, 4.7, [] (double x) { return cr::log (x); });
        // Over the positive normal doubles: 2^e (1 + f), built exactly.
        sweep (d, in, 0.0, 2046.0, [] (double t) {
            const double e = std::floor (t), f = t - e;
            return cr::log (std::ldexp (1.0 + f, (int) e - 1022));
        });
    });
    print ("logf", [] (Digest& d, Inputs& in) { sweep (d, in, 1.0, 2.2313356, [] (double x) { return cr::log ((float) x); }); });
    print ("sinh", [] (Digest& d, Inputs& in) {
        sweep (d, in, -40.0, 40.0, [] (double x) { return cr::sinh (x); });
        sweep (d, in, -710.4, 710.4, [] (double x) { return cr::sinh (x); });
    });
    print ("cosh", [] (Digest& d, Inputs& in) {
        sweep (d, in, -40.0, 40.0, [] (double x) { return cr::cosh (x); });
        sweep (d, in, -710.4, 710.4, [] (double x) { return cr::cosh (x); });
    });
    print ("tan", [] (Digest& d, Inputs& in) {
        sweep (d, in, 0.0, 1.5707963267948966, [] (double x) { return cr::tan (x); });
        sweep (d, in, -1048575.0, 1048575.0, [] (double x) { return cr::tan (x); });
    });
    print ("powf", [] (Digest& d, Inputs& in) {
        sweep (d, in, 0.0, 1.0, [] (double y) { return cr::pow (81.0f, (float) y); });
        sweep (d, in, -80.0, 80.0, [&in] (double l) { return cr::pow ((float) cr::exp (l), (float) (6.0 * in.unit() - 3.0)); });
    });
    return 0;
}
