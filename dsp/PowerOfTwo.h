#pragma once

#include <cstdint>
#include <cstring>

// 2^e, built from its bits, for -1022 <= e <= 1023: a multiplication by it is exact.
inline double powerOfTwo (int e) noexcept
{
    const std::uint64_t bits = (std::uint64_t) (e + 1023) << 52;
    double result;
    std::memcpy (&result, &bits, sizeof result);
    return result;
}
