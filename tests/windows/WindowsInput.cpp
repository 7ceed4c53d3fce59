/*
 * Feeds mouse and keyboard events to the system and dispatches the calling thread's messages so
 * that its windows react and repaint. click and type call pump after each event they send, so a
 * window on this thread handles one before the next arrives. That makes the thread that owns the
 * windows the one to call from. capture copies what is on the screen at that moment, so pump first
 * to let pending painting finish; the image can then be saved, or measured by the two counting
 * functions.
 */
#include "tests/windows/WindowsInput.h"

#include <algorithm>
#include <set>

#include <windows.h>

namespace
{
    BOOL CALLBACK invalidate (HWND window, LPARAM)
    {
        // This only marks the areas as dirty; the painting happens when pump dispatches the
        // resulting WM_PAINT. Child windows need the flag because EnumThreadWindows does not list
        // them.
        RedrawWindow (window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return TRUE;
    }
}

void WindowsInput::pump (int milliseconds)
{
    const auto end = GetTickCount64() + (ULONGLONG) milliseconds;

    // The deadline is tested once per pass, so the last pass can overrun it, and zero milliseconds
    // dispatches nothing.
    while (GetTickCount64() < end)
    {
        // JUCE paints what changed at the display's vertical blank, which Wine's DXGI does not
        // report (WaitForVBlank is not implemented): the windows are asked to paint again here,
        // as often as a display would.
        EnumThreadWindows (GetCurrentThreadId(), invalidate, 0);
        MSG message;

        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }

        Sleep (16);
    }
}

void WindowsInput::click (juce::Point<int> point)
{
    INPUT events[3] {};
    events[0].type = events[1].type = events[2].type = INPUT_MOUSE;
    // Absolute moves span 0 to 65535 across the primary screen: at 1920 pixels wide, x = 1919
    // gives 65535 and x = 960 gives 32785.
    events[0].mi.dx = MulDiv (point.x, 65535, GetSystemMetrics (SM_CXSCREEN) - 1);
    events[0].mi.dy = MulDiv (point.y, 65535, GetSystemMetrics (SM_CYSCREEN) - 1);
    events[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    events[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    events[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;

    for (auto& event : events)
    {
        SendInput (1, &event, sizeof (INPUT));
        pump (120);
    }
}

void WindowsInput::type (const juce::String& text)
{
    for (auto character : text)
    {
        // The key that types the character on the keyboard's layout, with shift if it needs it.
        const auto keyAndShift = VkKeyScanW ((WCHAR) character);
        const auto key = (WORD) LOBYTE (keyAndShift);
        const bool shift = (HIBYTE (keyAndShift) & 1) != 0;
        INPUT events[4] {};
        int count = 0;
        const auto add = [&] (WORD virtualKey, DWORD flags) {
            events[count].type = INPUT_KEYBOARD;
            events[count].ki.wVk = virtualKey;
            events[count].ki.wScan = (WORD) MapVirtualKeyW (virtualKey, MAPVK_VK_TO_VSC);
            events[count++].ki.dwFlags = flags;
        };

        if (shift)
            add (VK_SHIFT, 0);
        add (key, 0);
        add (key, KEYEVENTF_KEYUP);
        // Shift goes up last so that it covers the whole key press: a shifted character takes four
        // events, a plain one two.
        if (shift)
            add (VK_SHIFT, KEYEVENTF_KEYUP);

        for (int i = 0; i < count; ++i)
        {
            SendInput (1, &events[i], sizeof (INPUT));
            pump (20);
        }
    }
}

void* WindowsInput::focusedWindow() { return GetFocus(); }

juce::Image WindowsInput::capture (juce::Point<int> topLeft, int width, int height)
{
    juce::Image image (juce::Image::RGB, width, height, true);
    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);
    auto* bitmap = CreateCompatibleBitmap (screen, width, height);
    auto* previous = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, width, height, screen, topLeft.x, topLeft.y, SRCCOPY);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto pixel = GetPixel (memory, x, y);
            image.setPixelAt (x, y, juce::Colour (GetRValue (pixel), GetGValue (pixel), GetBValue (pixel)));
        }

    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject (memory, previous);
    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return image;
}

void WindowsInput::save (const juce::Image& picture, const juce::File& png)
{
    // FileOutputStream appends to an existing file, which would leave the old picture in front.
    png.deleteFile();
    juce::FileOutputStream stream (png);
    juce::PNGImageFormat().writeImageToStream (picture, stream);
}

int WindowsInput::distinctColours (const juce::Image& picture)
{
    std::set<juce::uint32> colours;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            colours.insert (picture.getPixelAt (x, y).getARGB());

    return (int) colours.size();
}

int WindowsInput::differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;

    // Only the overlap from the top left corner is compared: 100x50 against 80x60 checks 80x50
    // pixels, and a difference in size adds nothing.
    for (int y = 0; y < std::min (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < std::min (a.getWidth(), b.getWidth()); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}
