#include "tests/support/MallocCounter.h"

#include "tests/support/AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <dlfcn.h>
#include <execinfo.h>

// The C library's own allocator, under the names glibc keeps for programs that replace the
// public ones.
extern "C"
{
    void* __libc_malloc (std::size_t size);
    void* __libc_calloc (std::size_t count, std::size_t size);
    void* __libc_realloc (void* p, std::size_t size);
    void* __libc_memalign (std::size_t alignment, std::size_t size);
    void __libc_free (void* p);
}

namespace
{
    // Constant-initialised and in the program itself: reading them allocates nothing, so they
    // can be read from inside malloc.
    thread_local bool counting = false;
    thread_local long allocations = 0;
    thread_local long allocatedBytes = 0;
    thread_local long releasedBlocks = 0;
    thread_local bool unwinding = false;
    const void* attributedBinary = nullptr;

    // Whether the caller's stack passes through the attributed binary (or none is set). The
    // unwinder's own allocations, if any, are not counted.
    bool isAttributed() noexcept
    {
        if (attributedBinary == nullptr)
            return true;

        if (unwinding)
            return false;

        unwinding = true;
        void* frames[128];
        const int depth = backtrace (frames, 128);
        bool found = false;

        for (int i = 0; i < depth && ! found; ++i)
        {
            Dl_info info;
            found = dladdr (frames[i], &info) != 0 && info.dli_fbase == attributedBinary;
        }

        unwinding = false;
        return found;
    }

    void noteAllocation (std::size_t size) noexcept
    {
        if (counting && isAttributed())
        {
            ++allocations;
            allocatedBytes += (long) size;
        }
    }

    void noteRelease (void* p) noexcept
    {
        if (counting && p != nullptr && isAttributed())
            ++releasedBlocks;
    }
}

void MallocCounter::attributeTo (const void* codeInBinary) noexcept
{
    attributedBinary = nullptr;
    Dl_info info;

    if (codeInBinary != nullptr && dladdr (codeInBinary, &info) != 0)
    {
        void* frames[1];
        backtrace (frames, 1); // the unwinder loads on its first call, allocating: not in malloc
        attributedBinary = info.dli_fbase;
    }
}

ScopedAllocationCount::ScopedAllocationCount()
{
    allocations = 0;
    allocatedBytes = 0;
    releasedBlocks = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount() { counting = false; }

long ScopedAllocationCount::count() const { return allocations; }

long ScopedAllocationCount::bytes() const { return allocatedBytes; }

long ScopedAllocationCount::releases() const { return releasedBlocks; }

// Every library of the process, libstdc++'s operator new and the C library's own calls
// included, binds to these.
extern "C"
{
    void* malloc (std::size_t size) noexcept
    {
        noteAllocation (size);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        noteAllocation (count * size);
        return __libc_calloc (count, size);
    }

    // A reallocation is counted as an allocation (it may move the block) unless it only frees.
    void* realloc (void* p, std::size_t size) noexcept
    {
        if (size == 0 && p != nullptr)
            noteRelease (p);
        else
            noteAllocation (size);

        return __libc_realloc (p, size);
    }

    void free (void* p) noexcept
    {
        noteRelease (p);
        __libc_free (p);
    }

    void* memalign (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation (size);
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept { return memalign (alignment, size); }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        void* p = memalign (alignment, size);

        if (p == nullptr)
            return ENOMEM;

        *result = p;
        return 0;
    }
}
