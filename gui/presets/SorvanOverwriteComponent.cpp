/*
 * Carries the answer to the overwrite question through to disk. confirmOverwrite() stores the
 * target and shows the panel, and the first button then saves to that stored path, so the question
 * has to come first. The variant for the file browser runs the same save and then closes its
 * parent.
 */
#include "gui/presets/SorvanOverwriteComponent.h"

#include "gui/presets/SorvanFileBrowser.h"
#include "gui/presets/SorvanPresetMenu.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

SorvanOverwriteComponent::SorvanOverwriteComponent (const juce::String& nameOfComponent,
                                                    WendrelQT2090AudioProcessor* processorToUse,
                                                    SorvanPresetMenu* presetMenuToUse)
    : SorvanAlertComponent (nameOfComponent)
    , processor (processorToUse)
    , presetMenu (presetMenuToUse)
{}

void SorvanOverwriteComponent::confirmOverwrite (const juce::File& file)
{
    targetPath = file.getFullPathName();
    setMessage ("Are you sure you want to overwrite this preset?\n\n\""
                + PresetLibrary::pathFor (PresetPaths::presetFolder(), file) + "\"");
    showPanel (2, warningIcon);
}

void SorvanOverwriteComponent::firstButtonClicked()
{
    if (presetMenu != nullptr && processor != nullptr)
    {
        presetMenu->savePreset (*processor, targetPath);
        // A successful save has already made the file the menu's current preset, so the path is
        // read back from there instead of using the absolute targetPath.
        processor->setCurrentPresetPath (presetMenu->getCurrentPreset());
        processor->updateHostDisplay();
    }

    closePanel();
}

void SorvanOverwriteComponent2::firstButtonClicked()
{
    SorvanOverwriteComponent::firstButtonClicked();

    // The cast gives null for any other parent, or none, and then only this panel closes.
    if (auto* browser = dynamic_cast<SorvanFileBrowser*> (getParentComponent()))
        browser->closePanel();
}
