/*
 * Replaces the program's global operator new and delete with versions that go through malloc and
 * free, and tallies them per thread while a ScopedAllocationCount is alive. Its constructor clears
 * and starts the thread's figures, and its destructor stops them.
 */
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
    // Shared by all scopes on a thread: a nested scope would reset the outer one's figures and
    // stop its counting.
    thread_local bool counting = false;
    thread_local long allocations = 0;
    thread_local long allocatedBytes = 0;
    thread_local long releasedBlocks = 0;

    void* allocate (std::size_t size)
    {
        if (counting)
        {
            ++allocations;
            allocatedBytes += (long) size;
        }

        // malloc (0) may return null, but operator new must return a real pointer even for size 0.
        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void release (void* p) noexcept
    {
        // Blocks allocated before counting began are included; deleting null is not a release.
        if (counting && p != nullptr)
            ++releasedBlocks;

        std::free (p);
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

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow form must report failure as null, so the bad_alloc is caught here.
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
