#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A closed pop-up menu leaves its picture on the pedal in some hosts' windows (Qtractor's for the
// LV2, at times Ardour's for the VST 2): the X11 window under the menu is not exposed again when
// the menu goes. The editor's menus are shown through here: once one has closed (an item chosen
// or none), and while its owner still exists, the owner is told the item and the whole editor is
// painted again when the menu has gone.
inline void showEditorMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options, juce::Component& owner,
                            std::function<void (int)> closed)
{
    menu.showMenuAsync (options, [owner = juce::Component::SafePointer<juce::Component> (&owner), closed] (int id) {
        if (owner == nullptr)
            return;

        juce::Component::SafePointer<juce::Component> editor (owner->getTopLevelComponent());
        juce::Timer::callAfterDelay (150, [editor] {
            if (editor != nullptr)
                editor->repaint();
        });
        closed (id);
    });
}
