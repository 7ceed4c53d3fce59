// Linked into wendrel-render-census with GNU ld's --wrap for each correctly rounded function:
// every call the renderer's circuits make is also made to the C library's function, and at the
// end the census says, per function, how many calls there were and how many results differ
// (and by how many ulps at most). With WENDREL_CENSUS_C_LIBRARY=1 the circuits get the C
// library's results instead: the renderer as it was before its functions were correctly rounded.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
    const bool useCLibrary = [] {
        const char* value = std::getenv ("WENDREL_CENSUS_C_LIBRARY");
        return value != nullptr && std::strcmp (value, "1") == 0;
    }();

    std::int64_t orderedBits (double x)
    {
        std::int64_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits < 0 ? INT64_MIN - bits : bits;
    }

    struct Tally
    {
        const char* name;
        long long calls = 0, differ = 0, worstUlps = 0;

        template <typename Float>
        Float count (Float ours, Float library)
        {
            ++calls;
            if (std::memcmp (&ours, &library, sizeof ours) != 0 && ! (ours != ours && library != library))
            {
                ++differ;
                const long long ulps = std::llabs (orderedBits ((double) ours) - orderedBits ((double) library));
                const long long scaled = sizeof (Float) == 4 ? ulps >> 29 : ulps; // float ulps
                worstUlps = scaled > worstUlps ? scaled : worstUlps;
            }
            return useCLibrary ? library : ours;
        }

        ~Tally()
        {
            if (calls > 0)
                std::fprintf (stderr, "census: %s %lld calls, %lld differ from the C library's (at most %lld ulp)\n", name, calls,
                              differ, worstUlps);
        }
    };

    Tally exps { "exp" }, logs { "log" }, logfs { "logf" }, sinhs { "sinh" }, coshs { "cosh" }, tans { "tan" }, powfs { "powf" };
}

extern "C"
{
    double __real__ZN16correctlyRounded3expEd (double);
    double __real__ZN16correctlyRounded3logEd (double);
    float __real__ZN16correctlyRounded3logEf (float);
    double __real__ZN16correctlyRounded4sinhEd (double);
    double __real__ZN16correctlyRounded4coshEd (double);
    double __real__ZN16correctlyRounded3tanEd (double);
    float __real__ZN16correctlyRounded3powEff (float, float);

    double __wrap__ZN16correctlyRounded3expEd (double x)
    {
        return exps.count (__real__ZN16correctlyRounded3expEd (x), std::exp (x));
    }
    double __wrap__ZN16correctlyRounded3logEd (double x)
    {
        return logs.count (__real__ZN16correctlyRounded3logEd (x), std::log (x));
    }
    float __wrap__ZN16correctlyRounded3logEf (float x)
    {
        return logfs.count (__real__ZN16correctlyRounded3logEf (x), std::log (x));
    }
    double __wrap__ZN16correctlyRounded4sinhEd (double x)
    {
        return sinhs.count (__real__ZN16correctlyRounded4sinhEd (x), std::sinh (x));
    }
    double __wrap__ZN16correctlyRounded4coshEd (double x)
    {
        return coshs.count (__real__ZN16correctlyRounded4coshEd (x), std::cosh (x));
    }
    double __wrap__ZN16correctlyRounded3tanEd (double x)
    {
        return tans.count (__real__ZN16correctlyRounded3tanEd (x), std::tan (x));
    }
    float __wrap__ZN16correctlyRounded3powEff (float x, float y)
    {
        return powfs.count (__real__ZN16correctlyRounded3powEff (x, y), std::pow (x, y));
    }
}
