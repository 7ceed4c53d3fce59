#pragma once

#include "gui/SorvanButtons.h"
#include "gui/presets/SorvanAlertComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The new-folder panel of the save browser: a prompt, a name field, OK and CANCEL. OK makes
// the folder in the browser's current folder (the name made legal first) and refreshes the
// list; a name that is taken, or a folder that cannot be made, is reported in a message panel.
class SorvanNewFolderComponent : public juce::Component,
                                 public juce::Button::Listener,
                                 public juce::TextEditor::Listener,
                                 public juce::Timer
{
public:
    static constexpr int timerIntervalMs = 200;

    SorvanNewFolderComponent (const juce::String& nameOfComponent, juce::FileBrowserComponent& browserToUse,
                              const juce::String& prompt);
    ~SorvanNewFolderComponent() override;

    virtual void setParentModal (bool isParentModal);
    virtual void showPanel();
    virtual void closePanel();

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    // OK is enabled while the name field holds text.
    void timerCallback() override;

private:
    void createFolder();

    SharpPicture panelPicture;
    bool parentModal = false;
    std::unique_ptr<juce::Label> titleText_;
    std::unique_ptr<juce::TextEditor> textEditor_;
    std::unique_ptr<Sorvan2StateKickButton> okButton;
    std::unique_ptr<Sorvan2StateKickButton> cancelButton;
    std::unique_ptr<SorvanAlertComponent> alertComponent_;
    juce::FileBrowserComponent& browser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvanNewFolderComponent)
};
