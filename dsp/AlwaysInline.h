#pragma once

// Marks the steps a sample loop runs for every sample: the compiler inlines them whatever its
// size budget says, so that a whole circuit's flow becomes one loop body (a call per filter
// per sample would cost more than the filter).
#define WENDREL_ALWAYS_INLINE [[gnu::always_inline]]
