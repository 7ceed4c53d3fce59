/*
 * Follows the desktop's focus changes and gives the keyboard back when focus leaves the editor's
 * text fields.
 */
#include "gui/HostKeyboard.h"

HostKeyboard::HostKeyboard (juce::Component& editorToWatch)
    : editor (editorToWatch)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

HostKeyboard::~HostKeyboard() { juce::Desktop::getInstance().removeFocusChangeListener (this); }

bool HostKeyboard::isTyping() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return dynamic_cast<juce::TextEditor*> (focused) != nullptr && editor.isParentOf (focused);
}

void HostKeyboard::globalFocusChanged (juce::Component*)
{
    const bool typing = isTyping();

    // Focus passing straight from one field to another leaves typing true, so nothing is given
    // back.
    if (wasTyping && ! typing)
        returnFocusToHost();

    wasTyping = typing;
}
