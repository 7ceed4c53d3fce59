/*
 * Plays a repeatable session of automation, tempo changes and a sine signal through a ClapInstance
 * and collects the output. changesIn lists a block's changes, Song carries tempo and position from
 * block to block, and playInClap turns both into events. Nothing is random, so equal shapes give
 * equal input.
 */
#include "tests/host/ClapSession.h"

#include "plugin/ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace ClapSession
{
    namespace
    {
        // Each row holds block, sample within it, parameter and value; parameter -1 means a new
        // tempo in bpm. The latest sample is 511, so blocks need at least 512 samples to contain
        // them all.
        const std::vector<Change> sessionChanges {
            { 2, 0, ParameterIndex::depth, 0.7 },
            { 3, 200, ParameterIndex::sync, 1.0 },
            { 3, 201, ParameterIndex::rateSync, 0.5 },
            { 5, 300, -1, 96.0 },
            { 6, 128, ParameterIndex::flangerType, 1.0 },
            { 12, 77, ParameterIndex::delay, 0.3 },
            { 13, 5, ParameterIndex::mix, 0.7 },
            { 14, 511, ParameterIndex::level, 0.6 },
            { 16, 256, ParameterIndex::onBypass, 0.0 },
            { 20, 100, ParameterIndex::onBypass, 1.0 },
            { 26, 0, -1, 150.0 },
            { 28, 10, ParameterIndex::stereo, 1.0 },
            { 28, 400, ParameterIndex::feedback, 0.9 },
            { 30, 333, ParameterIndex::flangerType, 0.0 },
            { 33, 64, ParameterIndex::sync, 0.0 },
        };
    }

    std::vector<Change> changesIn (std::uint32_t block)
    {
        // The rate moves in every block, at a sample from 100 to 399: block 3 gives 211 and 0.3.
        // The cast leaves a value that a float holds exactly.
        std::vector<Change> changes { { block, 100 + (block * 37) % 300, ParameterIndex::rate,
                                        (double) (float) ((block % 10) / 10.0) } };
        for (const auto& change : sessionChanges)
            if (change.block == block)
                changes.push_back (change);
        // Events must reach the plug-in in time order. In block 3 the rate change at 211 was added
        // first but belongs after those at 200 and 201.
        std::stable_sort (changes.begin(), changes.end(), [] (const Change& a, const Change& b) { return a.time < b.time; });
        return changes;
    }

    double Song::quarterNotesAt (std::uint32_t sample) const
    {
        // sample must not lie before since, as the subtraction is unsigned. At 48000 Hz and 120
        // bpm, 24000 samples add one beat.
        const double secondsIn = (double) (sample - since) / shape.sampleRate;
        return (double) beats / clap::fixedPointFactor + secondsIn * bpm / 60.0;
    }

    clap::EventTransport Song::transport (std::uint32_t time) const
    {
        auto t = clapTransport (time, bpm, 0.0, true);
        // Puts in the stored fixed-point position directly, sparing it a conversion to double and
        // back.
        t.songPosBeats = beats;
        return t;
    }

    void Song::advanceTo (std::uint32_t sample)
    {
        beats = (clap::BeatTime) std::llround (quarterNotesAt (sample) * clap::fixedPointFactor);
        since = sample;
    }

    void Song::nextBlock()
    {
        advanceTo (shape.blockSize);
        // Samples count from zero in each block, so this block's end becomes the next one's start.
        since = 0;
    }

    std::vector<std::vector<float>> signal (int channels, std::uint32_t samples, int from)
    {
        std::vector<std::vector<float>> audio ((size_t) channels, std::vector<float> (samples));
        // from continues the sine across blocks, and the channel factor makes the channels differ.
        for (int ch = 0; ch < channels; ++ch)
            for (std::uint32_t i = 0; i < samples; ++i)
                audio[(size_t) ch][i] = 0.5f * std::sin (0.013f * (float) (from + (int) i + 1) * (float) (ch + 1));
        return audio;
    }

    std::vector<float> playInClap (ClapInstance& instance, const Shape& shape)
    {
        std::vector<float> output;
        Song song { shape };

        for (std::uint32_t block = 0; block < shape.blocks; ++block)
        {
            const auto atStart = song.transport (0);
            const auto changes = changesIn (block);
            std::vector<clap::EventParamValue> values;
            std::vector<clap::EventTransport> transports;
            // events points into both vectors, so they must not reallocate while filling.
            values.reserve (changes.size());
            transports.reserve (changes.size());
            std::vector<const clap::EventHeader*> events;

            for (const auto& change : changes)
            {
                if (change.parameter >= 0)
                {
                    values.push_back (clapParamEvent (change.time, (clap::Id) change.parameter, change.value));
                    events.push_back (&values.back().header);
                }
                else
                {
                    // Moves on at the old tempo first; setting bpm earlier would apply the new
                    // tempo to samples already played.
                    song.advanceTo (change.time);
                    song.bpm = change.value;
                    transports.push_back (song.transport (change.time));
                    events.push_back (&transports.back().header);
                }
            }

            auto audio = signal (2, shape.blockSize, (int) (block * shape.blockSize));
            instance.process (audio, events, &atStart);
            // Appends one channel's whole block after the other, not interleaved samples.
            for (const auto& channel : audio)
                output.insert (output.end(), channel.begin(), channel.end());
            song.nextBlock();
        }

        return output;
    }
}
