#pragma once

#include <emmintrin.h>

// The left and right samples of one moment in one SSE2 register (every x86-64 processor has
// SSE2). Each operation is the IEEE double operation of the scalar code, lane by lane, so a
// stereo flow written with pairs gives the bits of the same flow written per channel, in
// half the instructions - as long as it keeps the scalar code's order of operations, which
// is why there are no compound helpers here that would reorder anything.
struct StereoPair
{
    __m128d v;

    static StereoPair of (double left, double right) noexcept { return { _mm_set_pd (right, left) }; }
    static StereoPair both (double value) noexcept { return { _mm_set1_pd (value) }; }
    static StereoPair zero() noexcept { return { _mm_setzero_pd() }; }
    static StereoPair load (const double* leftThenRight) noexcept { return { _mm_load_pd (leftThenRight) }; }

    void store (double* leftThenRight) const noexcept { _mm_store_pd (leftThenRight, v); }
    double left() const noexcept { return _mm_cvtsd_f64 (v); }
    double right() const noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v)); }

    friend StereoPair operator- (StereoPair a) noexcept { return { _mm_xor_pd (a.v, _mm_set1_pd (-0.0)) }; }
    friend StereoPair operator+ (StereoPair a, StereoPair b) noexcept { return { _mm_add_pd (a.v, b.v) }; }
    friend StereoPair operator- (StereoPair a, StereoPair b) noexcept { return { _mm_sub_pd (a.v, b.v) }; }
    friend StereoPair operator* (StereoPair a, StereoPair b) noexcept { return { _mm_mul_pd (a.v, b.v) }; }
    friend StereoPair operator+ (StereoPair a, double b) noexcept { return a + both (b); }
    friend StereoPair operator- (StereoPair a, double b) noexcept { return a - both (b); }
    friend StereoPair operator* (StereoPair a, double b) noexcept { return a * both (b); }
    friend StereoPair operator* (double a, StereoPair b) noexcept { return both (a) * b; }

    StereoPair& operator+= (StereoPair b) noexcept { return *this = *this + b; }
};

// denormalGuard of both lanes: the same subtraction and addition of the tiny offset.
inline StereoPair denormalGuard (StereoPair sum) noexcept { return (sum - 1e-20) + 1e-20; }
