#pragma once

#include "plugin/ProgramBank.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>

// What reading a patch document did. The numbers are the ones hosts, the editor and the
// preset files have always seen (the processor's PatchLoadResult).
enum class PatchLoad
{
    notRecognised = 0, // not a patch; nothing changed
    loaded = 1,        // preset file applied
    otherProduct = 2,  // another product's preset; nothing changed
    newerVersion = 4,  // applied, but written by a newer version
    stateLoaded = 5    // a full-state document was read
};

// The patch documents of the program bank: the full-state document (all programs), the
// program document (the current program) and preset files (one slot's values). Every read
// holds values to 0..1 and skips what a float cannot hold, as a missing value.
class PatchDocuments
{
public:
    explicit PatchDocuments (ProgramBank& bankToUse)
        : bank (bankToUse)
    {}

    // The full-state document (presetOnly false) or a preset file of the current slot (true),
    // from the stored values.
    std::unique_ptr<juce::XmlElement> createPatchXml (bool presetOnly) const;
    std::unique_ptr<juce::XmlElement> createProgramPatchXml() const;

    // Stores a full-state document's programs and slots. Answers the program that is to
    // become current, or nothing when the document is not a full state (nothing changed).
    std::optional<int> readFullState (const juce::XmlElement* document);

    // Reads a program document into the current program. Answers false when it is not a patch.
    bool readProgramDocument (const juce::XmlElement* document);

    // Hands a preset file's values, in order, to apply (index, value).
    PatchLoad readPresetFile (const juce::XmlElement* document, const std::function<void (int, float)>& apply) const;

    // Whether a preset file's values differ from the current slot's stored values.
    bool presetDiffersFromCurrent (const juce::XmlElement* document) const;

    // Whether a document is a preset (its Properties hold Value elements, where a full state's
    // hold programs and a program document's slots).
    static bool isPresetDocument (const juce::XmlElement* document);

    // A preset handed to the plug-in by a host's preset list names itself: its Properties
    // element carries the preset's path (relative to the preset folder) as a fourth attribute,
    // "presetPath". Preset files carry none; the path then reads as empty.
    static void setPresetPath (juce::XmlElement& presetDocument, const juce::String& presetPath);
    static juce::String presetPathOf (const juce::XmlElement* presetDocument);

private:
    void addValueElements (juce::XmlElement& parent, int program, int slot) const;
    // Reads the (at most two) Channel elements of parent into a program; answers how many.
    int readChannels (const juce::XmlElement& parent, int program);
    // Stores the Value elements from firstValue onward into one slot, silently.
    void readSlotValues (const juce::XmlElement* firstValue, int program, int slot);

    ProgramBank& bank;
};
