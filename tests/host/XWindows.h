#pragma once

// The few X11 calls the host check makes itself, kept apart because X11's macros (None,
// Bool, ...) collide with the test framework's names.
namespace XWindows
{
    // JUCE asks the X server for the window manager's atoms only if they exist; a virtual
    // display without a window manager has none, and JUCE then sends atom 0. Interning them
    // first (they live as long as the server) lets editors open there.
    void internWindowManagerAtoms();

    // A plain top-level window at the top left of the screen, for a plug-in's editor to open
    // in, as a VST 2 host gives one; 0 without a display.
    unsigned long createWindow (int width, int height);
    void destroyWindow (unsigned long window);

    // The window that holds the X input focus (0 for none or the pointer's root).
    unsigned long focusedWindow();

    // Windows of the given size held in a 1 x 1 parent (a container that an embedding host
    // never sized to its client) get a parent of their size; returns how many did.
    int growCollapsedParents (int width, int height);
}
