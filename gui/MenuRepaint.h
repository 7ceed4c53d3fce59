#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A closed pop-up menu leaves its picture on the pedal in some hosts' windows (Qtractor's for the
// LV2, at times Ardour's for the VST 2): the X11 window under the menu is not exposed again when
// the menu goes. Once it has gone, the whole editor is painted again.
inline void repaintOnceMenuIsGone (juce::Component& inEditor)
{
    juce::Component::SafePointer<juce::Component> editor (inEditor.getTopLevelComponent());
    juce::Timer::callAfterDelay (150, [editor] {
        if (editor != nullptr)
            editor->repaint();
    });
}
