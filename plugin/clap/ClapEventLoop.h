#pragma once

#include "plugin/clap/ClapAbi.h"

#include <memory>

// JUCE's message loop in a CLAP host.
//
// Each instance keeps JUCE's own message thread alive (ClapMessageThread), as the other plug-in
// formats do on Linux: timers, asynchronous updates and the editor's repaints run there while no
// host drives them.
//
// While an editor is open, the host's main thread becomes JUCE's message thread
// (ClapHostDrivenLoop): the host calls back on its own loop, through a timer and the file
// descriptors JUCE waits on (the X display, the message queue), and each call dispatches what
// is pending. A host without timer and file-descriptor support cannot drive it: there JUCE's
// own message thread runs the editor too.
class ClapMessageThread
{
public:
    ClapMessageThread();
    ~ClapMessageThread();

private:
    struct Shared;
    std::unique_ptr<Shared> shared;
};

class ClapHostDrivenLoop
{
public:
    // Registers with the host; main thread.
    ClapHostDrivenLoop (const clap::Host& host, const clap::HostTimerSupport* timers, const clap::HostPosixFdSupport* fds);
    ~ClapHostDrivenLoop();

    static bool canRunIn (const clap::HostTimerSupport* timers, const clap::HostPosixFdSupport* fds);

    // The host's callbacks (main thread); a timer or descriptor that is not ours is ignored.
    void onTimer (clap::Id timer);
    void onFd (int fd);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
