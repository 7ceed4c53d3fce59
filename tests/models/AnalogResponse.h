#pragma once

#include <cmath>
#include <complex>
#include <cstddef>

// Gain in dB of an s-domain prototype (lowest power first) at a frequency: what the circuit
// itself does, before the bilinear transform bends the top of the band.
template <size_t N>
double analogDecibels (const double (&num)[N], const double (&den)[N], double hz)
{
    const std::complex<double> s (0.0, 2.0 * M_PI * hz);
    std::complex<double> n = 0.0, d = 0.0, power = 1.0;

    for (size_t i = 0; i < N; ++i)
    {
        n += num[i] * power;
        d += den[i] * power;
        power *= s;
    }

    return 20.0 * std::log10 (std::abs (n / d));
}
