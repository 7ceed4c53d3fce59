#pragma once

#include <atomic>

// Counts heap allocations (and the bytes they asked for) made by the current thread while a
// ScopedAllocationCount is alive.
// Linking AllocationCounter.cpp replaces the global operator new of the test program.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

    long count() const;
    long bytes() const;
};
