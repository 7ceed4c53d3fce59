/*
 * Checks a vertical three-position lever: the frame it draws, the values it snaps to, and how
 * mouse travel maps to its value. Most tests share a fixture whose lever has a three-frame strip
 * and a drag range shorter than its height. The last test leaves out the picture, which also takes
 * away the snapping.
 */
#include "gui/SorvanVerticalSwitch2.h"
#include "tests/gui/FilmStripTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    constexpr int frameWidth = 48;
    constexpr int frameHeight = 80;

    // Each test gets its own lever, already given bounds, strip and drag range in that order.
    struct TypeSwitch : testing::Test
    {
        TypeSwitch()
        {
            lever.setBounds (0, 0, frameWidth, frameHeight);
            lever.setFilmStrip (numberedStrip (frameWidth, frameHeight, 3));
            lever.setDragRange (45.0);
        }

        SorvanVerticalSwitch2 lever { "typeKnob_" };
    };

    TEST_F (TypeSwitch, ShowsOneFrameForEachOfItsThreePositions)
    {
        for (const auto& [value, frame] : { std::pair { 0.0, 0 }, { 0.5, 1 }, { 1.0, 2 } })
        {
            lever.setValue (value, juce::dontSendNotification);
            EXPECT_EQ (lever.getFrameIndex(), frame);
            EXPECT_EQ (frameShown (render (lever)), frame) << "value " << value;
        }

        // A picture gives it three positions: values in between snap to the nearest.
        lever.setValue (0.3, juce::dontSendNotification);
        // 0.3 is 0.2 away from the middle and 0.3 away from 0, so the middle wins.
        EXPECT_EQ (lever.getValue(), 0.5);
        lever.setValue (0.8, juce::dontSendNotification);
        EXPECT_EQ (lever.getValue(), 1.0);
    }

    TEST_F (TypeSwitch, DrawsItsFrameUnscaledAtTheTopLeft)
    {
        // Unlike the knobs, the lever does not stretch its frame: in 96 by 160 bounds the picture
        // ends at pixel (47, 79) and the rest stays transparent.
        lever.setBounds (0, 0, frameWidth * 2, frameHeight * 2);
        lever.setValue (1.0, juce::dontSendNotification);

        const auto rendered = render (lever);
        EXPECT_EQ (frameShownAt (rendered, frameWidth - 1, frameHeight - 1), 2);
        EXPECT_EQ (frameShownAt (rendered, frameWidth + 1, frameHeight + 1), -1);
    }

    // The proportion is 1 - value * 45 / 80, so value 0.5 lies at 0.71875 and value 1 at 0.4375.
    // Both directions of the conversion are checked, because they must undo each other.
    TEST_F (TypeSwitch, ItsWholeRangeSpansTheDragRangeWithTheValueGrowingDownwards)
    {
        // The track is the 80-pixel height; 45 pixels of it cover 0..1.
        const double span = 45.0 / 80.0;
        for (const auto& [value, proportion] : { std::pair { 0.0, 1.0 }, { 0.5, 1.0 - 0.5 * span }, { 1.0, 1.0 - span } })
        {
            EXPECT_NEAR (lever.valueToProportionOfLength (value), proportion, 1e-12) << "value " << value;
            EXPECT_NEAR (lever.proportionOfLengthToValue (proportion), value, 1e-12) << "proportion " << proportion;
        }

        // A vertical slider's proportion falls as the mouse moves down; the lever's value rises.
        double previous = -1.0;
        // Eight steps of 0.0703125 lead from 1 down to 0.4375. Starting previous at -1 lets the
        // first value, 0, pass.
        for (double proportion = 1.0; proportion >= 1.0 - span; proportion -= span / 8.0)
        {
            const auto value = lever.proportionOfLengthToValue (proportion);
            EXPECT_GE (value, previous);
            previous = value;
        }
        EXPECT_EQ (lever.proportionOfLengthToValue (0.0), 1.0); // beyond the drag range it stays at the end
    }

    TEST (SorvanVerticalSwitch2, WithoutAPictureDrawsNothingAndStaysContinuous)
    {
        SorvanVerticalSwitch2 lever ("typeKnob_");
        lever.setBounds (0, 0, frameWidth, frameHeight);
        lever.setFilmStrip (juce::Image());
        // With a picture this value would snap to 0.5; without one it must stay 0.3.
        lever.setValue (0.3, juce::dontSendNotification);

        EXPECT_EQ (lever.getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_DOUBLE_EQ (lever.getValue(), 0.3);
        EXPECT_EQ (frameShown (render (lever)), -1);
    }
} // namespace
