#pragma once

#include "plugin/clap/ClapAbi.h"

#include <juce_core/juce_core.h>

#include <array>

// What the plug-in tells its CLAP host about the user's edits (a knob's gesture begin, values,
// gesture end), from the threads where they happen to the one that hands events to the host
// (process, or flush when the host is not processing). The reader never waits: writers take a
// spin lock among themselves only (they are the message thread and the host's main thread,
// which may be two while no editor is open); a full queue drops the newest edit, which the
// host's next rescan of the values still shows.
class ClapOutgoingEvents
{
public:
    enum class Kind
    {
        gestureBegin,
        value,
        gestureEnd
    };

    void push (Kind kind, clap::Id parameter, double value = 0.0) noexcept
    {
        const juce::SpinLock::ScopedLockType writers (writerLock);
        const auto scope = fifo.write (1);

        if (scope.blockSize1 > 0)
            entries[(size_t) scope.startIndex1] = { kind, parameter, value };
    }

    // Hands every queued edit to the host, in order. Audio thread (or main thread in flush).
    void sendTo (const clap::OutputEvents* out) noexcept
    {
        const auto scope = fifo.read (fifo.getNumReady());
        scope.forEach ([&] (int index) { send (entries[(size_t) index], out); });
    }

    bool isEmpty() const noexcept { return fifo.getNumReady() == 0; }

private:
    struct Entry
    {
        Kind kind;
        clap::Id parameter;
        double value;
    };

    static void send (const Entry& entry, const clap::OutputEvents* out) noexcept
    {
        if (out == nullptr || out->tryPush == nullptr)
            return;

        if (entry.kind == Kind::value)
        {
            clap::EventParamValue event {};
            event.header = { sizeof (event), 0, clap::coreEventSpace, clap::eventParamValue, 0 };
            event.paramId = entry.parameter;
            event.noteId = -1;
            event.portIndex = event.channel = event.key = -1;
            event.value = entry.value;
            out->tryPush (out, &event.header);
            return;
        }

        clap::EventParamGesture event {};
        const auto type = entry.kind == Kind::gestureBegin ? clap::eventParamGestureBegin : clap::eventParamGestureEnd;
        event.header = { sizeof (event), 0, clap::coreEventSpace, type, 0 };
        event.paramId = entry.parameter;
        out->tryPush (out, &event.header);
    }

    static constexpr int capacity = 1024;
    juce::AbstractFifo fifo { capacity };
    std::array<Entry, capacity> entries {};
    juce::SpinLock writerLock;
};
