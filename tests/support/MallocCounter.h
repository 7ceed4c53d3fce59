#pragma once

// The malloc-level implementation of ScopedAllocationCount (MallocCounter.cpp) can count only
// what one loaded binary does: an allocation or release counts when the caller's stack passes
// through that binary's code (its own, or a library it calls), so that a host program's own
// allocations around a call into a plug-in are not the plug-in's.
namespace MallocCounter
{
    // Counts only for the binary that holds codeInBinary (any address of its code or data);
    // nullptr counts everything again.
    void attributeTo (const void* codeInBinary) noexcept;
}
