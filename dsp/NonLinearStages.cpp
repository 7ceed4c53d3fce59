#include "dsp/NonLinearStages.h"

#include "dsp/CorrectlyRounded.h"

#include <algorithm>
#include <array>
#include <cmath>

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
                const double f2 = (vd - vo) / rDiode + 2.0 * saturation * correctlyRounded::sinh (vd / thermal);
                const double j22 = 1.0 / rDiode + 2.0 * saturation * correctlyRounded::cosh (vd / thermal) / thermal;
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

// The clipper curve is the same for every instance: solved once, when the first is made.
static const float* sharedClipTable()
{
    static const auto table = [] {
        std::array<float, OpampLimiter::tableSize> values {};
        solveClipperCurve (values.data(), OpampLimiter::tableSize);
        return values;
    }();
    return table.data();
}

OpampLimiter::OpampLimiter()
    : clipTable (sharedClipTable())
{}

void OpampLimiter::processMono (double& sample) { sample = limit (sample); }

void OpampLimiter::processStereo (double& left, double& right)
{
    left = limit (left);
    right = limit (right);
}
