#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "gui/HostKeyboard.h"

#include <algorithm>
#include <vector>

namespace
{
    // The windows from window up to the root's child, innermost first, through JUCE's own
    // connection to the X server.
    std::vector<::Window> ancestorsOf (::Display* display, ::Window window)
    {
        std::vector<::Window> chain;
        auto& x11 = *juce::X11Symbols::getInstance();

        for (::Window current = window; current != 0;)
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;

            if (x11.xQueryTree (display, current, &root, &parent, &children, &count) == 0)
                break;

            if (children != nullptr)
                x11.xFree (children);

            chain.push_back (current);

            if (parent == root)
                break;

            current = parent;
        }

        return chain;
    }

    bool hasProperty (::Display* display, ::Window window, ::Atom property)
    {
        auto& x11 = *juce::X11Symbols::getInstance();
        int count = 0;
        bool found = false;

        if (auto* properties = x11.xListProperties (display, window, &count))
        {
            for (int i = 0; i < count && ! found; ++i)
                found = properties[i] == property;

            x11.xFree (properties);
        }

        return found;
    }
}

bool HostKeyboard::returnFocusToHost()
{
    auto* peer = editor.getPeer();
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();

    if (peer == nullptr || display == nullptr)
        return false;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto& x11 = *juce::X11Symbols::getInstance();
    const auto ownWindow = (::Window) peer->getNativeHandle();
    const auto chain = ancestorsOf (display, ownWindow);

    // The host's top-level window: the outermost that a window manager manages (it carries
    // WM_STATE), else the outermost of all.
    const auto managed = x11.xInternAtom (display, "WM_STATE", True);
    ::Window topLevel = chain.empty() ? 0 : chain.back();

    for (auto window : chain)
        if (managed != 0 && hasProperty (display, window, managed))
            topLevel = window;

    if (topLevel == 0 || topLevel == ownWindow)
        return false; // a window of its own: the keyboard is the editor's anyway

    ::Window focused = 0;
    int revert = 0;
    x11.xGetInputFocus (display, &focused, &revert);

    // Only a focus in the editor's window or below it is the editor's to give back.
    if (focused == 0 || focused == PointerRoot)
        return false;

    const auto focusChain = ancestorsOf (display, focused);

    if (std::find (focusChain.begin(), focusChain.end(), ownWindow) == focusChain.end())
        return false;

    x11.xSetInputFocus (display, topLevel, RevertToParent, CurrentTime);
    x11.xFlush (display);
    return true;
}
