#pragma once

#include "gui/FilmStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Buttons drawn from film strips, each frame scaled into the button's bounds. Without a picture
// they draw nothing and still take clicks, which makes them invisible hot spots.

// A toggle with two frames: 0 off, 1 on.
class Sorvan2StateButton : public juce::Button
{
public:
    explicit Sorvan2StateButton (const juce::String& name);

    void setFilmStrip (const SharpPicture& picture);
    void paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    // The frame drawn in the given state.
    int frameFor (bool isButtonDown) const noexcept;

private:
    FilmStrip::Strip filmStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Sorvan2StateButton)
};

// A momentary button with two frames: 0 released, 1 while held down.
class Sorvan2StateKickButton : public juce::Button
{
public:
    explicit Sorvan2StateKickButton (const juce::String& name);

    void setFilmStrip (const SharpPicture& picture);
    void paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    static constexpr int frameFor (bool isButtonDown) noexcept { return isButtonDown ? 1 : 0; }

private:
    FilmStrip::Strip filmStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Sorvan2StateKickButton)
};

// A toggle with four frames: 0 off, 1 off under the mouse, 2 on under the mouse, 3 on.
// A disabled button draws at 40 % opacity.
class Sorvan4StateButton : public juce::Button
{
public:
    explicit Sorvan4StateButton (const juce::String& name);

    void setFilmStrip (const SharpPicture& picture);
    void paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    virtual int getFrameHeight() const noexcept;
    virtual int getFrameWidth() const noexcept;

    // The frame drawn in the given state.
    int frameFor (bool isMouseOverButton, bool isButtonDown) const noexcept;

protected:
    // Draws a frame of the strip into the bounds, faded when the button is disabled.
    void drawFrame (juce::Graphics& g, int frame);

private:
    FilmStrip::Strip filmStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Sorvan4StateButton)
};

// A latching foot switch: 0 off, 1 off and pressed, 2 on, 3 on and pressed.
class Sorvan4StateButton3PDT : public Sorvan4StateButton
{
public:
    using Sorvan4StateButton::Sorvan4StateButton;

    void paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    // The frame drawn in the given state; the mouse hovering over it changes nothing.
    int frameFor (bool isButtonDown) const noexcept;
};
