/*
 * Reads a sound file into a float buffer and writes one back as WAV. Both functions check each
 * step in turn and return at the first failure with a text fit for the user, so the order of the
 * checks decides which message appears.
 */
#include "tools/render/AudioFiles.h"

juce::String readAudioFile (const juce::File& file, LoadedAudio& loaded)
{
    if (! file.existsAsFile())
        return "cannot read " + file.getFullPathName() + ": no such file";

    // A null stream is told apart from a missing file, which was ruled out above, so the message
    // can name the likelier cause.
    auto stream = file.createInputStream();

    if (stream == nullptr)
        return "cannot read " + file.getFullPathName() + ": "
            + (file.hasReadAccess() ? "it would not open" : "permission denied");

    juce::AudioFormatManager formats;
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (stream)));

    if (reader == nullptr)
        return file.getFileName() + " is not a WAV, AIFF or FLAC file this program can read";

    if (reader->numChannels < 1 || reader->numChannels > 2)
        return file.getFileName() + " has " + juce::String (reader->numChannels) + " channels; the flanger takes mono or stereo";

    // The length must fit an int for the casts below; stopping at half the maximum also leaves
    // room for adding to it.
    if (reader->lengthInSamples > std::numeric_limits<int>::max() / 2 || reader->sampleRate <= 0.0)
        return file.getFileName() + " is too long or has no sample rate";

    loaded.sampleRate = reader->sampleRate;
    loaded.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);

    // On failure here the buffer is already sized and the rate set, so loaded counts only when the
    // returned text is empty.
    if (! reader->read (&loaded.samples, 0, (int) reader->lengthInSamples, 0, true, true))
        return "cannot read the samples of " + file.getFileName();

    return {};
}

juce::String writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitDepth)
{
    if (! file.getParentDirectory().createDirectory())
        return "cannot create the folder " + file.getParentDirectory().getFullPathName();

    // A FileOutputStream opens an existing file at its end, so without this the new WAV data would
    // follow the old.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        return "cannot write " + file.getFullPathName() + ": " + stream->getStatus().getErrorMessage();

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bitDepth, {}, 0));

    if (writer == nullptr)
        return "cannot write a " + juce::String (bitDepth) + "-bit WAV file at " + juce::String (sampleRate) + " Hz";

    // Ownership passes only when a writer was created; on the failure path above, the unique_ptr
    // still deletes the stream.
    stream.release(); // the writer owns the stream now

    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        return "writing " + file.getFullPathName() + " failed";

    return {};
}
