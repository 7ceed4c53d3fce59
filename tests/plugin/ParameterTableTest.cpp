/*
 * Pins down the parameter table and the conversions around it: the text shown for a value, the
 * value read from a text, and the model chosen by the type value. Indices here are positions in
 * the table, so a reordering of its rows fails these tests. Text cases run as separate
 * parameterised tests, while the others check several values in one body. The two directions are
 * not exact inverses, since formatting rounds and several values share one type name.
 */
#include "plugin/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    struct TextCase
    {
        int index;
        float value;
        const char* text;
    };

    class ParameterTextTest : public testing::TestWithParam<TextCase>
    {};

    TEST_P (ParameterTextTest, MatchesTable)
    {
        const auto& c = GetParam();
        EXPECT_EQ (parameterValueText (c.index, c.value), juce::String (c.text)) << "index " << c.index << " value " << c.value;
    }

    // Continuous values show as ten times the value with two decimals: 0.0005 gives 0.005 and
    // rounds up to "0.01", 0.0004 rounds down to "0.00". Values are not held to the range here, so
    // 12.5 reads "125.00". A switch is off only at exactly 0, so -0.1 is "On". Indices -1 and 11
    // lie outside the table.
    INSTANTIATE_TEST_SUITE_P (
        Texts, ParameterTextTest,
        testing::Values (TextCase { 0, 1.0f, "On" }, TextCase { 0, 0.0f, "Off" }, TextCase { 0, 0.001f, "On" },
                         TextCase { 9, 0.0f, "Off" }, TextCase { 9, 0.5f, "On" }, TextCase { 10, -0.1f, "On" },
                         TextCase { 1, 0.0f, "Type 1" }, TextCase { 1, -1.0f, "Type 1" }, TextCase { 1, 1e-7f, "Type 2" },
                         TextCase { 1, 0.3f, "Type 2" }, TextCase { 1, 0.5f, "Type 2" }, TextCase { 1, 0.5001f, "Type 3" },
                         TextCase { 1, 1.0f, "Type 3" }, TextCase { 2, 0.2f, "2.00" }, TextCase { 2, 0.123f, "1.23" },
                         TextCase { 2, 1.0f, "10.00" }, TextCase { 4, 0.0f, "0.00" }, TextCase { 5, 0.0004f, "0.00" },
                         TextCase { 6, 0.0005f, "0.01" }, TextCase { 7, 0.999f, "9.99" }, TextCase { 8, 0.05f, "0.50" },
                         TextCase { 3, 1.0f / 6.0f, "1.67" }, TextCase { 8, -0.05f, "-0.50" }, TextCase { 8, 12.5f, "125.00" },
                         TextCase { 11, 0.5f, "" }, TextCase { -1, 0.5f, "" }));

    TEST (ParameterTable, IdentifiersAndDefaults)
    {
        const char* identifiers[] = { "onBypass", "flangerType", "rate",  "rateSync", "depth", "delay",
                                      "feedback", "mix",         "level", "stereo",   "sync" };
        const float defaults[] = { 1.0f, 0.0f, 0.2f, 0.16666667f, 0.2f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f };

        // Stops the test before the loop reads entries that a shorter table would not have.
        ASSERT_EQ (numHostParameters, 11);

        for (size_t i = 0; i < 11; ++i)
        {
            EXPECT_STREQ (parameterTable[i].identifier, identifiers[i]);
            EXPECT_FLOAT_EQ (parameterTable[i].defaultValue, defaults[i]);
        }
    }

    TEST (ParameterTable, ModelIndexIsCeilingOfTwiceTheValue)
    {
        // 0.01 doubles to 0.02 and rounds up to 1, so only values of 0 or just below select the
        // first model.
        EXPECT_EQ (modelIndexForType (0.0f), 0);
        EXPECT_EQ (modelIndexForType (0.01f), 1);
        EXPECT_EQ (modelIndexForType (0.5f), 1);
        EXPECT_EQ (modelIndexForType (0.51f), 2);
        EXPECT_EQ (modelIndexForType (1.0f), 2);
        EXPECT_EQ (modelIndexForType (1.2f), 3); // outside 0..2: selects no model
        EXPECT_EQ (modelIndexForType (-0.7f), -1);
        // Converting NaN or 1e30 to int is undefined in C++, so such values need an answer of
        // their own, -1.
        EXPECT_EQ (modelIndexForType (std::numeric_limits<float>::quiet_NaN()), -1);
        EXPECT_EQ (modelIndexForType (1e30f), -1);
    }

    TEST (ParameterTable, TextsParseBack)
    {
        EXPECT_FLOAT_EQ (parameterValueFromText (2, "2.00"), 0.2f);
        EXPECT_FLOAT_EQ (parameterValueFromText (6, "10.00"), 1.0f);
        // 55 would be 5.5 after the division by ten and is held at 1.
        EXPECT_FLOAT_EQ (parameterValueFromText (6, "55"), 1.0f);
        // Text without a number gives the parameter's default, 0.2 for index 4.
        EXPECT_FLOAT_EQ (parameterValueFromText (4, "rubbish"), 0.2f);
        EXPECT_FLOAT_EQ (parameterValueFromText (0, "Off"), 0.0f);
        EXPECT_FLOAT_EQ (parameterValueFromText (9, "On"), 1.0f);
        EXPECT_FLOAT_EQ (parameterValueFromText (1, "Type 1"), 0.0f);
        // Each type name parses to the top of its range: 0.3 shows as "Type 2" but comes back as
        // 0.5.
        EXPECT_FLOAT_EQ (parameterValueFromText (1, "Type 2"), 0.5f);
        EXPECT_FLOAT_EQ (parameterValueFromText (1, "Type 3"), 1.0f);
    }
}
