#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A label that offers the files of a folder tree as a pop-up menu: one sub-menu per
// sub-folder, the files as items numbered 1, 2, ... depth first through the sub-folders before
// each folder's own files (the preset library's walk, so the numbering is the library's order).
// The label shows the chosen item's name; the current item is ticked in the menu.
//
// Paths: the folder is a native path; an item is remembered by its path relative to the folder
// with backslash separators, as stored state names presets.
class SorvanOptionMenuTree : public juce::Label
{
public:
    explicit SorvanOptionMenuTree (const juce::String& nameOfComponent);
    ~SorvanOptionMenuTree() override;

    virtual void setPresetFolder (const juce::File& folder);
    // Makes path (relative to the folder) the current item, without telling the listeners.
    virtual void setCurrentPreset (const juce::String& path);
    // Selects item id of the last build, without telling the listeners; ids outside it do nothing.
    virtual void selectItem (int id);
    virtual void setShowSubfolders (bool shouldShowSubfolders);
    virtual void setWildcard (const juce::String& pattern);
    virtual juce::String getCurrentPreset() const;
    virtual int getSelectedId() const;
    // Full path and name (without extension) of the item at index (from 0) of the last build.
    virtual juce::String getItemPath (int index) const;
    virtual juce::String getItemName (int index) const;
    virtual int getNextItemId() const;
    // Step through the items of the last build, wrapping around at either end.
    virtual void selectNext();
    virtual void selectPrevious();

    // Opens the pop-up (asynchronously: the choice arrives when the user makes it).
    void mouseDown (const juce::MouseEvent& event) override;

    const juce::File& getPresetFolder() const noexcept { return rootFolder; }
    // The root menu of the last build, for inspection; nullptr before the first.
    const juce::PopupMenu* getRootMenu() const noexcept { return menus.getLast(); }

protected:
    // Rebuilds the menus from disk; answers whether the current item is among them.
    bool rebuildMenu();
    // Shows the root menu under the label; chosen runs with the id the user picks (0: none).
    void showMenu (std::function<void (int)> chosen);
    // What a pick from the pop-up does: the item becomes current, and the listeners hear of it
    // when it differs from the one last picked, or when the shown text changes.
    virtual void itemChosen (int id);
    juce::String relativePathOf (int id) const;
    // The file that the current path names (an invalid File when it would leave the folder).
    juce::File currentFile() const;

    juce::OwnedArray<juce::PopupMenu> menus;
    int menuCount = 0;
    int nextItemId = 1;
    juce::StringArray itemPaths;
    juce::StringArray itemNames;
    juce::File rootFolder;
    juce::String lastChosenPath;
    juce::String currentPath;
    int selectedId = 0;
    juce::String wildcard = "*";
    bool showSubfolders = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvanOptionMenuTree)
};
