#include "tests/windows/WindowsInput.h"

#include <algorithm>
#include <set>

#include <windows.h>

void WindowsInput::pump (int milliseconds)
{
    const auto end = GetTickCount64() + (ULONGLONG) milliseconds;

    while (GetTickCount64() < end)
    {
        MSG message;

        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }

        Sleep (5);
    }
}

void WindowsInput::click (juce::Point<int> point)
{
    INPUT events[3] {};
    events[0].type = events[1].type = events[2].type = INPUT_MOUSE;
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

    SelectObject (memory, previous);
    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return image;
}

void WindowsInput::save (const juce::Image& picture, const juce::File& png)
{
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

    for (int y = 0; y < std::min (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < std::min (a.getWidth(), b.getWidth()); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}
