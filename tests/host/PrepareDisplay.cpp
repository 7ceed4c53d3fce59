// wendrel_prepare_display: makes a fresh virtual X display fit for JUCE windows (see
// XWindows::internWindowManagerAtoms), for the checks that start the Standalone on one.
#include "tests/host/XWindows.h"

int main()
{
    XWindows::internWindowManagerAtoms();
    return 0;
}
