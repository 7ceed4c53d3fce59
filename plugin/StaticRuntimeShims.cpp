// Compiled into the binaries that carry their own C++ runtime (cmake/StaticRuntime.cmake).
//
// libstdc++ 12, built against glibc 2.36, reads std::random_device's entropy through glibc's
// arc4random, new in 2.36; linked in, it alone would raise the glibc these binaries need from
// 2.35 (Ubuntu 22.04) to 2.36. This definition, kept inside the binary, serves it from the
// kernel's getrandom instead, which glibc has had since 2.25. Nothing of ours draws from it.
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <sys/random.h>

extern "C" __attribute__ ((visibility ("hidden"))) std::uint32_t arc4random() noexcept
{
    std::uint32_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*> (&value);
    std::size_t filled = 0;

    while (filled < sizeof value)
    {
        const auto got = getrandom (bytes + filled, sizeof value - filled, 0);

        if (got > 0)
            filled += (std::size_t) got;
        else if (errno != EINTR)
            break; // no kernel source at all: what was filled, rather than a hang
    }

    return value;
}
