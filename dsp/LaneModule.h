#pragma once

#include "dsp/StereoPair.h"

// The per-sample calls of the module interface (processMono, processStereo), for a block whose
// step is written once for any lane type (dsp/Lanes.h) as Block::step (Lane): the mono call runs
// it on one lane, the stereo call on a pair. The circuits call step directly, without the
// virtual call, so that it inlines into their sample loops.
template <typename Block, typename Base>
class LaneModule : public Base
{
public:
    void processMono (double& sample) override { sample = self().step (sample); }

    void processStereo (double& left, double& right) override
    {
        const auto out = self().step (StereoPair::of (left, right));
        left = out.left();
        right = out.right();
    }

private:
    Block& self() noexcept { return static_cast<Block&> (*this); }
};
