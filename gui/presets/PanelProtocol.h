#pragma once

#include "gui/SharpPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

// How the overlay panels hand the modal state on. A panel shown over a panel that is itself
// modal (parentModal set) takes the modal state from it while open and gives it back when it
// closes; a panel over the editor just enters and leaves it.
namespace PanelProtocol
{
    inline void takeModalStateFromParent (juce::Component& panel, bool parentModal)
    {
        if (auto* parent = panel.getParentComponent(); parentModal && parent != nullptr && parent->isCurrentlyModal())
            parent->exitModalState (1);
    }

    inline void giveModalStateToParent (juce::Component& panel, bool parentModal)
    {
        if (auto* parent = panel.getParentComponent(); parentModal && parent != nullptr && ! parent->isCurrentlyModal())
            parent->enterModalState (true);
    }

    inline void enterModalState (juce::Component& panel)
    {
        if (! panel.isCurrentlyModal())
            panel.enterModalState (true);
    }

    inline void leaveModalState (juce::Component& panel)
    {
        if (panel.isCurrentlyModal())
            panel.exitModalState (1);
    }

    // Showing a panel: the modal state taken from a modal parent, then entered.
    inline void open (juce::Component& panel, bool parentModal)
    {
        takeModalStateFromParent (panel, parentModal);
        enterModalState (panel);
    }

    // Closing it: the modal state left, then given back to a modal parent.
    inline void close (juce::Component& panel, bool parentModal)
    {
        leaveModalState (panel);
        giveModalStateToParent (panel, parentModal);
    }

    // The picture of a panel button kind: 3 CANCEL, 5 SAVE, 8 NEW FOLDER, anything else OK.
    SharpPicture buttonPicture (int buttonKind);
}
