/* An LD_PRELOAD library for Ardour's headless Lua host, which cannot ask a session whether it is
 * modified: every call that marks a session modified (ARDOUR::Session::set_dirty) is appended
 * to the file WENDREL_DIRTY_LOG names, with a backtrace's first frames, then does its work. A
 * script writes its own marks into the same file, so the log tells when the session was
 * marked. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

/* Aligned: a C++ pointer to a member function marks a virtual one by its lowest bit, and Ardour
 * takes such pointers to set_dirty, which then lead here. */
__attribute__ ((aligned (16))) void _ZN6ARDOUR7Session9set_dirtyEv (void* session)
{
    static void (*original) (void*);
    if (original == NULL)
        *(void**) &original = dlsym (RTLD_NEXT, "_ZN6ARDOUR7Session9set_dirtyEv");

    const char* path = getenv ("WENDREL_DIRTY_LOG");
    if (path != NULL)
    {
        const int log = open (path, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (log >= 0)
        {
            void* frames[12];
            const int count = backtrace (frames, 12);
            (void) ! write (log, "set_dirty from:\n", 16);
            backtrace_symbols_fd (frames, count, log);
            close (log);
        }
    }

    original (session);
}
