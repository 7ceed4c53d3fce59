#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Gives the keyboard back to the host when the editor's text fields are done with it.
//
// Embedded in a host's window, a text field of the editor takes the input focus from the host
// when it is clicked or opened for typing, and its window would then keep every key after the
// typing: the host's shortcuts (space for its transport) would no longer reach it. So when the
// keyboard focus leaves the editor's text fields (a panel's SAVE, CANCEL or OK, a click
// elsewhere), the focus goes back to the host's top-level window if the editor's window
// holds it. An editor that is a top-level window of its own (the Standalone) is left alone.
// Message thread only.
class HostKeyboard final : private juce::FocusChangeListener
{
public:
    explicit HostKeyboard (juce::Component& editorToWatch);
    ~HostKeyboard() override;

    HostKeyboard (const HostKeyboard&) = delete;
    HostKeyboard& operator= (const HostKeyboard&) = delete;

    // Whether the focused component is a text field of the editor.
    bool isTyping() const;

    // Gives the keyboard focus to the host's top-level window when the editor's window (or a
    // window inside it) holds it and the editor is embedded; answers whether it did. One
    // definition for X11 (HostKeyboardX11.cpp), one for Windows (HostKeyboardWindows.cpp).
    bool returnFocusToHost();

private:
    void globalFocusChanged (juce::Component* focusedComponent) override;

    juce::Component& editor;
    bool wasTyping = false;
};
