// A synced sweep follows the host's song position while its transport plays: the same song
// position gives the same sound, a cycle starts at the song's start and at every whole multiple
// of its length, jumps of the position (loops, seeks) are caught up without a click, and a
// standing transport or a host without a position changes nothing.
#include "models/DeluxeElectricMistressFlanger.h"
#include "models/ElectricMistressFlanger.h"
#include "models/Flanger117.h"
#include "models/ModelLaws.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
    constexpr double sampleRate = 48000.0, bpm = 120.0;
    constexpr int blockSize = 512;
    constexpr double quarterNotesPerSample = bpm / 60.0 / sampleRate;

    const WavetableTriOscILP30& lfoOf (WendrelQT2090AudioProcessor& p, int type)
    {
        auto& model = p.getModel (type);
        switch (type)
        {
            case 0: return dynamic_cast<DeluxeElectricMistressFlanger&> (model).getLfo();
            case 1: return dynamic_cast<Flanger117&> (model).getLfo();
            default: return dynamic_cast<ElectricMistressFlanger&> (model).getLfo();
        }
    }

    // The table position a song position asks for, of a note value's cycle (c / 2 quarter notes).
    double songPhase (double quarterNotes, int note)
    {
        const double cycles = quarterNotes / (0.5 * (double) noteValues[(size_t) note].factor);
        return 1024.0 * (cycles - std::floor (cycles));
    }

    double wrappedDistance (double a, double b)
    {
        const double d = std::fmod (std::fabs (a - b), 1024.0);
        return std::min (d, 1024.0 - d);
    }

    struct Song
    {
        int type = 0;
        bool stereo = true; // a stereo layout with opposite sweeps, or a mono one
        int note = 3;       // the synced rate's note value
        std::optional<double> start = 0.0;
        bool playing = true;
        std::map<int, double> jumpsAtBlock; // the song position jumps to here at that block
        int seconds = 1;
        double ticksPerQuarterNote = 0.0; // the host rounds the positions it tells to its ticks
        int standingBlocks = 0;           // blocks of other audio while the transport stood, first
    };

    struct Rendered
    {
        juce::AudioBuffer<float> audio;
        std::vector<double> songPositions, lfoPhases; // at each block's end
    };

    Rendered render (const Song& song)
    {
        WendrelQT2090AudioProcessor p;
        const int channels = song.stereo ? 2 : 1;
        EXPECT_TRUE (setLayout (p, channels, channels));
        p.setParameter (ParameterIndex::flangerType, 0.5f * (float) song.type);
        p.setParameter (ParameterIndex::sync, 1.0f);
        p.setParameter (ParameterIndex::rateSync, noteValueUpperBound (song.note));
        p.setParameter (ParameterIndex::stereo, song.stereo ? 1.0f : 0.0f);
        p.setParameter (ParameterIndex::depth, 0.8f);

        TestPlayHead head;
        head.bpm = bpm;
        head.playing = song.playing;
        p.setPlayHead (&head);
        p.prepareToPlay (sampleRate, blockSize);

        juce::MidiBuffer midi;
        head.playing = false;
        head.quarterNotes = 4.0;
        auto beforeTheSong = noiseBuffer (channels, blockSize, 11);
        for (int block = 0; block < song.standingBlocks; ++block)
            p.processBlock (beforeTheSong, midi);
        head.playing = song.playing;

        Rendered result { noiseBuffer (channels, song.seconds * (int) sampleRate), {}, {} };
        std::optional<double> position = song.start;

        for (int block = 0, start = 0; start < result.audio.getNumSamples(); ++block, start += blockSize)
        {
            if (const auto jump = song.jumpsAtBlock.find (block); jump != song.jumpsAtBlock.end())
                position = jump->second;

            const int length = std::min (blockSize, result.audio.getNumSamples() - start);
            head.quarterNotes = position;
            if (position && song.ticksPerQuarterNote > 0.0)
                head.quarterNotes = std::round (*position * song.ticksPerQuarterNote) / song.ticksPerQuarterNote;
            juce::AudioBuffer<float> slice (result.audio.getArrayOfWritePointers(), channels, start, length);
            p.processBlock (slice, midi);

            if (position)
                *position += length * quarterNotesPerSample;

            result.songPositions.push_back (position.value_or (0.0));
            result.lfoPhases.push_back (lfoOf (p, song.type).getTablePhase());
        }

        p.setPlayHead (nullptr);
        return result;
    }

    bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                if (a.getSample (ch, i) != b.getSample (ch, i))
                    return false;
        return true;
    }

    // Every type, stereo and mono, a whole bar, a dotted and a triplet note value and 8/1.
    TEST (SongPosition, TheSweepIsAFunctionOfTheSongPosition)
    {
        const int bar = 3, dottedEighth = 10, quarterTriplet = 9, eightBars = 0;

        for (int type = 0; type < 3; ++type)
            for (const bool stereo : { true, false })
                for (const int note : { bar, dottedEighth, quarterTriplet, eightBars })
                {
                    const auto context = "type " + std::to_string (type + 1) + (stereo ? " stereo" : " mono") + " note "
                        + noteValues[(size_t) note].label;
                    const double cycle = 0.5 * (double) noteValues[(size_t) note].factor;
                    const int seconds = note == eightBars ? 1 : 2;
                    const auto fromTheStart = render ({ type, stereo, note, 0.0, true, {}, seconds });
                    const auto cyclesLater = render ({ type, stereo, note, 3.0 * cycle, true, {}, seconds });
                    const auto offTheGrid = render ({ type, stereo, note, 0.37 * cycle, true, {}, seconds });

                    EXPECT_TRUE (identical (fromTheStart.audio, cyclesLater.audio)) << context;
                    EXPECT_FALSE (identical (fromTheStart.audio, offTheGrid.audio)) << context;

                    // At every block's end, so at each cycle's start, the LFO stands where the song
                    // position asks, within the lock's tolerance.
                    for (const auto* rendered : { &fromTheStart, &offTheGrid })
                        for (size_t block = 0; block < rendered->lfoPhases.size(); ++block)
                            ASSERT_LE (
                                wrappedDistance (rendered->lfoPhases[block], songPhase (rendered->songPositions[block], note)),
                                WavetableTriOscILP30::lockTolerance + 1e-3)
                                << context << " block " << block;
                }
    }

    // A loop back and a seek while playing: the LFO's phase moves on smoothly, never by more than
    // its song step plus the catch-up's most per sample, and after a catch-up's length it is the
    // song's again.
    TEST (SongPosition, LoopsAndSeeksAreCaughtUpWithoutAJump)
    {
        const int note = 3;
        const auto rendered = render ({ 1, true, note, 0.0, true, { { 40, 1.25 }, { 120, 7.3 } }, 3 });

        WavetableTriOscILP30 lfo;
        lfo.setSampleRate ((float) sampleRate);
        const int catchUp = lfo.catchUpLength();
        const double step = 1024.0 * quarterNotesPerSample / (0.5 * noteValues[note].factor);
        const double mostPerBlock = blockSize * (step + 512.0 / catchUp) + 1e-3;

        for (size_t block = 1; block < rendered.lfoPhases.size(); ++block)
        {
            double moved = rendered.lfoPhases[block] - rendered.lfoPhases[block - 1];
            moved -= 1024.0 * std::floor ((moved + 512.0) / 1024.0);
            EXPECT_LE (std::fabs (moved), mostPerBlock) << "block " << block;
        }

        for (const int jumpBlock : { 40, 120 })
        {
            const auto jumped = (size_t) jumpBlock;
            EXPECT_GT (wrappedDistance (rendered.lfoPhases[jumped], songPhase (rendered.songPositions[jumped], note)), 1.0);

            const size_t caughtUp = jumped + (size_t) (catchUp / blockSize) + 1;
            for (size_t block = caughtUp; block < caughtUp + 20; ++block)
                EXPECT_LE (wrappedDistance (rendered.lfoPhases[block], songPhase (rendered.songPositions[block], note)),
                           WavetableTriOscILP30::lockTolerance + 1e-3)
                    << "block " << block;
        }
    }

    // A project played twice: the instance ran for different lengths while the transport stood
    // (and its LFO stood elsewhere when the song started). Once the catch-up is over and what
    // came in before the song has died away in the regeneration, the two plays agree to within
    // -120 dBFS, from the first half second on (without the delay lines' restart: -66 to -75).
    TEST (SongPosition, ThePlayOfASongDoesNotDependOnHowLongTheInstanceRanBefore)
    {
        for (int type = 0; type < 3; ++type)
        {
            Song song { type, true, 3, 0.0, true, {}, 2 };
            song.standingBlocks = 61;
            const auto afterAShortWait = render (song);
            song.standingBlocks = 127;
            const auto afterALongerOne = render (song);

            float peakDifference = 0.0f;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = (int) sampleRate / 2; i < afterAShortWait.audio.getNumSamples(); ++i)
                    peakDifference =
                        std::max (peakDifference,
                                  std::abs (afterAShortWait.audio.getSample (ch, i) - afterALongerOne.audio.getSample (ch, i)));

            EXPECT_LT (peakDifference, 1e-6f) << "type " << type + 1;
        }
    }

    // Ardour tells the position rounded to its ticks, 1/1920 of a quarter note: up to 0.13 ms off
    // at 120 bpm, a fifteenth of a table position for a bar's sweep, three for a 1/32 triplet's.
    // Started on a tick, at the song's start or in bar 10, the sweep plays exactly as for a host
    // that tells the position exactly, and still follows a seek.
    TEST (SongPosition, PositionsRoundedByTheHostPlayAsExactOnes)
    {
        const int bar = 3, thirtySecondTriplet = 18;

        for (const int note : { bar, thirtySecondTriplet })
            for (const double start : { 0.0, 37.1234567 })
            {
                Song exact { 1, true, note, start, true, { { 60, 9.5 } }, 2 };
                Song rounded = exact;
                rounded.ticksPerQuarterNote = 1920.0;
                rounded.start = exact.start = std::round (start * 1920.0) / 1920.0;
                EXPECT_TRUE (identical (render (exact).audio, render (rounded).audio)) << note << " from " << start;
            }
    }

    // A standing transport with a position, and a host that tells none: today's sound, to the bit.
    TEST (SongPosition, AStandingTransportOrNoPositionChangesNothing)
    {
        for (int type = 0; type < 3; ++type)
        {
            const auto withoutPosition = render ({ type, true, 3, std::nullopt, true, {}, 1 });
            const auto standing = render ({ type, true, 3, 5.3, false, {}, 1 });
            EXPECT_TRUE (identical (withoutPosition.audio, standing.audio)) << type;
        }
    }
}
