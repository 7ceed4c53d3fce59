#pragma once

#include "models/DeluxeElectricMistressFlanger.h"
#include "models/ElectricMistressFlanger.h"
#include "models/Flanger117.h"

#include <cmath>
#include <random>
#include <vector>

// Brings a model to its running state the way the processor does: rate, block size, reset,
// every parameter, start. Values not given are the model's defaults.
template <typename Model>
void prepareModel (Model& model, float sampleRate, std::vector<std::pair<int, float>> settings = {}, float tempo = 120.0f)
{
    model.setSampleRate (sampleRate);
    model.setMaxBlockSize (16384);
    model.reset();
    model.setParameter (0, 1.0f);
    model.setTempo (tempo);

    for (int i = 1; i < 10; ++i)
        model.setParameter (i, model.getParameterDefault (i));

    for (const auto& [index, value] : settings)
        model.setParameter (index, value);

    model.start();
}

inline std::vector<float> testNoise (int n, unsigned seed = 7, float amplitude = 0.5f)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> d (-amplitude, amplitude);
    std::vector<float> v ((size_t) n);
    for (auto& x : v)
        x = d (random);
    return v;
}

inline std::vector<float> sine (int n, double hz, double sampleRate, float amplitude = 0.5f)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = amplitude * (float) std::sin (2.0 * M_PI * hz * i / sampleRate);
    return v;
}

// Index of a parameter in each model's own numbering.
template <typename Model>
constexpr int delayParameter()
{
    return Model::delayIndex;
}
template <typename Model>
constexpr int feedbackParameter()
{
    return Model::feedbackIndex;
}
