// JUCE's Linux message-loop internals are needed here only: the X headers stay in this file.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "plugin/clap/ClapEventLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <algorithm>
#include <vector>

// SharedResourcePointer counts its users: the instances in a process share one message thread,
// which ends with the last of them. Defining the struct here keeps JUCE out of the header.
struct ClapMessageThread::Shared
{
    juce::SharedResourcePointer<juce::MessageThread> thread;
};

ClapMessageThread::ClapMessageThread()
    : shared (std::make_unique<Shared>())
{}

// Defaulted here, where Shared is complete, as unique_ptr needs the full type to delete it.
ClapMessageThread::~ClapMessageThread() = default;

//==============================================================================
struct ClapHostDrivenLoop::Impl final : private juce::LinuxEventLoopInternal::Listener
{
    Impl (const clap::Host& h, const clap::HostTimerSupport* t, const clap::HostPosixFdSupport* f)
        : host (h)
        , timers (t)
        , fds (f)
    {
        juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);

        // Often enough for the editor's animations; the descriptors bring input at once.
        if (timers != nullptr && ! timers->registerTimer (&host, 15, &timer))
            timer = clap::invalidId;

        // The listener reports later changes only, so the descriptors that exist already are
        // registered here.
        registerFds();
    }

    ~Impl() override
    {
        unregisterFds();

        // The id is still invalid when the host has no timers or refused one, so timers is not
        // null past this test.
        if (timer != clap::invalidId)
            timers->unregisterTimer (&host, timer);

        juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);
    }

    // Rebuilds the whole set: the host drops each descriptor it had accepted, then is offered
    // those JUCE waits on now.
    void fdCallbacksChanged() override
    {
        unregisterFds();
        registerFds();
    }

    void registerFds()
    {
        if (fds == nullptr)
            return;

        // A descriptor the host refuses is not recorded, so it is not unregistered later and onFd
        // ignores it.
        for (const int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            if (fds->registerFd (&host, fd, clap::fdRead | clap::fdError))
                registered.push_back (fd);
    }

    void unregisterFds()
    {
        for (const int fd : registered)
            fds->unregisterFd (&host, fd);

        registered.clear();
    }

    // First: the host's thread is JUCE's message thread before anything is registered.
    juce::SharedResourcePointer<juce::HostDrivenEventLoop> loop;
    const clap::Host& host;
    const clap::HostTimerSupport* timers;
    const clap::HostPosixFdSupport* fds;
    clap::Id timer = clap::invalidId;
    std::vector<int> registered;
};

ClapHostDrivenLoop::ClapHostDrivenLoop (const clap::Host& host, const clap::HostTimerSupport* timers,
                                        const clap::HostPosixFdSupport* fds)
    : impl (std::make_unique<Impl> (host, timers, fds))
{}

ClapHostDrivenLoop::~ClapHostDrivenLoop() = default;

// Either mechanism alone is enough to drive the loop.
bool ClapHostDrivenLoop::canRunIn (const clap::HostTimerSupport* timers, const clap::HostPosixFdSupport* fds)
{
    const bool hasTimers = timers != nullptr && timers->registerTimer != nullptr && timers->unregisterTimer != nullptr;
    const bool hasFds = fds != nullptr && fds->registerFd != nullptr && fds->unregisterFd != nullptr;
    return hasTimers || hasFds;
}

void ClapHostDrivenLoop::onTimer (clap::Id timer)
{
    if (timer == impl->timer)
        impl->loop->processPendingEvents();
}

void ClapHostDrivenLoop::onFd (int fd)
{
    // The search is over before the callback runs, as that may add or remove descriptors and so
    // rebuild the list through fdCallbacksChanged.
    if (std::find (impl->registered.begin(), impl->registered.end(), fd) != impl->registered.end())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}
