#pragma once

#include "gui/presets/SorvanOptionMenuTree.h"

class WendrelQT2090AudioProcessor;

// The preset selector: the option menu over the preset folder, which marks the shown name with
// "*" when the live settings no longer match the preset file (or the file is not in the
// folder), and loads and saves preset files for the processor.
class SorvanPresetMenu : public SorvanOptionMenuTree
{
public:
    using SorvanOptionMenuTree::SorvanOptionMenuTree;

    // The name shows "*" once, however often it is marked.
    virtual void markModified();
    // Re-reads the current preset file and marks the name when the current slot's values differ
    // from it; never removes the mark.
    virtual void checkModified (WendrelQT2090AudioProcessor& processor);
    // Loads the preset at path (relative to the folder) into the processor as host-notified
    // changes; answers the patch load result, 0 when nothing was loaded. The shown name is left
    // alone: the editor re-shows it.
    virtual int loadPreset (WendrelQT2090AudioProcessor& processor, const juce::String& path);
    // Writes the current slot's values as the preset at path (relative, or an absolute path
    // inside the folder), creating missing folders, and makes it the current preset. Answers
    // whether the file was written; a path that leads outside the folder writes nothing.
    virtual bool savePreset (WendrelQT2090AudioProcessor& processor, const juce::String& path);
    virtual void setModified (bool isModified);

    void setCurrentPreset (const juce::String& path) override;
    void selectItem (int id) override;

    bool isModified() const noexcept { return modified; }

protected:
    void itemChosen (int id) override;

private:
    bool modified = false;
    std::unique_ptr<juce::XmlElement> presetDocument; // a preset file between parsing and the processor

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvanPresetMenu)
};
