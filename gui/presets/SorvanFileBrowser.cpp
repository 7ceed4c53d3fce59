/*
 * Shows a modal file-browser panel and, in its preset variant, writes the current preset under a
 * typed name. The base panel builds the widgets, forwards their clicks and runs a timer while it
 * is open; the preset panel decides which names and folders are acceptable. fileToSave() is the
 * single gate: the timer enables the action button by it, and saveSelection() asks it again on the
 * click. A new name is saved at once and closes the panel, while an existing file goes to the
 * overwrite panel first. Opening must come before closing, as the pair passes the modal state
 * between this panel and a modal parent.
 */
#include "gui/presets/SorvanFileBrowser.h"

#include "gui/EditorLayout.h"
#include "gui/presets/PanelProtocol.h"
#include "gui/presets/SorvanPresetMenu.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

// A blank pattern, such as "  ", becomes "*". The mode and button kinds must be set in the
// initialiser list because buildInterface() reads them.
SorvanFileBrowser::SorvanFileBrowser (const juce::String& nameOfComponent, const juce::File& folder, const juce::String& pattern,
                                      int browserMode, int title, int actionKind)
    : juce::Component (nameOfComponent)
    , wildcard (pattern.trim().isEmpty() ? juce::String ("*") : pattern)
    , initialFolder (folder)
    , mode (browserMode)
    , titleKind (title)
    , actionButtonKind (actionKind)
{
    // Save mode: save, select files, warn about overwriting (134).
    buildInterface (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                    | juce::FileBrowserComponent::warnAboutOverwriting);
}

SorvanFileBrowser::~SorvanFileBrowser()
{
    // The timer stops first, so no tick can reach a button that is already gone.
    stopTimer();
    PanelProtocol::leaveModalState (*this);
    // Goes before the browser, which it was constructed with.
    newFolderComponent_.reset();
    actionButton.reset();
    cancelButton.reset();
    newFolderButton.reset();
    browser.reset(); // before the filter it scans with
    filter.reset();
}

void SorvanFileBrowser::buildInterface (int browserFlags)
{
    const bool selectsFiles = (browserFlags & juce::FileBrowserComponent::canSelectFiles) != 0;
    const bool selectsFolders = (browserFlags & juce::FileBrowserComponent::canSelectDirectories) != 0;
    filter = std::make_unique<juce::WildcardFileFilter> (selectsFiles ? wildcard : juce::String(), selectsFolders ? "*" : "",
                                                         juce::String());

    panelPicture = SharpPicture (Picture::browserPanel);
    setSize (panelPicture.getWidth(), panelPicture.getHeight());
    // Title kinds other than 1 get an empty picture.
    titlePicture = titleKind == 1 ? SharpPicture (Picture::saveAsTitle) : SharpPicture();

    browser = std::make_unique<juce::FileBrowserComponent> (browserFlags, initialFolder, filter.get(), nullptr);
    addAndMakeVisible (*browser);
    browser->setBounds (12, 59, 300, 275);
    browser->addListener (this);
    browser->setColour (juce::Label::textColourId, juce::Colour (0xffd3d3d3));

    actionButton = std::make_unique<Sorvan2StateKickButton> ("OK");
    actionButton->setFilmStrip (PanelProtocol::buttonPicture (actionButtonKind));
    actionButton->setBounds (179, 336, 132, 51);
    cancelButton = std::make_unique<Sorvan2StateKickButton> ("CANCEL");
    cancelButton->setFilmStrip (PanelProtocol::buttonPicture (cancelButtonKind));
    cancelButton->setBounds (179, 386, 132, 51);

    for (auto* button : { actionButton.get(), cancelButton.get() })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    if (mode == saveMode)
    {
        newFolderButton = std::make_unique<Sorvan2StateKickButton> ("New Folder");
        newFolderButton->setFilmStrip (PanelProtocol::buttonPicture (newFolderButtonKind));
        newFolderButton->setBounds (16, 336, 132, 51);
        addAndMakeVisible (*newFolderButton);
        newFolderButton->addListener (this);

        newFolderComponent_ = std::make_unique<SorvanNewFolderComponent> ("newFolderComponent_", *browser,
                                                                          "Please enter the name of the new folder:");
        addChildComponent (*newFolderComponent_);
        // Opening the new-folder panel therefore takes the modal state from this one, and closing
        // it gives the state back.
        newFolderComponent_->setParentModal (true);
    }
}

void SorvanFileBrowser::setParentModal (bool isParentModal) { parentModal = isParentModal; }

void SorvanFileBrowser::showPanel()
{
    PanelProtocol::open (*this, parentModal);
    browser->refresh();
    // Clears the name left from the last showing, so each save starts with an empty field.
    browser->setFileName ({});

    if (mode == saveMode)
        newFolderComponent_->setBounds (0, 0, EditorLayout::editorWidth, EditorLayout::editorHeight);

    setVisible (true);
    // Runs one tick by hand, so the buttons have their right state before the first interval has
    // passed.
    timerCallback();
    startTimer (timerIntervalMs);
}

void SorvanFileBrowser::closePanel()
{
    PanelProtocol::close (*this, parentModal);
    setVisible (false);
    stopTimer();
}

void SorvanFileBrowser::cancelButtonClicked() { closePanel(); }

void SorvanFileBrowser::showNewFolderPanel()
{
    // The new-folder panel exists in save mode only, and it needs a real folder to create in.
    if (newFolderComponent_ != nullptr && browser->getRoot().isDirectory())
        newFolderComponent_->showPanel();
}

void SorvanFileBrowser::paint (juce::Graphics& g)
{
    panelPicture.drawAt (g, 0, 0);
    titlePicture.drawAt (g, 0, 0);
}

void SorvanFileBrowser::buttonClicked (juce::Button* button)
{
    if (button == actionButton.get())
        actionButtonClicked();
    else if (button == cancelButton.get())
        cancelButtonClicked();
    else if (button == newFolderButton.get())
        showNewFolderPanel();
}

// Takes the same path as a click on the button, so a double-click does nothing while the button is
// disabled.
void SorvanFileBrowser::fileDoubleClicked (const juce::File&) { actionButton->triggerClick(); }

//==============================================================================
SorvanPresetBrowser::SorvanPresetBrowser (const juce::String& nameOfComponent, const juce::File& presetFolder,
                                          const juce::String& pattern, WendrelQT2090AudioProcessor* processorToUse,
                                          SorvanPresetMenu* presetMenuToUse)
    : SorvanFileBrowser (nameOfComponent, presetFolder, pattern, saveMode, 1, 5)
    , presetMenu (presetMenuToUse)
    , processor (processorToUse)
{
    overwriteComponent_ = std::make_unique<SorvanOverwriteComponent2> ("overwriteComponent_", processor, presetMenu);
    addChildComponent (*overwriteComponent_);
    overwriteComponent_->setParentModal (true);
}

SorvanPresetBrowser::~SorvanPresetBrowser()
{
    presetMenu = nullptr;
    processor = nullptr;
    overwriteComponent_.reset();
}

void SorvanPresetBrowser::showPanel()
{
    const auto presetFolder = PresetPaths::presetFolder();

    // Returns to the preset folder only when the browser has wandered outside it; a subfolder
    // chosen earlier stays open.
    if (presetFolder.isDirectory() && ! folderIsInsidePresets (browser->getRoot()))
        browser->setRoot (presetFolder);

    SorvanFileBrowser::showPanel();
}

// Reads the text live from the browser's own name field, found as its first text editor child.
// Without one the name is empty, which fileToSave() refuses.
juce::String SorvanPresetBrowser::typedName() const
{
    for (auto* child : browser->getChildren())
        if (auto* field = dynamic_cast<juce::TextEditor*> (child))
            return field->getText();

    return {};
}

bool SorvanPresetBrowser::folderIsInsidePresets (const juce::File& folder) const
{
    return PresetLibrary::isInsideFolder (PresetPaths::presetFolder(), folder);
}

// Turns the typed name into the target file, or an empty File when saving is not allowed. " Lead "
// gives "Lead" plus the extension in the shown folder, a name already ending in the extension is
// kept as it is, and "a/b" is refused.
juce::File SorvanPresetBrowser::fileToSave() const
{
    const auto name = typedName().trim();

    // A name, not a path: no separator, no "." or "..", nothing absolute.
    if (name.isEmpty() || name.containsAnyOf ("/\\") || name == "." || name == ".." || juce::File::isAbsolutePath (name))
        return {};

    const auto file =
        browser->getRoot().getChildFile (name.endsWith (PresetPaths::extension) ? name : name + PresetPaths::extension);

    // Checked on the finished path, so a browser standing outside the presets, or a folder bearing
    // that name, is refused too.
    if (! folderIsInsidePresets (file) || file.isDirectory())
        return {};

    return file;
}

void SorvanPresetBrowser::timerCallback()
{
    // The new-folder button used below exists in save mode only.
    if (mode != saveMode)
        return;

    const bool folderInside = folderIsInsidePresets (browser->getRoot());
    // Folder creation needs just the right place; saving needs an acceptable name as well.
    const bool canSave = folderInside && browser->currentFileIsValid() && fileToSave() != juce::File();

    actionButton->setAlpha (canSave ? 1.0f : 0.5f);
    actionButton->setEnabled (canSave);
    newFolderButton->setAlpha (folderInside ? 1.0f : 0.5f);
    newFolderButton->setEnabled (folderInside);
}

void SorvanPresetBrowser::actionButtonClicked()
{
    if (mode != saveMode)
        return;

    saveSelection();

    if (processor != nullptr)
        processor->updateHostDisplay();
}

// Returns true only when the preset was written during this call; false also covers a pending
// overwrite question.
bool SorvanPresetBrowser::saveSelection()
{
    if (presetMenu == nullptr || processor == nullptr)
        return false;

    // Evaluated afresh, since the name may have changed after the last timer tick.
    const auto file = fileToSave();

    if (file == juce::File())
        return false;

    if (file.existsAsFile())
    {
        overwriteComponent_->setBounds (0, 0, EditorLayout::editorWidth, EditorLayout::editorHeight);
        // This panel stays open beneath the question, and the overwrite panel carries on from here
        // with the file.
        overwriteComponent_->confirmOverwrite (file);
        return false;
    }

    const bool saved = presetMenu->savePreset (*processor, file.getFullPathName());
    // Read after the save, so the processor gets the path the menu holds by then.
    processor->setCurrentPresetPath (presetMenu->getCurrentPreset());
    browser->refresh();
    closePanel();
    return saved;
}
