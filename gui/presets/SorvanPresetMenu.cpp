/*
 * Keeps the shown preset name and its "*" in step with the modified flag, and passes loading and
 * saving to PresetLibrary with rootFolder as the base.
 */
#include "gui/presets/SorvanPresetMenu.h"

#include "plugin/PatchXmlIO.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

void SorvanPresetMenu::markModified()
{
    if (! modified)
    {
        // The flag guards the text: without it a second call would show "name**".
        setText (getText() + "*", juce::dontSendNotification);
        modified = true;
    }
}

void SorvanPresetMenu::setModified (bool isModified) { modified = isModified; }

void SorvanPresetMenu::checkModified (WendrelQT2090AudioProcessor& processor)
{
    const auto file = currentFile();

    if (! file.existsAsFile())
        return;

    presetDocument = PatchXmlIO::parseFile (file);

    // The document is handed over here, so presetDocument must not be read afterwards. A file that
    // does not parse leaves the mark as it was.
    if (presetDocument != nullptr && processor.presetDiffersFromCurrent (std::move (presetDocument)))
        markModified();
}

int SorvanPresetMenu::loadPreset (WendrelQT2090AudioProcessor& processor, const juce::String& path)
{
    if (path.isEmpty())
        return 0;

    return PresetLibrary::load (processor, rootFolder, path);
}

bool SorvanPresetMenu::savePreset (WendrelQT2090AudioProcessor& processor, const juce::String& path)
{
    const auto file = PresetLibrary::resolve (rootFolder, path);

    // Leaving before setCurrentPreset() keeps the shown name and the flag unchanged when the path
    // is refused or the write fails.
    if (file == juce::File() || ! PresetLibrary::saveFile (processor.getPatchDocuments(), file))
        return false;

    setCurrentPreset (PresetLibrary::pathFor (rootFolder, file));
    return true;
}

void SorvanPresetMenu::setCurrentPreset (const juce::String& path)
{
    // The base call comes first because the test below relies on the selectedId it leaves.
    SorvanOptionMenuTree::setCurrentPreset (path);

    // Not in the folder: the name is marked, as its settings are nobody's file.
    modified = selectedId == 0;

    if (modified)
        setText (getText() + "*", juce::dontSendNotification);
}

void SorvanPresetMenu::selectItem (int id)
{
    // Valid ids run from 1 to nextItemId - 1: with nextItemId 5, both 0 and 5 are ignored.
    if (id < 1 || id >= nextItemId)
        return;

    SorvanOptionMenuTree::selectItem (id);
    modified = false;
}

void SorvanPresetMenu::itemChosen (int id)
{
    SorvanOptionMenuTree::itemChosen (id);
    modified = false;
}
