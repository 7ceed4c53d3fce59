#pragma once

#include "tests/host/ClapHost.h"

#include <cstdint>
#include <vector>

// A session as a CLAP host plays it, with automation inside blocks: every parameter moves, the
// type switches and cross-fades, the bypass fades out and in, the tempo changes inside a block
// and at a block's start, the song plays on with SYNC locked to it. The CLAP host check plays
// it on x86-64 and under qemu on aarch64 (the same bits), the host check beside the VST3 edition
// (the same bits again).
namespace ClapSession
{
    constexpr double sampleRate = 48000.0;
    constexpr std::uint32_t blockSize = 512;
    constexpr std::uint32_t blocks = 40;

    // The rate and blocks the session is played in; the changes fall at the same samples of
    // each block, the first 512.
    struct Shape
    {
        double sampleRate = ClapSession::sampleRate;
        std::uint32_t blockSize = ClapSession::blockSize, blocks = ClapSession::blocks;
    };

    struct Change
    {
        std::uint32_t block, time;
        int parameter; // -1: a tempo change
        double value;
    };

    // The changes of one block, with the rate automated in every block, in time order.
    std::vector<Change> changesIn (std::uint32_t block);

    // The song's position as a CLAP host gives it (2^31 to the beat), and as the processor reads
    // it at a sample of the block: from the last transport given, at its tempo.
    struct Song
    {
        Shape shape;
        double bpm = 120.0;
        clap::BeatTime beats = 0;
        std::uint32_t since = 0; // the sample of the block the position was given for

        double quarterNotesAt (std::uint32_t sample) const;
        clap::EventTransport transport (std::uint32_t time) const;
        // Moves the position to a sample of the block (at the current tempo).
        void advanceTo (std::uint32_t sample);
        // On to the next block's start.
        void nextBlock();
    };

    // The input: a sine per channel, continuing from sample `from`.
    std::vector<std::vector<float>> signal (int channels, std::uint32_t samples, int from = 0);

    // Plays the session through an active instance; answers the output, block by block, left
    // then right.
    std::vector<float> playInClap (ClapInstance& instance, const Shape& shape = {});
}
