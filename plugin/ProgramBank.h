#pragma once

#include "plugin/ParameterTable.h"
#include "plugin/ProgramRecord.h"

#include <array>
#include <atomic>

// The plug-in's settings: twelve host programs with their A/B slots and preset paths, the
// eleven live values that the audio engine plays and the editor shows, and the three refresh
// flags that the editor polls.
//
// Threads: values, active slots, the current program and the flags are atomics, written by
// whichever thread sets a parameter and read by the other; preset paths are message-thread
// data. Nothing here takes a lock.
class ProgramBank
{
public:
    static constexpr int numPrograms = 12;

    ProgramBank();

    // The stored value of the current program's active slot; 0 for an index outside 0..10.
    float getValue (int index) const noexcept;

    // Holds the value to 0..1 and stores it in the current program's active slot and as the
    // live value, then raises parametersChanged. A non-finite value or an index outside 0..10
    // changes nothing; answers whether the value was stored.
    bool setValue (int index, float value) noexcept;

    // The value the audio engine plays (and the host text shows).
    float getLiveValue (int index) const noexcept { return liveValues[(size_t) index].load(); }

    int getCurrentProgram() const noexcept { return currentProgram.load(); }
    // Selects a program; its values become live only when the caller sets them.
    void selectProgram (int index) noexcept;

    ProgramRecord& program (int index) noexcept { return programs[(size_t) index]; }
    const ProgramRecord& program (int index) const noexcept { return programs[(size_t) index]; }
    ProgramRecord& currentRecord() noexcept { return program (getCurrentProgram()); }
    const ProgramRecord& currentRecord() const noexcept { return program (getCurrentProgram()); }

    // The A/B switch of the current program. Writing it only selects the slot.
    int getActiveSlot() const noexcept { return currentRecord().activeSlot.load(); }
    void setActiveSlot (int slot) noexcept;

    // Preset paths of the current program (relative to the preset folder, backslash-separated).
    juce::String getCurrentPresetPath() const;
    juce::String getSlotPresetPath (int slot) const;
    void setCurrentPresetPath (const juce::String& path);

    // Copies the stored values of one slot of the current program into the other. Preset
    // paths and live values are left alone.
    void copySlot (int from, int to) noexcept;

    // Counts changes of the live flangerType value (setting the value it has is none); the
    // audio engine switches models 50 ms of audio after the last.
    unsigned int getTypeChangeCount() const noexcept { return typeChangeCount.load(); }

    // Refresh flags: raised here and by the editor, read and cleared by the editor's timer.
    std::atomic<bool> presetChanged { false };
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> slotChanged { false };

private:
    std::atomic<int> currentProgram { 0 };
    std::array<ProgramRecord, numPrograms> programs;
    std::array<std::atomic<float>, numHostParameters> liveValues;
    std::atomic<unsigned int> typeChangeCount { 0 };
};
