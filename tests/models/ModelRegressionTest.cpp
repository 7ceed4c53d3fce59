// Guards the three circuits against accidental change: a fixed stereo input rendered at a few
// settings, compared with output stored when the circuits were verified. To regenerate after
// an intended change of sound, run with WENDREL_REGENERATE=1 and review the diff.
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{
    constexpr int numSamples = 2048;
    constexpr int stride = 16;

    struct Setting
    {
        const char* name;
        std::vector<std::pair<int, float>> values; // by Deluxe / Electric Mistress index; 4 and 5 swapped for 117
        float tempo;
    };

    const std::vector<Setting> settings {
        { "defaults", {}, 120.0f },
        { "deep", { { 1, 0.6f }, { 3, 1.0f }, { 4, 0.3f }, { 5, 1.0f }, { 6, 0.7f }, { 8, 1.0f } }, 120.0f },
        { "synced", { { 2, 0.6f }, { 9, 1.0f }, { 5, 0.2f }, { 6, 1.0f }, { 7, 0.8f }, { 8, 0.0f } }, 140.0f },
    };

    // A rising sweep plus noise within 0.2, the same on every run because the seeds are fixed (21
    // left, 22 right). The phase grows with t squared, so the left pitch climbs from 200 Hz to
    // about 479 Hz over the 2048 samples; the right runs at twice that, which keeps the channels
    // distinct.
    std::vector<float> input (int channel)
    {
        std::vector<float> v (numSamples);
        auto noise = testNoise (numSamples, (unsigned) (channel + 21), 0.2f);
        for (int i = 0; i < numSamples; ++i)
        {
            const double t = i / 44100.0;
            v[(size_t) i] = (float) (0.4 * std::sin (2.0 * M_PI * (200.0 + 3000.0 * t) * t * (channel + 1))) + noise[(size_t) i];
        }
        return v;
    }

    template <typename Model>
    std::vector<float> render (const Setting& setting)
    {
        Model model;
        auto values = setting.values;
        // Both tests must sit in one expression: a 4 turned into 5 must not be turned back. For
        // "deep", { 4, 0.3 } and { 5, 1.0 } become { 5, 0.3 } and { 4, 1.0 }, so the delay still
        // gets 0.3.
        if constexpr (Model::delayIndex == 5)
            for (auto& [index, value] : values)
                index = index == 4 ? 5 : (index == 5 ? 4 : index);

        prepareModel (model, 44100.0f, values, setting.tempo);
        auto l = input (0), r = input (1);
        model.processStereo (l.data(), r.data(), numSamples);

        // Left and right alternate, 256 values in all. Value i in a failure message is therefore
        // sample (i / 2) * 16 of channel i % 2: value 37 is sample 288 on the right.
        std::vector<float> picked;
        for (int i = 0; i < numSamples; i += stride)
        {
            picked.push_back (l[(size_t) i]);
            picked.push_back (r[(size_t) i]);
        }
        return picked;
    }

    std::map<std::string, std::vector<float>> renderAll()
    {
        std::map<std::string, std::vector<float>> all;
        for (const auto& s : settings)
        {
            // The reader splits a key at whitespace, so the model and setting names must each be a
            // single word.
            all[std::string ("DeluxeElectricMistressFlanger ") + s.name] = render<DeluxeElectricMistressFlanger> (s);
            all[std::string ("Flanger117 ") + s.name] = render<Flanger117> (s);
            all[std::string ("ElectricMistressFlanger ") + s.name] = render<ElectricMistressFlanger> (s);
        }
        return all;
    }

    TEST (ModelRegression, OutputMatchesTheStoredRendering)
    {
        const std::string path = WENDREL_MODEL_REGRESSION_FILE;
        const auto rendered = renderAll();

        // Only the variable's presence counts; even an empty value or "0" rewrites the file.
        if (std::getenv ("WENDREL_REGENERATE") != nullptr)
        {
            std::ofstream out (path);
            // Nine significant digits are enough to restore any float exactly.
            out.precision (9);
            for (const auto& [key, values] : rendered)
            {
                out << key;
                for (float v : values)
                    out << ' ' << v;
                out << '\n';
            }
            // Leaves the test here, so a rendering is not compared with itself and reported as a
            // pass.
            GTEST_SKIP() << "regenerated " << path;
        }

        std::ifstream in (path);
        ASSERT_TRUE (in.good()) << path;
        std::map<std::string, std::vector<float>> stored;
        std::string line;

        while (std::getline (in, line))
        {
            std::istringstream fields (line);
            std::string model, setting;
            fields >> model >> setting;
            auto& values = stored[model + " " + setting];
            // Extraction fails at the end of the line, which ends the list of values.
            for (float v; fields >> v;)
                values.push_back (v);
        }

        ASSERT_EQ (stored.size(), rendered.size());

        for (const auto& [key, values] : rendered)
        {
            // A key absent from the file yields an empty vector here, which the size check below
            // then reports by name.
            const auto& expected = stored[key];
            ASSERT_EQ (expected.size(), values.size()) << key;
            for (size_t i = 0; i < values.size(); ++i)
                ASSERT_NEAR (values[i], expected[i], 2e-6f) << key << " value " << i;
        }
    }
}
