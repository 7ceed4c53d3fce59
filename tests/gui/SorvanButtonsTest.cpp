/*
 * Checks which frame of its film strip each button class draws for a given toggle state, mouse
 * state and click behaviour. Tables of states run through one helper, which puts a button in each
 * state, paints it off screen and reads the frame number back from the colour of the middle pixel.
 * The remaining tests use single buttons to cover the defaults set at construction, fading when
 * disabled, scaling into larger bounds, and buttons that have no picture but still take clicks.
 */
#include "gui/SorvanButtons.h"
#include "tests/gui/FilmStripTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
    // With 20 by 10 frames the middle pixel that frameShown() reads is (10, 5), well away from the
    // borders between frames.
    constexpr int frameWidth = 20;
    constexpr int frameHeight = 10;

    enum class Mouse
    {
        away,
        over,
        down
    };

    // One table row: the three inputs that are set on the button, then the frame it must draw.
    struct StateCase
    {
        // Written to the button for every row, so it overrides whatever the class chose in its
        // constructor.
        bool togglesOnClick;
        bool on;
        Mouse mouse;
        int frame;
    };

    juce::Button::ButtonState stateOf (Mouse mouse)
    {
        return mouse == Mouse::down ? juce::Button::buttonDown
            : mouse == Mouse::over  ? juce::Button::buttonOver
                                    : juce::Button::buttonNormal;
    }

    // Puts a button in each state of a table and checks the frame it draws.
    template <typename ButtonType, size_t N>
    void expectFrames (int frames, const std::array<StateCase, N>& cases)
    {
        // One button serves the whole table, so each row has to set all three properties or it
        // would inherit them from the row before.
        ButtonType button ("button");
        button.setBounds (0, 0, frameWidth, frameHeight);
        // No frame count is passed along, so frames must be the number the class expects: for two
        // frames the strip is 20 by 20 pixels.
        button.setFilmStrip (numberedStrip (frameWidth, frameHeight, frames));
        for (const auto& c : cases)
        {
            button.setClickingTogglesState (c.togglesOnClick);
            button.setToggleState (c.on, juce::dontSendNotification);
            // Sets the drawn state directly, without mouse events, so no click happens and the
            // toggle state set above stays as it is.
            button.setState (stateOf (c.mouse));
            EXPECT_EQ (frameShown (render (button)), c.frame)
                << "toggles " << c.togglesOnClick << ", on " << c.on << ", mouse " << (int) c.mouse;
        }
    }

    // While the button toggles, the toggle state alone picks the frame and the mouse has no say.
    // When it does not toggle, the roles swap: pressed gives frame 1, and a toggle state of on is
    // ignored, as in the last row.
    TEST (SorvanButtons, TwoStateButtonShowsItsToggleState)
    {
        expectFrames<Sorvan2StateButton> (2,
                                          std::array<StateCase, 7> { {
                                              { true, false, Mouse::away, 0 },
                                              { true, false, Mouse::over, 0 },
                                              { true, false, Mouse::down, 0 },
                                              { true, true, Mouse::away, 1 },
                                              { true, true, Mouse::down, 1 },
                                              // Not toggling: the frame follows the mouse button instead.
                                              { false, false, Mouse::down, 1 },
                                              { false, true, Mouse::away, 0 },
                                          } });

        // A fresh button is needed here, because the table has overwritten the constructor's
        // setting on its own button.
        Sorvan2StateButton lever ("abButton_");
        EXPECT_TRUE (lever.getClickingTogglesState());
    }

    // Hovering is listed beside pressing to show that the mouse being over the button is not
    // enough to leave frame 0.
    TEST (SorvanButtons, KickButtonShowsItsPressedFrameOnlyWhileHeld)
    {
        expectFrames<Sorvan2StateKickButton> (2,
                                              std::array<StateCase, 3> { {
                                                  { false, false, Mouse::away, 0 },
                                                  { false, false, Mouse::over, 0 },
                                                  { false, false, Mouse::down, 1 },
                                              } });

        Sorvan2StateKickButton kick ("fileButton_");
        EXPECT_FALSE (kick.getClickingTogglesState());
    }

    // The frames run off, off with hover, on with hover, on, so switching on while hovering goes
    // from 1 to 2. Without toggling the mouse alone decides: away 0, over 1, down 2.
    TEST (SorvanButtons, FourStateButtonShowsToggleAndHover)
    {
        // buttonDown counts as the mouse over the button as well.
        expectFrames<Sorvan4StateButton> (4,
                                          std::array<StateCase, 9> { {
                                              { true, false, Mouse::away, 0 },
                                              { true, false, Mouse::over, 1 },
                                              { true, false, Mouse::down, 1 },
                                              { true, true, Mouse::over, 2 },
                                              { true, true, Mouse::down, 2 },
                                              { true, true, Mouse::away, 3 },
                                              { false, false, Mouse::away, 0 },
                                              { false, true, Mouse::over, 1 },
                                              { false, false, Mouse::down, 2 },
                                          } });
    }

    // While toggling, the frame is twice the toggle state plus one if pressed: on and down gives 2
    // + 1 = 3. Hovering changes nothing, and in the rows that do not toggle the frame stays 0.
    TEST (SorvanButtons, FootSwitchShowsToggleAndPress)
    {
        expectFrames<Sorvan4StateButton3PDT> (4,
                                              std::array<StateCase, 8> { {
                                                  { true, false, Mouse::away, 0 },
                                                  { true, false, Mouse::over, 0 },
                                                  { true, false, Mouse::down, 1 },
                                                  { true, true, Mouse::away, 2 },
                                                  { true, true, Mouse::over, 2 },
                                                  { true, true, Mouse::down, 3 },
                                                  { false, true, Mouse::down, 0 },
                                                  { false, false, Mouse::over, 0 },
                                              } });
    }

    TEST (SorvanButtons, FourStateButtonsDrawAtFortyPercentWhenDisabled)
    {
        Sorvan4StateButton3PDT footSwitch ("bypassButton_");
        footSwitch.setBounds (0, 0, frameWidth, frameHeight);
        // Frames that stay apart after fading: grey, red, green, blue.
        juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * 4, true);
        {
            // The inner block ends the graphics context, so drawing is finished before the strip
            // is handed to the button.
            juce::Graphics g (strip);
            // The third colour is written out because juce::Colours::green has a green value of
            // just 128, which would miss the limit of 240 below.
            const juce::Colour colours[] { juce::Colours::grey, juce::Colours::red, juce::Colour (0xff00ff00),
                                           juce::Colours::blue };
            for (int k = 0; k < 4; ++k)
            {
                g.setColour (colours[k]);
                g.fillRect (0, k * frameHeight, frameWidth, frameHeight);
            }
        }
        footSwitch.setFilmStrip (strip);
        // On and not pressed selects frame 2, the green one.
        footSwitch.setToggleState (true, juce::dontSendNotification);
        EXPECT_EQ (footSwitch.getFrameWidth(), frameWidth);
        EXPECT_EQ (footSwitch.getFrameHeight(), frameHeight);

        EXPECT_EQ (render (footSwitch).getPixelAt (5, 5).getAlpha(), 255);
        footSwitch.setEnabled (false);
        const auto faded = render (footSwitch).getPixelAt (5, 5);
        // 0.4 * 255 is 102, with room for rounding. getPixelAt() returns the colour without alpha
        // multiplied in, so green stays near 255 although the pixel has faded.
        EXPECT_NEAR (faded.getAlpha(), 0.4 * 255, 1.5);
        EXPECT_GT (faded.getGreen(), 240); // still the "on" frame
        EXPECT_LT (faded.getRed(), 10);
        EXPECT_LT (faded.getBlue(), 10);
    }

    TEST (SorvanButtons, FramesAreScaledIntoTheBounds)
    {
        Sorvan2StateKickButton copy ("abCopyButton_");
        // Bounds of 40 by 20 hold a 20 by 10 frame at twice its size.
        copy.setBounds (0, 0, frameWidth * 2, frameHeight * 2);
        copy.setFilmStrip (numberedStrip (frameWidth, frameHeight, 2));
        copy.setState (juce::Button::buttonDown);

        const auto rendered = render (copy);
        // Away from the edges, where resampling blends in the neighbouring frame's rows.
        EXPECT_EQ (frameShownAt (rendered, 2, 2), 1);
        // This is pixel (37, 17), three in from the far corner, so the frame must fill the whole
        // bounds and not just the top left quarter.
        EXPECT_EQ (frameShownAt (rendered, frameWidth * 2 - 3, frameHeight * 2 - 3), 1);
    }

    TEST (SorvanButtons, WithoutAPictureNothingIsDrawnButClicksLand)
    {
        juce::Component editor;
        editor.setBounds (0, 0, 100, 100);
        // getComponentAt() finds nothing in an invisible component, and a new component starts out
        // invisible.
        editor.setVisible (true);
        Sorvan2StateKickButton hotSpot ("type2ShortcutButton_");
        editor.addAndMakeVisible (hotSpot);
        // The hot spot covers x 40 to 57 and y 50 to 59, so the point (45, 55) used below lies
        // inside it.
        hotSpot.setBounds (40, 50, 18, 10);

        // Pressed is the state in which a kick button with a picture would change its frame.
        hotSpot.setState (juce::Button::buttonDown);
        const auto rendered = render (hotSpot);
        for (int y = 0; y < rendered.getHeight(); ++y)
            for (int x = 0; x < rendered.getWidth(); ++x)
                ASSERT_EQ (rendered.getPixelAt (x, y).getAlpha(), 0);

        // The editor hands a click at that point to the invisible button.
        EXPECT_EQ (editor.getComponentAt (45, 55), &hotSpot);

        // Every two-state class takes clicks the same way.
        Sorvan2StateButton lever ("abButton_");
        // Here an invalid image is set explicitly, where the hot spot above never received a strip
        // at all.
        lever.setFilmStrip (juce::Image());
        lever.setBounds (0, 0, 10, 10);
        EXPECT_TRUE (lever.hitTest (5, 5));
    }
} // namespace
