/*
 * Turns a button's state into a frame number and draws that frame over the button's whole bounds.
 * Painting passes JUCE's hover and pressed flags on to frameFor as needed, and the toggling
 * classes combine them with the toggle state there, so no frame number is stored. The strip
 * setters fix the frame count at 2 or 4 and ask for a repaint.
 */
#include "gui/SorvanButtons.h"

Sorvan2StateButton::Sorvan2StateButton (const juce::String& name)
    : juce::Button (name)
{
    setClickingTogglesState (true);
}

void Sorvan2StateButton::setFilmStrip (const SharpPicture& picture)
{
    filmStrip.set (picture, 2);
    repaint();
}

int Sorvan2StateButton::frameFor (bool isButtonDown) const noexcept
{
    // With toggling switched off, the frame follows the press instead of the toggle state.
    const bool on = getClickingTogglesState() ? getToggleState() : isButtonDown;
    return on ? 1 : 0;
}

void Sorvan2StateButton::paintButton (juce::Graphics& g, bool, bool isButtonDown)
{
    filmStrip.draw (g, frameFor (isButtonDown), getLocalBounds());
}

Sorvan2StateKickButton::Sorvan2StateKickButton (const juce::String& name)
    : juce::Button (name)
{}

void Sorvan2StateKickButton::setFilmStrip (const SharpPicture& picture)
{
    filmStrip.set (picture, 2);
    repaint();
}

void Sorvan2StateKickButton::paintButton (juce::Graphics& g, bool, bool isButtonDown)
{
    filmStrip.draw (g, frameFor (isButtonDown), getLocalBounds());
}

Sorvan4StateButton::Sorvan4StateButton (const juce::String& name)
    : juce::Button (name)
{
    setClickingTogglesState (true);
}

void Sorvan4StateButton::setFilmStrip (const SharpPicture& picture)
{
    filmStrip.set (picture, 4);
    repaint();
}

int Sorvan4StateButton::getFrameHeight() const noexcept { return filmStrip.getFrameHeight(); }

int Sorvan4StateButton::getFrameWidth() const noexcept { return filmStrip.getFrameWidth(); }

int Sorvan4StateButton::frameFor (bool isMouseOverButton, bool isButtonDown) const noexcept
{
    if (getClickingTogglesState())
    {
        // The on frames run the other way round from the off ones: hovering moves an off button
        // from 0 to 1, but an on button from 3 to 2.
        if (getToggleState())
            return isMouseOverButton ? 2 : 3;
        return isMouseOverButton ? 1 : 0;
    }
    // Without toggling, a press takes precedence over hovering, and frame 3 is not used.
    return isButtonDown ? 2 : (isMouseOverButton ? 1 : 0);
}

void Sorvan4StateButton::paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    drawFrame (g, frameFor (isMouseOverButton, isButtonDown));
}

void Sorvan4StateButton::drawFrame (juce::Graphics& g, int frame)
{
    if (filmStrip.isEmpty())
        return;

    // The image is drawn with the context's current opacity, so this has to come before the draw.
    g.setOpacity (isEnabled() ? 1.0f : 0.4f);
    filmStrip.draw (g, frame, getLocalBounds());
}

// Hides the base class's two-argument frameFor rather than overriding it, so paintButton is
// overridden as well to reach this one.
int Sorvan4StateButton3PDT::frameFor (bool isButtonDown) const noexcept
{
    if (! getClickingTogglesState())
        return 0;
    if (getToggleState())
        return isButtonDown ? 3 : 2;
    return isButtonDown ? 1 : 0;
}

void Sorvan4StateButton3PDT::paintButton (juce::Graphics& g, bool, bool isButtonDown) { drawFrame (g, frameFor (isButtonDown)); }
