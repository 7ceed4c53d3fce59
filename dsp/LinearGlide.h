#pragma once

// A value that moves linearly to its target in a fixed number of steps, the last step landing
// on the target exactly. Each owner computes the step when it starts a glide, with its own
// rounding, so the glide itself is the same arithmetic for all of them.
template <typename Value>
struct LinearGlide
{
    Value current {};
    Value target {};
    Value step {};
    int count = 0;
    int length = 0;

    void start (Value newStep) noexcept
    {
        count = 0;
        step = newStep;
    }

    // Jumps to the target; no glide runs.
    void settle() noexcept
    {
        current = target;
        count = length;
        step = Value();
    }

    void advance() noexcept
    {
        if (count < length)
        {
            ++count;
            current += step;

            if (count >= length)
                current = target;
        }
    }
};
