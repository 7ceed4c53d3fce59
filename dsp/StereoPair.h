#pragma once

// The left and right samples of one moment side by side, in one register where the processor
// has one for two doubles: SSE2 on x86-64, NEON on AArch64, and two plain doubles elsewhere.
// Each operation is the IEEE double operation of a single sample, lane by lane (never fused
// into a multiply-add: the project compiles with -ffp-contract=off), so that a flow written
// for a lane type (dsp/Lanes.h) gives the same bits on one sample as on a pair, on every
// processor, in half the instructions. There are no compound helpers here: they could reorder
// the operations the flows are written in.
#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#else
#include <cmath>
#endif

struct StereoPair
{
#if defined(__SSE2__)
    __m128d v;
    using MaskBits = __m128d;
#elif defined(__aarch64__) && defined(__ARM_NEON)
    float64x2_t v;
    using MaskBits = uint64x2_t;
#else
    double v[2];
    struct MaskBits
    {
        bool lane[2];
    };
#endif

    // Which lanes a comparison holds in.
    struct Mask
    {
        MaskBits bits;
    };

    static StereoPair of (double left, double right) noexcept
    {
#if defined(__SSE2__)
        return { _mm_set_pd (right, left) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vsetq_lane_f64 (right, vdupq_n_f64 (left), 1) };
#else
        return { { left, right } };
#endif
    }

    static StereoPair both (double value) noexcept { return of (value, value); }
    static StereoPair zero() noexcept { return both (0.0); }

    // From and to two doubles on a 16-byte boundary.
    static StereoPair load (const double* leftThenRight) noexcept
    {
#if defined(__SSE2__)
        return { _mm_load_pd (leftThenRight) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vld1q_f64 (leftThenRight) };
#else
        return of (leftThenRight[0], leftThenRight[1]);
#endif
    }

    void store (double* leftThenRight) const noexcept
    {
#if defined(__SSE2__)
        _mm_store_pd (leftThenRight, v);
#elif defined(__aarch64__) && defined(__ARM_NEON)
        vst1q_f64 (leftThenRight, v);
#else
        leftThenRight[0] = v[0];
        leftThenRight[1] = v[1];
#endif
    }

    double left() const noexcept
    {
#if defined(__SSE2__)
        return _mm_cvtsd_f64 (v);
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return vgetq_lane_f64 (v, 0);
#else
        return v[0];
#endif
    }

    double right() const noexcept
    {
#if defined(__SSE2__)
        return _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v));
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return vgetq_lane_f64 (v, 1);
#else
        return v[1];
#endif
    }

    friend StereoPair operator- (StereoPair a) noexcept
    {
#if defined(__SSE2__)
        return { _mm_xor_pd (a.v, _mm_set1_pd (-0.0)) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vnegq_f64 (a.v) };
#else
        return of (-a.v[0], -a.v[1]);
#endif
    }

    friend StereoPair operator+ (StereoPair a, StereoPair b) noexcept
    {
#if defined(__SSE2__)
        return { _mm_add_pd (a.v, b.v) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vaddq_f64 (a.v, b.v) };
#else
        return of (a.v[0] + b.v[0], a.v[1] + b.v[1]);
#endif
    }

    friend StereoPair operator- (StereoPair a, StereoPair b) noexcept
    {
#if defined(__SSE2__)
        return { _mm_sub_pd (a.v, b.v) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vsubq_f64 (a.v, b.v) };
#else
        return of (a.v[0] - b.v[0], a.v[1] - b.v[1]);
#endif
    }

    friend StereoPair operator* (StereoPair a, StereoPair b) noexcept
    {
#if defined(__SSE2__)
        return { _mm_mul_pd (a.v, b.v) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vmulq_f64 (a.v, b.v) };
#else
        return of (a.v[0] * b.v[0], a.v[1] * b.v[1]);
#endif
    }

    friend StereoPair operator+ (StereoPair a, double b) noexcept { return a + both (b); }
    friend StereoPair operator+ (double a, StereoPair b) noexcept { return both (a) + b; }
    friend StereoPair operator- (StereoPair a, double b) noexcept { return a - both (b); }
    friend StereoPair operator* (StereoPair a, double b) noexcept { return a * both (b); }
    friend StereoPair operator* (double a, StereoPair b) noexcept { return both (a) * b; }

    StereoPair& operator+= (StereoPair b) noexcept { return *this = *this + b; }

    friend Mask operator>= (StereoPair a, double b) noexcept
    {
#if defined(__SSE2__)
        return { _mm_cmpge_pd (a.v, _mm_set1_pd (b)) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vcgeq_f64 (a.v, vdupq_n_f64 (b)) };
#else
        return { { { a.v[0] >= b, a.v[1] >= b } } };
#endif
    }

    friend Mask operator<= (StereoPair a, double b) noexcept
    {
#if defined(__SSE2__)
        return { _mm_cmple_pd (a.v, _mm_set1_pd (b)) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vcleq_f64 (a.v, vdupq_n_f64 (b)) };
#else
        return { { { a.v[0] <= b, a.v[1] <= b } } };
#endif
    }

    friend Mask operator> (StereoPair a, double b) noexcept
    {
#if defined(__SSE2__)
        return { _mm_cmpgt_pd (a.v, _mm_set1_pd (b)) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vcgtq_f64 (a.v, vdupq_n_f64 (b)) };
#else
        return { { { a.v[0] > b, a.v[1] > b } } };
#endif
    }

    // Whether a comparison holds in either lane.
    static bool any (Mask m) noexcept
    {
#if defined(__SSE2__)
        return _mm_movemask_pd (m.bits) != 0;
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return (vgetq_lane_u64 (m.bits, 0) | vgetq_lane_u64 (m.bits, 1)) != 0;
#else
        return m.bits.lane[0] || m.bits.lane[1];
#endif
    }

    // value in the lanes where the mask holds, elsewhere's lanes in the others.
    static StereoPair select (Mask where, double value, StereoPair elsewhere) noexcept
    {
#if defined(__SSE2__)
        return { _mm_or_pd (_mm_andnot_pd (where.bits, elsewhere.v), _mm_and_pd (where.bits, _mm_set1_pd (value))) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vbslq_f64 (where.bits, vdupq_n_f64 (value), elsewhere.v) };
#else
        return StereoPair::of (where.bits.lane[0] ? value : elsewhere.v[0], where.bits.lane[1] ? value : elsewhere.v[1]);
#endif
    }

    // The magnitude of each lane (the sign bit cleared).
    static StereoPair abs (StereoPair a) noexcept
    {
#if defined(__SSE2__)
        return { _mm_andnot_pd (_mm_set1_pd (-0.0), a.v) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vabsq_f64 (a.v) };
#else
        return StereoPair::of (std::fabs (a.v[0]), std::fabs (a.v[1]));
#endif
    }

    // Each lane rounded to single precision and back, as (double) (float) x does.
    static StereoPair roundedToFloat (StereoPair a) noexcept
    {
#if defined(__SSE2__)
        return { _mm_cvtps_pd (_mm_cvtpd_ps (a.v)) };
#elif defined(__aarch64__) && defined(__ARM_NEON)
        return { vcvt_f64_f32 (vcvt_f32_f64 (a.v)) };
#else
        return StereoPair::of ((double) (float) a.v[0], (double) (float) a.v[1]);
#endif
    }
};
