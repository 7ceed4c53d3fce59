/*
 * Turns the files below a folder into a tree of pop-up menus and keeps track of the current one.
 * rebuildMenu() reads the disk and refills the menus, itemPaths and itemNames together; picks and
 * steps work on that last build, where item id sits at index id - 1. currentPath survives a
 * rebuild and selectedId is found again from it, since ids can shift when files come or go.
 */
#include "gui/presets/SorvanOptionMenuTree.h"

#include "gui/EditorMenu.h"

#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"

SorvanOptionMenuTree::SorvanOptionMenuTree (const juce::String& nameOfComponent)
    : juce::Label (nameOfComponent, {})
    , rootFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory))
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colours::white);
    setEditable (false, false, false);
}

SorvanOptionMenuTree::~SorvanOptionMenuTree() = default;

// The three setters here only store their value; menus and ids stay as they are until the next
// rebuildMenu().
void SorvanOptionMenuTree::setPresetFolder (const juce::File& folder) { rootFolder = folder; }
void SorvanOptionMenuTree::setShowSubfolders (bool shouldShowSubfolders) { showSubfolders = shouldShowSubfolders; }
void SorvanOptionMenuTree::setWildcard (const juce::String& pattern) { wildcard = pattern; }
juce::String SorvanOptionMenuTree::getCurrentPreset() const { return currentPath; }
int SorvanOptionMenuTree::getSelectedId() const { return selectedId; }
int SorvanOptionMenuTree::getNextItemId() const { return nextItemId; }
juce::String SorvanOptionMenuTree::getItemPath (int index) const { return itemPaths[index]; }
juce::String SorvanOptionMenuTree::getItemName (int index) const { return itemNames[index]; }

juce::File SorvanOptionMenuTree::currentFile() const { return PresetLibrary::resolve (rootFolder, currentPath); }

juce::String SorvanOptionMenuTree::relativePathOf (int id) const
{
    return PresetLibrary::pathFor (rootFolder, juce::File (itemPaths[id - 1]));
}

bool SorvanOptionMenuTree::rebuildMenu()
{
    // Builds one menu per folder while the library walks the tree: a folder's sub-menus join
    // it as each sub-folder is left, before its own files, which is the library's order.
    struct Builder final : PresetLibrary::FolderVisitor
    {
        SorvanOptionMenuTree& tree;
        const juce::File current;
        juce::Array<juce::PopupMenu*> open;
        bool found = false;

        Builder (SorvanOptionMenuTree& owner, juce::File currentPreset)
            : tree (owner)
            , current (std::move (currentPreset))
        {}

        void enterFolder (const juce::File&) override { open.add (tree.menus.add (new juce::PopupMenu())); }

        void presetFile (const juce::File& file) override
        {
            const int id = tree.nextItemId++;
            const bool ticked = file == current;

            if (ticked)
            {
                tree.selectedId = id;
                found = true;
            }

            open.getLast()->addItem (id, file.getFileName(), true, ticked);
            tree.itemPaths.add (file.getFullPathName());
            tree.itemNames.add (file.getFileNameWithoutExtension());
        }

        void leaveFolder (const juce::File& folder) override
        {
            // addSubMenu() takes a copy, so a sub-menu must be complete before it is attached. If
            // the root holds b and a sub-folder holds a, then a gets id 1, the sub-menu joins the
            // root and b gets id 2; leaving the root finds open empty and attaches nothing.
            auto* menu = open.removeAndReturn (open.size() - 1);
            ++tree.menuCount;

            if (! open.isEmpty())
                open.getLast()->addSubMenu (folder.getFileName(), *menu);
        }
    };

    itemPaths.clear();
    itemNames.clear();
    menuCount = 0;
    nextItemId = 1;
    selectedId = 0;
    menus.clear();

    Builder builder (*this, currentFile());
    PresetLibrary::walk (rootFolder, wildcard, showSubfolders, builder);

    if (menus.isEmpty()) // a missing folder still has its (empty) menu
    {
        menus.add (new juce::PopupMenu());
        menuCount = 1;
    }
    else
    {
        menus.move (0, menus.size() - 1); // the root's menu was opened first; it is kept last
    }

    return builder.found;
}

void SorvanOptionMenuTree::showMenu (std::function<void (int)> chosen)
{
    // Needs an earlier build, as getLast() is null before one. chosen is captured by value because
    // the pick comes after this call has returned.
    showEditorMenu (*menus.getLast(), juce::PopupMenu::Options().withTargetComponent (this), *this, [chosen] (int id) {
        if (id > 0)
            chosen (id);
    });
}

void SorvanOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    rebuildMenu();
    showMenu ([this] (int id) { itemChosen (id); });
}

void SorvanOptionMenuTree::itemChosen (int id)
{
    if (id < 1 || id >= nextItemId)
        return;

    selectedId = id;
    currentPath = relativePathOf (id);

    if (currentPath != lastChosenPath)
    {
        // Listeners run before the label is updated: getCurrentPreset() and getSelectedId() are
        // already new, while getText() still gives the previous text. The silent setText() below
        // avoids a second call.
        callChangeListeners();
        lastChosenPath = currentPath;
        setText (itemNames[id - 1], juce::dontSendNotification);
    }
    else
    {
        // lastChosenPath is not touched by stepping. Pick A, step to B, pick A again: the path
        // equals the last one picked, but the text goes from B to A, so the listeners are told.
        setText (itemNames[id - 1], juce::sendNotificationSync); // reaches the listeners only if the text changes
    }
}

void SorvanOptionMenuTree::setCurrentPreset (const juce::String& path)
{
    currentPath = PresetLibrary::normalisePath (path);

    // When the file is not found, selectedId is 0 and has no entry in itemNames, so the name comes
    // from the path.
    if (rebuildMenu())
        setText (itemNames[selectedId - 1], juce::dontSendNotification);
    else
        setText (PresetPaths::presetName (currentPath), juce::dontSendNotification);
}

void SorvanOptionMenuTree::selectItem (int id)
{
    if (id < 1 || id >= nextItemId)
        return;

    selectedId = id;
    currentPath = relativePathOf (id);
    setText (itemNames[id - 1], juce::dontSendNotification);
}

// nextItemId - 1 is the number of items; after an empty build it is 0 and selectItem() refuses
// every id.
void SorvanOptionMenuTree::selectNext() { selectItem (PresetLibrary::nextItem (selectedId, nextItemId - 1)); }
void SorvanOptionMenuTree::selectPrevious() { selectItem (PresetLibrary::previousItem (selectedId, nextItemId - 1)); }
