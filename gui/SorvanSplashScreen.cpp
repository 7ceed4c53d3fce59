/*
 * Sizes a component to its picture, lays the version label over it and runs it as a modal overlay.
 * showPanel and closePanel change the modal state and the visibility together, and a mouse press
 * goes straight to closePanel.
 */
#include "gui/SorvanSplashScreen.h"

#include "gui/EditorLayout.h"

SorvanSplashScreen::SorvanSplashScreen (const juce::String& nameOfComponent)
    : juce::Component (nameOfComponent)
    , picture (Picture::about)
{
    setSize (picture.getWidth(), picture.getHeight());

    versionLabel_ = std::make_unique<juce::Label> ("versionLabel_", juce::String());
    const auto& bounds = EditorLayout::aboutVersionLabel;
    versionLabel_->setBounds (bounds.x, bounds.y, bounds.width, bounds.height);
    versionLabel_->setJustificationType (juce::Justification::centredLeft);
    versionLabel_->setColour (juce::Label::textColourId, juce::Colour (0xffd3d3d3));
    versionLabel_->setInterceptsMouseClicks (false, false); // a click on the text closes the screen too
    addAndMakeVisible (*versionLabel_);

    setVisible (false);
}

SorvanSplashScreen::~SorvanSplashScreen()
{
    // A screen destroyed while still open leaves the modal state first, with result 0 where
    // closePanel gives 1.
    if (isCurrentlyModal())
        exitModalState (0);
}

void SorvanSplashScreen::showPanel()
{
    if (! isCurrentlyModal())
        enterModalState (true);

    setVisible (true);
}

void SorvanSplashScreen::closePanel()
{
    exitModalState (1);
    setVisible (false);
}

void SorvanSplashScreen::paint (juce::Graphics& g)
{
    picture.draw (g, getLocalBounds(), { picture.getWidth(), picture.getHeight() });
}

void SorvanSplashScreen::mouseDown (const juce::MouseEvent&) { closePanel(); }
