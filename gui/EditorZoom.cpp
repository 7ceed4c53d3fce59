/*
 * Keeps the zoom as one attribute of a small XML element and builds the menu that offers it.
 * Loading and saving pass the number through the same list check, so one that is not on offer is
 * neither returned nor written. Nothing is cached: each load parses the file again.
 */
#include "gui/EditorZoom.h"

#include <algorithm>

namespace
{
    constexpr const char* settingsTag = "WendrelQT2090Editor";
    constexpr const char* zoomAttribute = "zoom";
}

int EditorZoom::validated (int percent) noexcept
{
    return std::find (choices.begin(), choices.end(), percent) != choices.end() ? percent : standard;
}

juce::File EditorZoom::settingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Sorvan")
        .getChildFile ("WendrelQT2090")
        .getChildFile ("Editor.settings");
}

int EditorZoom::load (const juce::File& file)
{
    // A settings file is a few bytes; anything large is not one.
    if (! file.existsAsFile() || file.getSize() > 4096)
        return standard;

    juce::XmlDocument document (file);
    const auto xml = document.getDocumentElement();
    if (xml == nullptr || document.getLastParseError().isNotEmpty() || ! xml->hasTagName (settingsTag))
        return standard;

    const auto text = xml->getStringAttribute (zoomAttribute).trim();
    // getIntValue would read "150abc" as 150, so anything but digits is refused first. Three
    // digits suffice for the largest choice, 200; "110" gets past this line and becomes 100 in
    // validated.
    if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.length() > 3)
        return standard;
    return validated (text.getIntValue());
}

bool EditorZoom::save (int percent, const juce::File& file)
{
    // A folder in the file's place is the user's, not ours to replace.
    if (file.isDirectory())
        return false;

    juce::XmlElement xml (settingsTag);
    xml.setAttribute (zoomAttribute, validated (percent));
    // createDirectory also succeeds when the folder already exists; if it fails, nothing is
    // written.
    return file.getParentDirectory().createDirectory() && xml.writeTo (file);
}

juce::PopupMenu EditorZoom::menu (int currentPercent)
{
    juce::PopupMenu zoomMenu;
    zoomMenu.addSectionHeader ("Zoom");
    for (const auto percent : choices)
        zoomMenu.addItem (percent, juce::String (percent) + "%", true, percent == currentPercent);
    return zoomMenu;
}
