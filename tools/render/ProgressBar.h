#pragma once

#include <chrono>
#include <string>

// A progress bar on stderr for work that takes more than a moment. It draws only when stderr
// is a terminal, and only once the work has run for half a second.
class ProgressBar
{
public:
    explicit ProgressBar (std::string label);
    ~ProgressBar();

    void update (double fractionDone);

private:
    std::string label;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool toTerminal;
    bool drawn = false;
    int lastPercent = -1;
};
