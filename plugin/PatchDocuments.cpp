/*
 * Turns the program bank into sorvanPatch XML and reads such XML back. The order of the
 * setAttribute calls is part of the format, because the readers find attributes by position, not
 * by name. Writing ends in addValueElements, once for each slot written. Reading finds the
 * Properties element with propertiesOf and passes Value elements through forEachValue, which drops
 * or clamps a value before it goes further. Full states and program documents share readChannels
 * and store into the bank, while a preset file's values go to the caller's function.
 */
#include "plugin/PatchDocuments.h"

#include "plugin/PatchValues.h"
#include "plugin/PluginIdentity.h"

#include <cmath>

namespace
{
    // Attributes are read by their position, the way the writer places them; a missing one
    // reads as empty text.
    juce::String attributeAt (const juce::XmlElement& element, int index)
    {
        return index < element.getNumAttributes() ? element.getAttributeValue (index) : juce::String();
    }

    // The first Properties child counts, and tag names match in either case. A null root gives
    // null, so the result of a failed parse can be passed in as it is.
    const juce::XmlElement* propertiesOf (const juce::XmlElement* root)
    {
        if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("sorvanPatch"))
            return nullptr;

        for (auto* child : root->getChildIterator())
            if (child->getTagName().equalsIgnoreCase ("Properties"))
                return child;

        return nullptr;
    }

    // Goes through first and its later siblings in document order. The tag name is not looked at:
    // an element counts when its first attribute is a known identifier. A repeated identifier
    // calls apply again, so where apply stores the value, the later one stands.
    template <typename Function>
    void forEachValue (const juce::XmlElement* first, Function&& apply)
    {
        for (auto* element = first; element != nullptr; element = element->getNextElement())
        {
            const int index = PatchValues::indexOf (attributeAt (*element, 0));

            if (index < 0)
                continue;

            // A number too large for a float (1e999) is corrupt: it is skipped like a missing
            // value. Finite values are held to 0..1.
            if (const auto value = parameterValueInRange (PatchValues::fromText (index, element->getAllSubText())))
                apply (index, *value);
        }
    }
}

void PatchDocuments::addValueElements (juce::XmlElement& parent, int program, int slot) const
{
    for (int i = 0; i < numHostParameters; ++i)
    {
        auto* value = parent.createNewChildElement ("Value");
        // Has to stay the first attribute, since forEachValue looks for the identifier at position
        // 0.
        value->setAttribute ("property", parameterTable[(size_t) i].identifier);
        value->setAttribute ("type", PatchValues::typeName (i));
        value->addTextElement (PatchValues::toText (i, bank.program (program).values[(size_t) slot][(size_t) i].load()));
    }
}

std::unique_ptr<juce::XmlElement> PatchDocuments::createPatchXml (bool presetOnly) const
{
    auto root = std::make_unique<juce::XmlElement> ("sorvanPatch");
    root->setAttribute ("version", "1.0");
    root->createNewChildElement ("DeviceName")->addTextElement (PluginIdentity::name);

    auto* properties = root->createNewChildElement ("Properties");
    // These three hold positions 0 to 2 in all three kinds of document, which leaves position 3
    // for activePreset in a full state, activeChannel in a program document and presetPath in a
    // named preset. Another attribute set before that one would shift what the readers find there.
    properties->setAttribute ("deviceProductID", PluginIdentity::aaxIdentifier);
    properties->setAttribute ("deviceVersion", PluginIdentity::versionText);
    properties->setAttribute ("presetVersion", "1.0");

    const int current = bank.getCurrentProgram();

    if (presetOnly)
    {
        addValueElements (*properties, current, bank.program (current).activeSlot.load());
        return root;
    }

    properties->setAttribute ("activePreset", current);

    for (int i = 0; i < ProgramBank::numPrograms; ++i)
    {
        auto* preset = properties->createNewChildElement ("Preset");
        preset->setAttribute ("preset", i);
        // Read back at position 1, after preset; the same holds for presetPath after channel
        // below.
        preset->setAttribute ("activeChannel", bank.program (i).activeSlot.load());

        for (int slot = 0; slot < ProgramRecord::numSlots; ++slot)
        {
            auto* channel = preset->createNewChildElement ("Channel");
            channel->setAttribute ("channel", slot);
            channel->setAttribute ("presetPath", bank.program (i).presetPath[(size_t) slot]);
            addValueElements (*channel, i, slot);
        }
    }

    return root;
}

std::unique_ptr<juce::XmlElement> PatchDocuments::createProgramPatchXml() const
{
    // Starting from the preset form gives the same root and the same first three attributes. Its
    // Value children are then dropped, and activeChannel lands at position 3, where
    // readProgramDocument expects it.
    auto root = createPatchXml (true);
    auto* properties = root->getChildByName ("Properties");
    properties->deleteAllChildElements();

    const auto& record = bank.currentRecord();
    properties->setAttribute ("activeChannel", record.activeSlot.load());

    for (int slot = 0; slot < ProgramRecord::numSlots; ++slot)
    {
        auto* channel = properties->createNewChildElement ("Channel");
        channel->setAttribute ("channel", slot);
        channel->setAttribute ("presetPath", record.presetPath[(size_t) slot]);
        addValueElements (*channel, bank.getCurrentProgram(), slot);
    }

    return root;
}

int PatchDocuments::readChannels (const juce::XmlElement& parent, int program)
{
    auto& record = bank.program (program);
    int slot = 0;

    // Channels fill the slots in the order they stand in; their channel attribute is not
    // consulted. Elements beyond numSlots are ignored, and a slot without an element keeps its
    // path and values.
    for (auto* channel = parent.getFirstChildElement(); channel != nullptr && slot < ProgramRecord::numSlots;
         channel = channel->getNextElement(), ++slot)
    {
        record.presetPath[(size_t) slot] = attributeAt (*channel, 1);
        readSlotValues (channel->getFirstChildElement(), program, slot);
    }

    return slot;
}

void PatchDocuments::readSlotValues (const juce::XmlElement* firstValue, int program, int slot)
{
    if (program < 0 || program >= ProgramBank::numPrograms || ! isValidSlot (slot))
        return;

    forEachValue (firstValue,
                  [&] (int index, float value) { bank.program (program).values[(size_t) slot][(size_t) index] = value; });
}

std::optional<int> PatchDocuments::readFullState (const juce::XmlElement* document)
{
    const auto* properties = propertiesOf (document);

    if (properties == nullptr) // a document that is not a full state changes nothing
        return std::nullopt;

    // Stays -1 until the wanted program has been read together with a slot the document really
    // holds.
    int selectedProgram = -1, selectedSlot = -1;
    const int wantedProgram = attributeAt (*properties, 3).getIntValue();
    int i = 0;

    for (auto* preset = properties->getFirstChildElement(); preset != nullptr && i < ProgramBank::numPrograms;
         preset = preset->getNextElement(), ++i)
    {
        auto& record = bank.program (i);
        const int slotRead = attributeAt (*preset, 1).getIntValue();

        if (isValidSlot (slotRead)) // anything else must not index the slots: keep the slot as it was
            record.activeSlot = slotRead;

        const int channels = readChannels (*preset, i);

        // The slot must be among the channels just read, not merely a valid one: with
        // activeChannel 1 and a single Channel, 1 < 1 fails and the program is not selected.
        if (i == wantedProgram && slotRead >= 0 && slotRead < channels)
        {
            selectedProgram = i;
            selectedSlot = slotRead;
        }
    }

    // Reached, for example, when activePreset is 7 but the document holds five programs. Slot 0
    // then also replaces the activeSlot stored for program 0 in the loop.
    if (selectedProgram < 0)
    {
        selectedProgram = 0;
        selectedSlot = 0;
    }

    bank.selectProgram (selectedProgram);
    bank.program (selectedProgram).activeSlot = selectedSlot;
    return selectedProgram;
}

bool PatchDocuments::readProgramDocument (const juce::XmlElement* document)
{
    // The root tag alone decides the answer: a patch without Properties answers true and leaves
    // the bank as it was.
    if (document == nullptr || ! document->getTagName().equalsIgnoreCase ("sorvanPatch"))
        return false;

    if (const auto* properties = propertiesOf (document))
    {
        const int slotRead = attributeAt (*properties, 3).getIntValue();

        if (isValidSlot (slotRead)) // anything else must not index the slots: keep the slot as it was
            bank.currentRecord().activeSlot = slotRead;

        readChannels (*properties, bank.getCurrentProgram());
    }

    return true;
}

PatchLoad PatchDocuments::readPresetFile (const juce::XmlElement* document, const std::function<void (int, float)>& apply) const
{
    const auto* properties = propertiesOf (document);

    if (properties == nullptr)
        return PatchLoad::notRecognised;

    // Checked before apply is called, so another product's preset changes nothing. The identifier
    // has to match exactly, including case.
    if (attributeAt (*properties, 0) != PluginIdentity::aaxIdentifier)
        return PatchLoad::otherProduct;

    forEachValue (properties->getFirstChildElement(), apply);

    // The version affects the answer only, as the values have been applied by now. A missing
    // version reads as 0 and counts as loaded.
    return attributeAt (*properties, 2).getDoubleValue() > 1.0 ? PatchLoad::newerVersion : PatchLoad::loaded;
}

bool PatchDocuments::presetDiffersFromCurrent (const juce::XmlElement* document) const
{
    const auto* properties = propertiesOf (document);

    if (properties == nullptr)
        return false;

    bool differs = false;

    forEachValue (properties->getFirstChildElement(), [&] (int index, float fileValue) {
        float current = bank.getValue (index);

        // A switch is saved as "true" for whatever is above 0 and read back as 1, so a current 0.3
        // has to count as 1 here.
        if (isSwitchParameter (index))
            current = current > 0.0f ? 1.0f : current;

        // Five decimals move a saved value by at most about 0.000005: 0.123456 is written as
        // 0.12346, which is 0.000004 away and counts as equal.
        differs = differs || std::fabs (current - fileValue) >= 1e-5f;
    });

    return differs;
}

bool PatchDocuments::isPresetDocument (const juce::XmlElement* document)
{
    const auto* properties = propertiesOf (document);

    if (properties == nullptr)
        return false;

    // The first attribute of a Preset or Channel element is a number, which matches no identifier;
    // one known identifier is enough.
    for (auto* child : properties->getChildIterator())
        if (PatchValues::indexOf (attributeAt (*child, 0)) >= 0)
            return true;

    return false;
}

void PatchDocuments::setPresetPath (juce::XmlElement& presetDocument, const juce::String& presetPath)
{
    // The cast only takes back the const that propertiesOf adds, as the caller's document is not
    // const. A new attribute goes to the end, so it is the fourth after the three that
    // createPatchXml writes.
    if (auto* properties = const_cast<juce::XmlElement*> (propertiesOf (&presetDocument)))
        properties->setAttribute ("presetPath", presetPath);
}

juce::String PatchDocuments::presetPathOf (const juce::XmlElement* presetDocument)
{
    const auto* properties = propertiesOf (presetDocument);
    // Position 3 means something else in the other two documents, so the answer is a path only for
    // a preset.
    return properties != nullptr ? attributeAt (*properties, 3) : juce::String();
}
