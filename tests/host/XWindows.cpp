/*
 * Talks to the X server over one shared connection that display() opens at first use. The
 * functions that need the server ask for it first and do nothing or return 0 when there is none.
 * Those that change something end with XSync, so the server has handled the requests before the
 * caller goes on.
 */
#include "tests/host/XWindows.h"

#include <X11/Xlib.h>

#include <functional>
#include <initializer_list>

namespace XWindows
{
    namespace
    {
        // The static is set once, so a failed open is remembered as null too and not tried again.
        // The connection stays open until the process ends.
        Display* display()
        {
            static Display* shared = XOpenDisplay (nullptr);
            return shared;
        }
    }

    void internWindowManagerAtoms()
    {
        if (auto* d = display())
        {
            for (const char* name :
                 { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_PING",
                   "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE",
                   "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS", "_NET_WM_ALLOWED_ACTIONS",
                   "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_WIN_HINTS", "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE" })
                XInternAtom (d, name, False);

            XSync (d, False);
        }
    }

    unsigned long createWindow (int width, int height)
    {
        auto* d = display();

        if (d == nullptr)
            return 0;

        const auto window = XCreateSimpleWindow (d, DefaultRootWindow (d), 0, 0, (unsigned) width, (unsigned) height, 0, 0, 0);
        XMapWindow (d, window);
        XSync (d, False);
        return window;
    }

    unsigned long focusedWindow()
    {
        auto* d = display();
        Window focused = 0;
        int revert = 0;

        if (d != nullptr)
            XGetInputFocus (d, &focused, &revert);

        // Without a display focused is still 0, which is also the value of X11's None, so
        // PointerRoot is the one special value left to map.
        return focused == PointerRoot ? 0 : focused;
    }

    void destroyWindow (unsigned long window)
    {
        if (auto* d = display(); d != nullptr && window != 0)
        {
            XDestroyWindow (d, window);
            XSync (d, False);
        }
    }

    int growCollapsedParents (int width, int height)
    {
        auto* d = display();

        if (d == nullptr)
            return 0;

        int grown = 0;
        // A std::function, because the lambda has to call itself for each child.
        const std::function<void (Window)> visit = [&] (Window window) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;

            if (XQueryTree (d, window, &root, &parent, &children, &count) == 0)
                return;

            XWindowAttributes outer {};
            // Measured before the loop resizes the window, so each matching child counts, even two
            // in the same parent.
            const bool collapsed = XGetWindowAttributes (d, window, &outer) != 0 && outer.width == 1 && outer.height == 1;

            for (unsigned i = 0; i < count; ++i)
            {
                XWindowAttributes inner {};

                if (collapsed && XGetWindowAttributes (d, children[i], &inner) != 0 && inner.width == width
                    && inner.height == height)
                {
                    XResizeWindow (d, window, (unsigned) width, (unsigned) height);
                    ++grown;
                }

                visit (children[i]);
            }

            // Xlib allocates the list and leaves it to the caller to free; it is null for a window
            // without children.
            if (children != nullptr)
                XFree (children);
        };

        visit (DefaultRootWindow (d));
        XSync (d, False);
        return grown;
    }
}
