/*
 * Keeps the values stored per program and slot apart from the live values that are played;
 * setValue is where both are written together. Selecting a program or slot, or copying between
 * slots, leaves the live values as they were, so a caller must send the values through setValue
 * before they are heard. Slot and program arguments out of range are ignored.
 */
#include "plugin/ProgramBank.h"

#include "plugin/PresetPaths.h"

ProgramBank::ProgramBank()
{
    for (auto& record : programs)
    {
        record.activeSlot = 0;

        for (int slot = 0; slot < ProgramRecord::numSlots; ++slot)
        {
            record.presetPath[(size_t) slot] = PresetPaths::defaultPresetPath;

            for (int i = 0; i < numHostParameters; ++i)
                record.values[(size_t) slot][(size_t) i] = parameterTable[(size_t) i].defaultValue;
        }
    }

    // Same defaults as stored above, so stored and live values agree before the first setValue.
    for (int i = 0; i < numHostParameters; ++i)
        liveValues[(size_t) i] = parameterTable[(size_t) i].defaultValue;
}

float ProgramBank::getValue (int index) const noexcept
{
    if (! isValidParameterIndex (index))
        return 0.0f;

    const auto& record = currentRecord();
    return record.values[(size_t) record.activeSlot.load()][(size_t) index].load();
}

bool ProgramBank::setValue (int index, float newValue) noexcept
{
    // Clamped before the comparison below: with flangerType at 1.0, a sent 1.3 becomes 1.0 and
    // counts as no change.
    const auto value = parameterValueInRange (newValue);

    if (! isValidParameterIndex (index) || ! value)
        return false;

    auto& record = currentRecord();
    record.values[(size_t) record.activeSlot.load()][(size_t) index] = *value;
    // Reads and replaces in one step, so two threads sending the same new value count one change.
    // Done before the count rises, so a thread that sees the new count can already read the new
    // value.
    const float previous = liveValues[(size_t) index].exchange (*value);
    parametersChanged = true;

    // A host may send an unchanged value again with every block; only a new one restarts the
    // wait before a type switch.
    if (index == ParameterIndex::flangerType && *value != previous)
        typeChangeCount.fetch_add (1);

    return true;
}

void ProgramBank::selectProgram (int index) noexcept
{
    // currentRecord indexes the array without a check, so a bad index has to stop here.
    if (index >= 0 && index < numPrograms)
        currentProgram = index;
}

void ProgramBank::setActiveSlot (int slot) noexcept
{
    if (isValidSlot (slot))
        currentRecord().activeSlot = slot;
}

juce::String ProgramBank::getCurrentPresetPath() const
{
    const auto& record = currentRecord();
    return record.presetPath[(size_t) record.activeSlot.load()];
}

juce::String ProgramBank::getSlotPresetPath (int slot) const
{
    return isValidSlot (slot) ? currentRecord().presetPath[(size_t) slot] : juce::String();
}

void ProgramBank::setCurrentPresetPath (const juce::String& path)
{
    auto& record = currentRecord();
    record.presetPath[(size_t) record.activeSlot.load()] = path;
}

void ProgramBank::copySlot (int from, int to) noexcept
{
    if (! isValidSlot (from) || ! isValidSlot (to))
        return;

    auto& record = currentRecord();

    // Atomics cannot be assigned from one another, hence the explicit load.
    for (int i = 0; i < numHostParameters; ++i)
        record.values[(size_t) to][(size_t) i] = record.values[(size_t) from][(size_t) i].load();
}
