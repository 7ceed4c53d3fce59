#include "dsp/NonLinearStages.h"

#include <algorithm>
#include <cmath>

double lagrange4 (double t, double y0, double y1, double y2, double y3) noexcept
{
    return -(t - 1.0) * (t - 2.0) * (t - 3.0) * y0 * 0.1666666666666667 + t * (t - 2.0) * (t - 3.0) * y1 * 0.5
        - t * (t - 1.0) * (t - 3.0) * y2 * 0.5 + t * (t - 1.0) * (t - 2.0) * y3 * 0.1666666666666667;
}

namespace
{
    // Output voltage of the clipper for inputs -4.5 .. 4.5 V: the input feeds 100 k to the
    // output node, 27 k joins it to a pair of anti-parallel diodes to ground.
    void solveClipperCurve (float* table, int size)
    {
        constexpr double rIn = 100000.0, rDiode = 27000.0, saturation = 1e-12, thermal = 0.025;
        constexpr double j11 = 1.0 / rDiode + 1.0 / rIn;
        constexpr double j12 = -1.0 / rDiode;
        constexpr double j21 = -1.0 / rDiode;

        double vo = -2.0, vd = -0.6, vin = -4.5;
        std::fill (table, table + size, 0.0f);

        for (int i = 0; i < size; ++i)
        {
            double change;

            do
            {
                const double f1 = (vo - vin) / rIn + (vo - vd) / rDiode;
                const double f2 = (vd - vo) / rDiode + 2.0 * saturation * std::sinh (vd / thermal);
                const double j22 = 1.0 / rDiode + 2.0 * saturation * std::cosh (vd / thermal) / thermal;
                const double determinant = j11 * j22 - j12 * j21;
                const double dvo = (j22 * f1 - j12 * f2) / determinant;
                const double dvd = (-j21 * f1 + j11 * f2) / determinant;
                vo -= dvo;
                vd -= dvd;
                change = std::max (std::fabs (dvo), std::fabs (dvd));
            } while (change > 1e-8);

            table[i] = (float) vo;
            vin += 9.0 / 8192.0;
        }
    }
}

OpampLimiter::OpampLimiter()
    : clipTable (std::make_unique<float[]> (tableSize))
{
    solveClipperCurve (clipTable.get(), tableSize);
}

double OpampLimiter::limit (double x) noexcept
{
    gain = 1.0;
    input = x;
    magnitude = std::fabs (x);

    if (magnitude > 4.153867856) // 12.36905353 dB
    {
        if (magnitude >= 4.660716391) // 13.36905353 dB: hard limit
        {
            gain = 4.4 / magnitude;
        }
        else // the 1 dB knee: gain in dB is -(L - 12.36905353)^2 / 2
        {
            levelDb = std::log (magnitude) * 8.685889638065037;
            kneeTerm = (levelDb - 12.36905353) * 0.5;
            gain = std::exp ((12.36905353 - levelDb) * kneeTerm * 0.11512925464970228);
        }
    }

    return (double) (float) (input * gain);
}

void OpampLimiter::processMono (double& sample) { sample = limit (sample); }

void OpampLimiter::processStereo (double& left, double& right)
{
    left = limit (left);
    right = limit (right);
}

void OpampLimiter::tableShape (double& sample) const noexcept
{
    double pos = (sample + 4.5) * 910.22;

    // The four table entries around pos must exist (1 <= i <= 8190). The limiter in front
    // keeps |x| <= 4.4; anything else (a non-finite sample included) is held at the ends.
    if (! (pos >= 1.0))
        pos = 1.0;
    else if (pos >= 8191.0)
        pos = 8190.999999;

    const int i = (int) pos; // floor: pos >= 1 here
    sample = lagrange4 (pos - (double) i + 1.0, (double) clipTable[(std::size_t) i - 1], (double) clipTable[(std::size_t) i],
                        (double) clipTable[(std::size_t) i + 1], (double) clipTable[(std::size_t) i + 2]);
}

void OpampLimiter::shapeMono (double& sample) noexcept
{
    sample = limit (sample);
    tableShape (sample);
}

void OpampLimiter::shapeStereo (double& left, double& right) noexcept
{
    left = limit (left);
    right = limit (right);
    tableShape (left);
    tableShape (right);
}

//==============================================================================
double BBDNonLinear::curve (double x) noexcept
{
    if (x >= 1.811737835407257)
        return 1.0710587333780515;

    if (x <= -3.311737847328186)
        return -2.664808733338052;

    return (x - x * 0.125 * x - x * 0.0555555555555556 * x * x + 0.125) - 0.125;
}

void BBDNonLinear::processMono (double& sample) { sample = curve (sample); }

void BBDNonLinear::processStereo (double& left, double& right)
{
    left = curve (left);
    right = curve (right);
}
