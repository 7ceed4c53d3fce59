/*
 * Draws a message panel from pictures and shows it modally with one or two buttons. A caller sets
 * the text and the parent flag first, then calls showPanel, which opens the panel through
 * PanelProtocol, picks the icon and lays out the label and buttons. A click comes back through
 * buttonClicked to a virtual handler, and both handlers close the panel. The numbered button
 * pictures that the other panels ask for are chosen here too.
 */
#include "gui/presets/SorvanAlertComponent.h"

#include "gui/presets/PanelProtocol.h"

#include <cmath>

// Kind 1 has no case of its own: it reaches the OK picture through default, as does any number not
// listed.
SharpPicture PanelProtocol::buttonPicture (int buttonKind)
{
    switch (buttonKind)
    {
        case 3: return SharpPicture (Picture::cancelButton);
        case 5: return SharpPicture (Picture::saveButton);
        case 8: return SharpPicture (Picture::newFolderButton);
        default: return SharpPicture (Picture::okButton);
    }
}

namespace
{
    SharpPicture iconPictureOf (int iconKind)
    {
        switch (iconKind)
        {
            case SorvanAlertComponent::successIcon: return SharpPicture (Picture::successIcon);
            case SorvanAlertComponent::errorIcon: return SharpPicture (Picture::errorIcon);
            default: return SharpPicture (Picture::warningIcon);
        }
    }
}

SorvanAlertComponent::SorvanAlertComponent (const juce::String& nameOfComponent)
    : juce::Component (nameOfComponent)
    , panelPicture (Picture::messagePanel)
    , iconPicture (iconPictureOf (warningIcon))
{
    setSize (panelPicture.getWidth(), panelPicture.getHeight());

    titleText_ = std::make_unique<juce::Label> ("titleText_", juce::String());
    titleText_->setJustificationType (juce::Justification::centred);
    titleText_->setColour (juce::Label::textColourId, juce::Colour (0xffd3d3d3));
    addAndMakeVisible (*titleText_);

    firstButton = std::make_unique<Sorvan2StateKickButton> ("OK");
    firstButton->setFilmStrip (PanelProtocol::buttonPicture (firstButtonKind));
    secondButton = std::make_unique<Sorvan2StateKickButton> ("CANCEL");
    secondButton->setFilmStrip (PanelProtocol::buttonPicture (secondButtonKind));

    for (auto* button : { firstButton.get(), secondButton.get() })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }
}

// Covers a panel that is deleted while still open, when closePanel has not run.
SorvanAlertComponent::~SorvanAlertComponent() { PanelProtocol::leaveModalState (*this); }

void SorvanAlertComponent::setMessage (const juce::String& text) { titleText_->setText (text, juce::dontSendNotification); }
void SorvanAlertComponent::setParentModal (bool isParentModal) { parentModal = isParentModal; }

void SorvanAlertComponent::showPanel (int buttonMode, int newIconKind)
{
    // Tested before anything opens, so an unknown mode changes neither the modal state nor the
    // icon.
    if (buttonMode != 1 && buttonMode != 2)
        return;

    PanelProtocol::open (*this, parentModal);

    // A kind without its own picture is still stored: 2 shows the warning picture, while
    // getIconKind answers 2.
    if (newIconKind != iconKind)
    {
        iconKind = newIconKind;
        iconPicture = iconPictureOf (iconKind);
    }

    // x 0.1, y 0.3, width 0.8, height 0.4 of the panel, halves rounded up: (33, 136, 260, 182).
    const auto part = [] (double proportion, int length) { return (int) std::floor (proportion * length + 0.5); };
    titleText_->setBounds (part (0.1, getWidth()), part (0.3, getHeight()), part (0.8, getWidth()), part (0.4, getHeight()));

    if (buttonMode == 2)
    {
        firstButton->setBounds (16, 307, 132, 51);
        secondButton->setBounds (179, 307, 132, 51);
        // Needed after a one-button message, which hid this button.
        secondButton->setVisible (true);
    }
    else
    {
        // A lone button is centred: (325 - 132) / 2 = 96.5, placed at 97.
        firstButton->setBounds (97, 307, 132, 51);
        secondButton->setVisible (false);
    }

    setVisible (true);
}

void SorvanAlertComponent::closePanel()
{
    PanelProtocol::close (*this, parentModal);
    setVisible (false);
}

void SorvanAlertComponent::firstButtonClicked() { closePanel(); }
void SorvanAlertComponent::secondButtonClicked() { closePanel(); }

void SorvanAlertComponent::buttonClicked (juce::Button* button)
{
    if (button == firstButton.get())
        firstButtonClicked();
    else if (button == secondButton.get())
        secondButtonClicked();
}

void SorvanAlertComponent::paint (juce::Graphics& g)
{
    panelPicture.drawAt (g, 0, 0);
    // Centred: half the panel (an exact half to the even neighbour) less half the icon.
    const int left = (int) std::nearbyint (getWidth() / 2.0) - iconPicture.getWidth() / 2;
    // At width 325 the half, 162.5, goes to 162; an icon 100 wide would then start at 162 - 50 =
    // 112.
    iconPicture.drawAt (g, left, 12);
}
