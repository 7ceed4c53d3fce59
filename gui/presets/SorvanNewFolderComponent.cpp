/*
 * Lets the user name a folder and creates it in the directory the file browser is showing.
 * showPanel() empties the field and starts a timer that keeps OK in step with the text. Return and
 * Escape become clicks on OK and CANCEL, so keyboard and mouse share buttonClicked().
 * createFolder() closes the panel only on success; its early returns leave it open for another
 * try.
 */
#include "gui/presets/SorvanNewFolderComponent.h"

#include "gui/EditorLayout.h"
#include "gui/presets/PanelProtocol.h"

SorvanNewFolderComponent::SorvanNewFolderComponent (const juce::String& nameOfComponent, juce::FileBrowserComponent& browserToUse,
                                                    const juce::String& prompt)
    : juce::Component (nameOfComponent)
    , panelPicture (Picture::messagePanel)
    , browser (browserToUse)
{
    setSize (panelPicture.getWidth(), panelPicture.getHeight());

    titleText_ = std::make_unique<juce::Label> ("titleText_", prompt);
    titleText_->setJustificationType (juce::Justification::centred);
    titleText_->setColour (juce::Label::textColourId, juce::Colour (0xffd3d3d3));
    addAndMakeVisible (*titleText_);
    // The fractions are of the parent's size, so the panel must be sized and the label added to it
    // before this call.
    titleText_->setBoundsRelative (0.0f, 0.3f, 1.0f, 0.3f);

    textEditor_ = std::make_unique<juce::TextEditor> ("textEditor_");
    addAndMakeVisible (*textEditor_);
    textEditor_->setBounds (23, 229, 280, 24);
    textEditor_->addListener (this);

    okButton = std::make_unique<Sorvan2StateKickButton> ("OK");
    okButton->setFilmStrip (PanelProtocol::buttonPicture (1));
    okButton->setBounds (16, 307, 132, 51);
    cancelButton = std::make_unique<Sorvan2StateKickButton> ("CANCEL");
    cancelButton->setFilmStrip (PanelProtocol::buttonPicture (3));
    cancelButton->setBounds (179, 307, 132, 51);

    for (auto* button : { okButton.get(), cancelButton.get() })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    alertComponent_ = std::make_unique<SorvanAlertComponent> ("alertComponent_");
    addChildComponent (*alertComponent_);
    alertComponent_->setBounds (0, 0, EditorLayout::editorWidth, EditorLayout::editorHeight);
    alertComponent_->setParentModal (true);
}

SorvanNewFolderComponent::~SorvanNewFolderComponent()
{
    stopTimer();
    PanelProtocol::leaveModalState (*this);
}

void SorvanNewFolderComponent::setParentModal (bool isParentModal) { parentModal = isParentModal; }

void SorvanNewFolderComponent::showPanel()
{
    textEditor_->clear(); // the text and its undo history
    PanelProtocol::open (*this, parentModal);
    setVisible (true);
    textEditor_->grabKeyboardFocus();
    // Sets OK's state at once, as the first tick comes only 200 ms later and the field has just
    // been emptied.
    timerCallback();
    startTimer (timerIntervalMs);
}

void SorvanNewFolderComponent::closePanel()
{
    PanelProtocol::close (*this, parentModal);
    setVisible (false);
}

void SorvanNewFolderComponent::timerCallback()
{
    const bool hasName = textEditor_->getText().isNotEmpty();
    okButton->setAlpha (hasName ? 1.0f : 0.5f);
    okButton->setEnabled (hasName);
}

void SorvanNewFolderComponent::paint (juce::Graphics& g) { panelPicture.drawAt (g, 0, 0); }

void SorvanNewFolderComponent::textEditorReturnKeyPressed (juce::TextEditor&) { okButton->triggerClick(); }
void SorvanNewFolderComponent::textEditorEscapeKeyPressed (juce::TextEditor&) { cancelButton->triggerClick(); }

void SorvanNewFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == okButton.get())
        createFolder();
    else if (button == cancelButton.get())
        closePanel();
}

void SorvanNewFolderComponent::createFolder()
{
    const auto name = juce::File::createLegalFileName (textEditor_->getText());

    if (name.isEmpty())
        return;

    const auto folder = browser.getRoot().getChildFile (name);

    // True for a plain file of that name as well. The test has to come first because
    // createDirectory() reports success for a directory that is already there.
    if (folder.exists())
    {
        alertComponent_->setMessage ("The folder name already exist! Try different name.");
        alertComponent_->showPanel (1, SorvanAlertComponent::warningIcon);
        return;
    }

    if (! folder.createDirectory())
    {
        alertComponent_->setMessage ("Couldn't create the folder! Try different name.");
        alertComponent_->showPanel (1, SorvanAlertComponent::warningIcon);
        return;
    }

    browser.refresh();
    closePanel();
}
