#pragma once

#include <juce_graphics/juce_graphics.h>

// A user's hand and eye on Windows, for the host check: the thread's messages pumped as a host's
// loop does (every window of the thread, the plug-in's own JUCE included), mouse clicks and
// typing through the system's input queue (SendInput), and the screen read back.
class WindowsInput
{
public:
    // Dispatches the thread's messages for so many milliseconds.
    void pump (int milliseconds);

    // The mouse moved to a point of the screen, as a hand moves it, and its left button pressed
    // and let go there.
    void click (juce::Point<int> point);

    // Each character as the keyboard would type it, to the window that has the focus.
    void type (const juce::String& text);

    // The window that has the keyboard focus (GetFocus), as a JUCE window handle.
    static void* focusedWindow();

    // The screen's pixels in a rectangle; a picture saved as PNG.
    juce::Image capture (juce::Point<int> topLeft, int width, int height);
    void save (const juce::Image& picture, const juce::File& png);

    static int distinctColours (const juce::Image& picture);
    static int differingPixels (const juce::Image& a, const juce::Image& b);
};
