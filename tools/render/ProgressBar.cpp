/*
 * Redraws a single stderr line in place by starting it with a carriage return, at most once for
 * each change of whole percent; the destructor ends that line if one was drawn.
 */
#include "tools/render/ProgressBar.h"

#include <cstdio>
#include <unistd.h>

ProgressBar::ProgressBar (std::string text)
    : label (std::move (text))
    , toTerminal (isatty (STDERR_FILENO) != 0)
{}

ProgressBar::~ProgressBar()
{
    if (drawn)
        std::fputs ("\n", stderr);
}

void ProgressBar::update (double fractionDone)
{
    if (! toTerminal || std::chrono::steady_clock::now() - started < std::chrono::milliseconds (500))
        return;

    const int percent = (int) (fractionDone * 100.0);

    if (percent == lastPercent)
        return;

    constexpr int width = 40;
    // Rounds down, so 99 percent fills 39 of the 40 cells and the bar is full only at 100.
    const int filled = percent * width / 100;
    std::fprintf (stderr, "\r%s [%s%s] %3d%%", label.c_str(), std::string ((size_t) filled, '#').c_str(),
                  std::string ((size_t) (width - filled), '.').c_str(), percent);
    std::fflush (stderr);
    lastPercent = percent;
    drawn = true;
}
