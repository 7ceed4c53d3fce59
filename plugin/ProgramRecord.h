#pragma once

#include "plugin/ParameterTable.h"

#include <array>
#include <atomic>

// One host program: two complete settings slots (A = 0, B = 1), each with the path of the
// preset last loaded into or saved from it. Values and the active slot are shared between
// the audio and message threads and are therefore atomics; preset paths are message-thread
// data.
struct ProgramRecord
{
    static constexpr int numSlots = 2;

    std::atomic<int> activeSlot { 0 };
    std::array<juce::String, numSlots> presetPath;
    std::array<std::array<std::atomic<float>, numHostParameters>, numSlots> values;
};

constexpr bool isValidSlot (int slot) noexcept { return slot == 0 || slot == 1; }
