#pragma once

#include "gui/SorvanButtons.h"
#include "gui/presets/SorvanNewFolderComponent.h"
#include "gui/presets/SorvanOverwriteComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SorvanPresetMenu;
class WendrelQT2090AudioProcessor;

// A full-window panel around the toolkit's file browser, with a title and SAVE (or another
// action), CANCEL and, in save mode, NEW FOLDER buttons. Modal while shown (the panel protocol
// of the message panels).
class SorvanFileBrowser : public juce::Component,
                          public juce::Button::Listener,
                          public juce::TextEditor::Listener,
                          public juce::FileBrowserListener,
                          public juce::Timer
{
public:
    static constexpr int saveMode = 5;
    static constexpr int timerIntervalMs = 200;

    SorvanFileBrowser (const juce::String& nameOfComponent, const juce::File& initialFolder, const juce::String& wildcard,
                       int mode, int titleKind, int actionButtonKind);
    ~SorvanFileBrowser() override;

    virtual void showPanel();
    virtual void closePanel();
    virtual void buildInterface (int browserFlags);
    virtual void actionButtonClicked() {}
    virtual void cancelButtonClicked();
    virtual void showNewFolderPanel();
    virtual void setParentModal (bool isParentModal);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void timerCallback() override {}

    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}

    juce::FileBrowserComponent& getBrowser() noexcept { return *browser; }
    juce::Button& getActionButton() noexcept { return *actionButton; }
    juce::Button& getNewFolderButton() noexcept { return *newFolderButton; }
    SorvanNewFolderComponent& getNewFolderPanel() noexcept { return *newFolderComponent_; }

protected:
    juce::String wildcard;
    juce::File initialFolder;
    int mode;
    int titleKind;
    int actionButtonKind;
    int cancelButtonKind = 3;
    int newFolderButtonKind = 8;
    bool parentModal = false;
    SharpPicture panelPicture;
    SharpPicture titlePicture;
    std::unique_ptr<Sorvan2StateKickButton> actionButton;
    std::unique_ptr<Sorvan2StateKickButton> cancelButton;
    std::unique_ptr<Sorvan2StateKickButton> newFolderButton;
    std::unique_ptr<juce::FileBrowserComponent> browser;
    std::unique_ptr<juce::WildcardFileFilter> filter;
    std::unique_ptr<SorvanNewFolderComponent> newFolderComponent_;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvanFileBrowser)
};

// The save-as panel for presets: SAVE writes the current slot as the preset named in the
// browser (".wqtp" added when missing) through the preset selector, after a confirmation when
// the file exists. Saving is confined to the preset folder and its sub-folders: a selection
// whose resolved location lies elsewhere, or a typed name with a path in it, leaves SAVE
// disabled and is refused by the save itself.
class SorvanPresetBrowser : public SorvanFileBrowser
{
public:
    SorvanPresetBrowser (const juce::String& nameOfComponent, const juce::File& presetFolder, const juce::String& wildcard,
                         WendrelQT2090AudioProcessor* processorToUse, SorvanPresetMenu* presetMenuToUse);
    ~SorvanPresetBrowser() override;

    // Shows the panel in the folder it was left in, or in the preset folder when that folder lies
    // outside it (on a fresh installation the preset folder only exists once the menu made it).
    void showPanel() override;
    void actionButtonClicked() override;
    // Keeps SAVE and NEW FOLDER enabled only for selections inside the preset folder.
    void timerCallback() override;

    // The file a save would write, or an invalid File when the selection may not be saved.
    juce::File fileToSave() const;
    // Saves the selection (asking first when the file exists); answers whether it wrote a file.
    bool saveSelection();

    SorvanOverwriteComponent2& getOverwritePanel() noexcept { return *overwriteComponent_; }

private:
    // The text typed into the browser's file name field.
    juce::String typedName() const;
    bool folderIsInsidePresets (const juce::File& folder) const;

    SorvanPresetMenu* presetMenu;
    WendrelQT2090AudioProcessor* processor;
    std::unique_ptr<SorvanOverwriteComponent2> overwriteComponent_;
};
