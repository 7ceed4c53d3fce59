#pragma once

#include "gui/presets/SorvanAlertComponent.h"

class SorvanPresetMenu;
class WendrelQT2090AudioProcessor;

// The confirmation before a preset file is overwritten: OK saves the current slot to
// targetPath through the preset selector and makes it the current preset; CANCEL only closes.
class SorvanOverwriteComponent : public SorvanAlertComponent
{
public:
    SorvanOverwriteComponent (const juce::String& nameOfComponent, WendrelQT2090AudioProcessor* processorToUse,
                              SorvanPresetMenu* presetMenuToUse);

    // Asks whether to overwrite file, a preset file inside the preset folder, naming it by its
    // preset path.
    void confirmOverwrite (const juce::File& file);

    void firstButtonClicked() override;

    juce::String targetPath; // full path of the file to overwrite

protected:
    WendrelQT2090AudioProcessor* processor;
    SorvanPresetMenu* presetMenu;
};

// The same inside the save browser: after saving, the browser closes too.
class SorvanOverwriteComponent2 : public SorvanOverwriteComponent
{
public:
    using SorvanOverwriteComponent::SorvanOverwriteComponent;

    void firstButtonClicked() override;
};
