#pragma once

// Counts heap allocations (and the bytes they asked for) and releases made by the current
// thread while a ScopedAllocationCount is alive.
//
// Two implementations share this interface:
//  - AllocationCounter.cpp replaces the global operator new and delete of the test program
//    (it works beside the sanitizers' allocators);
//  - MallocCounter.cpp replaces malloc and its family instead, which every operator new
//    reaches too. A program that exports it (ENABLE_EXPORTS) also counts what the plug-in
//    binaries it loads allocate, in their own code and in the format wrappers around it.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

    long count() const;
    long bytes() const;
    long releases() const;
};
