/*
 * Checks how the rotary knobs turn a value into a frame, a snapped position and a text. Frame
 * tests give a knob a numbered strip, set its value without notifying listeners, and compare both
 * the index it reports and the frame found in its rendered image. Text tests need no picture and
 * ask the knob directly. The plain knob is continuous from 0 to 1, while the sync knob moves in 19
 * fixed steps.
 */
#include "gui/SorvanKnob.h"
#include "tests/gui/FilmStripTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
    constexpr int frameWidth = 12;
    constexpr int frameHeight = 10;

    struct FrameCase
    {
        double value;
        int frame;
    };

    // With 101 frames the index is the value times 100, rounded up: 0.501 gives 50.1 and so frame
    // 51, while 0.001 already leaves frame 0. Exact hundredths such as 0.25 must not be pushed up
    // by one.
    TEST (SorvanKnob, ShowsTheFrameOfItsValueRoundingUpwards)
    {
        SorvanKnob knob ("depthKnob_");
        knob.setBounds (0, 0, frameWidth, frameHeight);
        knob.setFilmStrip (numberedStrip (frameWidth, frameHeight, 101), 101);

        const std::array<FrameCase, 8> cases { {
            { 0.0, 0 },
            { 0.001, 1 },
            { 0.01, 1 },
            { 0.5, 50 },
            { 0.501, 51 },
            { 0.999, 100 },
            { 1.0, 100 },
            { 0.25, 25 },
        } };
        for (const auto& c : cases)
        {
            knob.setValue (c.value, juce::dontSendNotification);
            // The index and the picture are checked separately, since a right index could still be
            // drawn from the wrong rows of the strip.
            EXPECT_EQ (knob.getFrameIndex(), c.frame) << "value " << c.value;
            EXPECT_EQ (frameShown (render (knob)), c.frame) << "value " << c.value;
        }
    }

    TEST (SorvanKnob, ScalesTheFrameIntoItsBounds)
    {
        SorvanKnob knob ("mixKnob_");
        knob.setFilmStrip (numberedStrip (frameWidth, frameHeight, 101), 101);
        knob.setBounds (0, 0, frameWidth * 3, frameHeight * 3);
        // 0.3 * 100 gives frame 30.
        knob.setValue (0.3, juce::dontSendNotification);

        // Away from the edges, where resampling blends in the neighbouring frames' rows.
        const auto rendered = render (knob);
        // In the 36 by 30 bounds these points lie near two opposite corners and in the middle.
        for (const auto& [x, y] : { std::pair { 2, 2 }, { 33, 27 }, { 18, 15 } })
            EXPECT_EQ (frameShownAt (rendered, x, y), 30) << x << ", " << y;
    }

    TEST (SorvanKnob, WithoutAPictureDrawsNothing)
    {
        SorvanKnob knob ("levelKnob_");
        knob.setBounds (0, 0, frameWidth, frameHeight);
        // The count of 101 is passed with an invalid image; the knob must then report 0 frames
        // rather than keep that number.
        knob.setFilmStrip (juce::Image(), 101);
        knob.setValue (0.7, juce::dontSendNotification);

        EXPECT_EQ (knob.getNumFrames(), 0);
        EXPECT_EQ (frameShown (render (knob)), -1);
    }

    TEST (SorvanKnob, IsAContinuousZeroToOneRotaryWithoutTextBox)
    {
        SorvanKnob knob ("feedbackKnob_");
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (knob.getMinimum(), 0.0);
        EXPECT_EQ (knob.getMaximum(), 1.0);
        // An interval of 0 means that the slider does not snap, which is why 0.123456 comes back
        // unchanged below.
        EXPECT_EQ (knob.getInterval(), 0.0);
        knob.setValue (0.123456, juce::dontSendNotification);
        EXPECT_DOUBLE_EQ (knob.getValue(), 0.123456);
    }

    // The positions are multiples of the interval, and each must give its own frame and its own
    // text, in the order of the table.
    TEST (SorvanModDelaySyncKnob, NineteenPositionsShowFramesAndNoteDivisionsInOrder)
    {
        const std::array<const char*, 19> texts { "8/1",  "4/1",   "2/1",   "1/1",  "1/2D", "1/2",  "1/2T",
                                                  "1/4D", "1/4",   "1/4T",  "1/8D", "1/8",  "1/8T", "1/16D",
                                                  "1/16", "1/16T", "1/32D", "1/32", "1/32T" };
        SorvanModDelaySyncKnob knob ("rateSyncKnob_");
        knob.setBounds (0, 0, frameWidth, frameHeight);
        knob.setFilmStrip (numberedStrip (frameWidth, frameHeight, 19), 19);

        EXPECT_EQ (knob.getInterval(), 0.05524861812591553);
        for (int k = 0; k < 19; ++k)
        {
            knob.setValue (k * knob.getInterval(), juce::dontSendNotification);
            EXPECT_EQ (knob.getFrameIndex(), k);
            EXPECT_EQ (frameShown (render (knob)), k);
            EXPECT_EQ (knob.getTextFromValue (knob.getValue()), texts[(size_t) k]) << "position " << k;
        }

        // The end of the travel is the last position, not 1.
        knob.setValue (1.0, juce::dontSendNotification);
        // 18 * 0.0552486 is 0.99448. A nineteenth step would pass 1, so setting 1.0 snaps back to
        // position 18.
        EXPECT_NEAR (knob.getValue(), 0.99448, 1e-5);
        EXPECT_EQ (knob.getFrameIndex(), 18);
    }

    struct TextCase
    {
        double value;
        const char* text;
    };

    TEST (SorvanKnobTexts, DelayAndRateKnobsNameTheirUnits)
    {
        // The text is the value times 10 with two decimals: 0.123 reads as 1.23 ms.
        SorvanDelay10MSKnob delay ("delayKnob_");
        for (const auto& c :
             std::array<TextCase, 4> { { { 0.0, "0.00 ms" }, { 0.5, "5.00 ms" }, { 0.123, "1.23 ms" }, { 1.0, "10.00 ms" } } })
            EXPECT_EQ (delay.getTextFromValue (c.value), c.text);

        // The scale is not linear: half the travel reads 2.00 Hz, a tenth of the top value. The
        // low end reads 0.01 Hz rather than zero, and 0.001 is still too small to change the text.
        SorvanModDelayFreq20HzMaxLog10Knob rate ("rateKnob_");
        const std::array<TextCase, 6> rates { {
            { 0.0, "0.01 Hz" },
            { 0.001, "0.01 Hz" },
            { 0.02, "0.02 Hz" },
            { 0.2, "0.35 Hz" },
            { 0.5, "2.00 Hz" },
            { 1.0, "20.00 Hz" },
        } };
        for (const auto& c : rates)
            EXPECT_EQ (rate.getTextFromValue (c.value), c.text) << "value " << c.value;

        // The plain knob keeps the slider's own text.
        SorvanKnob plain ("mixKnob_");
        EXPECT_EQ (plain.getTextFromValue (0.25), juce::Slider().getTextFromValue (0.25));
    }
} // namespace
