#pragma once

#include "plugin/clap/ClapAbi.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The host's transport as the processor's play head shows it, for the part of the block being
// rendered: a block split at an event reports the song position at the part's first sample.
class ClapPlayHead final : public juce::AudioPlayHead
{
public:
    void setSampleRate (double rate) noexcept { sampleRate = rate; }

    // Until the next block tells one, there is no transport (a new activation starts without
    // the last one's).
    void forget() noexcept { hasTransport = false; }

    // At the start of each block (transport may be null: the host has none).
    void startBlock (const clap::EventTransport* transport) noexcept
    {
        hasTransport = transport != nullptr;
        since = 0;

        if (hasTransport)
            current = *transport;
    }

    // A transport event inside the block replaces what the block began with from its sample on.
    void update (const clap::EventTransport& transport, std::uint32_t at) noexcept
    {
        hasTransport = true;
        current = transport;
        since = at;
    }

    void setOffset (std::uint32_t samplesIntoBlock) noexcept { offset = samplesIntoBlock; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasTransport)
            return {};

        PositionInfo info;
        const bool hasTempo = (current.flags & clap::transportHasTempo) != 0 && current.tempo > 0.0;
        const double secondsIn = sampleRate > 0.0 ? (double) (offset - since) / sampleRate : 0.0;

        if (hasTempo)
            info.setBpm (current.tempo);

        info.setIsPlaying ((current.flags & clap::transportIsPlaying) != 0);
        info.setIsRecording ((current.flags & clap::transportIsRecording) != 0);

        if ((current.flags & clap::transportHasBeatsTimeline) != 0)
        {
            const double beats = (double) current.songPosBeats / clap::fixedPointFactor;
            info.setPpqPosition (hasTempo ? beats + secondsIn * current.tempo / 60.0 : beats);
            info.setPpqPositionOfLastBarStart ((double) current.barStart / clap::fixedPointFactor);
            info.setBarCount (current.barNumber);
        }

        if ((current.flags & clap::transportHasSecondsTimeline) != 0)
            info.setTimeInSeconds ((double) current.songPosSeconds / clap::fixedPointFactor + secondsIn);

        if ((current.flags & clap::transportHasTimeSignature) != 0 && current.timeSigNumerator > 0
            && current.timeSigDenominator > 0)
            info.setTimeSignature (TimeSignature { current.timeSigNumerator, current.timeSigDenominator });

        return info;
    }

private:
    clap::EventTransport current {};
    bool hasTransport = false;
    double sampleRate = 0.0;
    std::uint32_t offset = 0, since = 0; // the part's first sample; the transport's own
};
