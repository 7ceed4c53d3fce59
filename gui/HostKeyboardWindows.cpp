#include "gui/HostKeyboard.h"

#include <windows.h>

bool HostKeyboard::returnFocusToHost()
{
    auto* peer = editor.getPeer();

    if (peer == nullptr)
        return false;

    const auto ownWindow = static_cast<HWND> (peer->getNativeHandle());
    const auto topLevel = GetAncestor (ownWindow, GA_ROOT);

    if (topLevel == nullptr || topLevel == ownWindow)
        return false; // a window of its own: the keyboard is the editor's anyway

    // Only a focus in the editor's window or below it is the editor's to give back.
    const auto focused = GetFocus();

    if (focused == nullptr || (focused != ownWindow && ! IsChild (ownWindow, focused)))
        return false;

    return SetFocus (topLevel) != nullptr;
}
