#pragma once

#include <cmath>
#include <complex>
#include <cstddef>

// Response of a discretised filter at one frequency, from its z-domain coefficients:
// H(z) = (b0 + b1 z^-1 + ... + bN z^-N) / (1 + a1 z^-1 + ... + aN z^-N), with a[0] ignored
// (taken as 1, the normalised form the filters run on).
struct FrequencyResponse
{
    std::complex<double> value;

    double magnitude() const { return std::abs (value); }
    double decibels() const { return 20.0 * std::log10 (magnitude()); }
    double phaseRadians() const { return std::arg (value); }
};

template <typename Coefficients>
FrequencyResponse responseAt (const Coefficients& c, double frequency, double sampleRate)
{
    const auto z1 = std::polar (1.0, -2.0 * M_PI * frequency / sampleRate); // z^-1 on the unit circle
    std::complex<double> numerator = 0.0, denominator = 1.0, zk = 1.0;

    for (std::size_t k = 0; k < c.b.size(); ++k)
    {
        numerator += c.b[k] * zk;

        if (k > 0)
            denominator += c.a[k] * zk;

        zk *= z1;
    }

    return { numerator / denominator };
}

// Response of two filters in series.
inline FrequencyResponse operator* (const FrequencyResponse& first, const FrequencyResponse& second)
{
    return { first.value * second.value };
}
