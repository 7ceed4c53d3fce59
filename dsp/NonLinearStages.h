#pragma once

#include "dsp/ModuleBase.h"

#include <memory>

// The cubic through (0, y0), (1, y1), (2, y2), (3, y3), evaluated at t.
double lagrange4 (double t, double y0, double y1, double y2, double y3) noexcept;

// An op-amp output stage. processMono/processStereo are a soft-knee limiter that holds the
// magnitude at 4.4; shapeMono/shapeStereo follow it with a diode-clipper curve, solved once
// per instance by Newton-Raphson and read from a table with cubic interpolation.
class OpampLimiter : public ModuleBase
{
public:
    static constexpr int tableSize = 8193;

    OpampLimiter();

    void processStereo (double& left, double& right) override;
    void processMono (double& sample) override;

    void shapeMono (double& sample) noexcept;
    void shapeStereo (double& left, double& right) noexcept;
    void tableShape (double& sample) const noexcept;

    const float* getClipTable() const noexcept { return clipTable.get(); }

private:
    double limit (double x) noexcept;

    // Working values of the last sample, kept for inspection only.
    double input = 0.0, gain = 1.0, magnitude = 0.0, levelDb = 0.0, kneeTerm = 0.0;
    std::unique_ptr<float[]> clipTable;
};

// The distortion of a bucket-brigade delay chip: a cubic held flat beyond its turning points.
// Asymmetric: it compresses positive excursions sooner, adding even harmonics.
class BBDNonLinear : public ModuleBase
{
public:
    BBDNonLinear() = default;

    void processStereo (double& left, double& right) override;
    void processMono (double& sample) override;

    static double curve (double x) noexcept;
};
