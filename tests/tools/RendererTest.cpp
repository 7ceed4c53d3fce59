// Runs the built wendrel-render program as a user would and checks what it writes and says.
#include "plugin/PresetLibrary.h"
#include "plugin/WendrelQT2090AudioProcessor.h"
#include "tools/render/AudioFiles.h"
#include "tools/render/MusicalSignals.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
    // What one run leaves for the tests to check: the exit code and everything printed, with both
    // output streams merged into one text.
    struct Run
    {
        int exitCode;
        juce::String output;
    };

    // Runs the program to its end inside the folder, so tests can pass bare names such as in.wav.
    // Each argument is wrapped in single quotes and reaches the program as one literal word,
    // spaces included; quotes inside an argument are not escaped, so it must not contain a single
    // quote.
    Run runRenderer (const juce::StringArray& arguments, const juce::File& folder)
    {
        // A shell so that stderr lands in the output and the working folder is ours.
        juce::String command =
            "cd " + folder.getFullPathName().quoted ('\'') + " && " + juce::String (WENDREL_RENDERER).quoted ('\'');
        for (const auto& argument : arguments)
            command << " " << argument.quoted ('\'');
        command << " 2>&1";

        juce::ChildProcess process;
        EXPECT_TRUE (process.start (juce::StringArray { "/bin/sh", "-c", command }));
        // Reading comes before waiting because it drains the pipe until the child closes it. A
        // child with much to say would otherwise fill the pipe and stall, and the wait would run
        // out. The 120 s limit therefore covers just the time from the end of the output to the
        // exit.
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (120000);
        // The shell returns the status of the last command it ran, so this is the renderer's own
        // code, or that of cd if the folder could not be entered.
        return { (int) process.getExitCode(), output };
    }

    // GoogleTest builds a new fixture for each test, so files such as in.wav and out.wav are never
    // shared between tests.
    class Renderer : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // createTempFile only picks an unused name; the directory has to be made separately
            // before a shell can change into it.
            folder = juce::File::createTempFile ("wendrel-render-test");
            folder.createDirectory();
        }

        void TearDown() override { folder.deleteRecursively(); }

        // Writes half a second of sine at amplitude 0.4. The phase step is fixed per sample, so
        // the pitch follows the rate: channel 0 advances 0.03 radians a sample, about 211 Hz at
        // 44100 and 153 Hz at 32000. Channel 1 runs at twice that, so swapped or merged channels
        // would show up in a comparison.
        juce::File writeTestFile (const juce::String& name, int channels, double rate, int bits, juce::AudioFormat&& format)
        {
            const auto file = folder.getChildFile (name);
            juce::AudioBuffer<float> audio (channels, (int) rate / 2);
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < audio.getNumSamples(); ++i)
                    audio.setSample (ch, i, 0.4f * std::sin (0.03f * (float) i * (float) (ch + 1)));

            auto stream = std::make_unique<juce::FileOutputStream> (file);
            std::unique_ptr<juce::AudioFormatWriter> writer (
                format.createWriterFor (stream.get(), rate, (unsigned) channels, bits, {}, 0));
            EXPECT_NE (writer, nullptr);
            // A writer that was created owns the stream and deletes it, so the unique_ptr lets go
            // here to prevent a second delete. The header is completed when the writer is
            // destroyed on return, so callers get a finished file.
            stream.release();
            writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
            return file;
        }

        // The caller owns the reader. It is null when none of JUCE's basic formats can read the
        // file, which is how the tests notice missing or broken output.
        std::unique_ptr<juce::AudioFormatReader> open (const juce::File& file)
        {
            juce::AudioFormatManager formats;
            formats.registerBasicFormats();
            return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file));
        }

        juce::File folder;
    };

    // The cases vary format, channel count, rate and bit depth together. Whatever goes in, the
    // output must be stereo 32-bit float at the input's rate.
    TEST_F (Renderer, RoundTripOfEachInputFormat)
    {
        struct Case
        {
            juce::String name;
            int channels;
            double rate;
            int bits;
            // A factory rather than a format object: the initialiser list copies its cases into
            // the vector, and a std::function can be copied where a unique_ptr cannot.
            std::function<juce::AudioFormat*()> format;
        };
        const std::vector<Case> cases {
            { "in.wav", 2, 48000.0, 24, [] { return new juce::WavAudioFormat(); } },
            { "in.aiff", 1, 44100.0, 16, [] { return new juce::AiffAudioFormat(); } },
            { "in.flac", 2, 96000.0, 16, [] { return new juce::FlacAudioFormat(); } },
        };

        for (const auto& c : cases)
        {
            std::unique_ptr<juce::AudioFormat> format (c.format());
            // The move is only a cast to suit the parameter type. The format object is used in
            // place and still belongs to the unique_ptr.
            writeTestFile (c.name, c.channels, c.rate, c.bits, std::move (*format));

            const auto run = runRenderer ({ "--type", "2", "--depth", "0.7", "--tail", "0.25", c.name, "out.wav" }, folder);
            ASSERT_EQ (run.exitCode, 0) << run.output;
            EXPECT_TRUE (run.output.contains ("flangerType: Type 2")) << run.output;
            // Options take 0 to 1 but the report uses a scale of 0 to 10, so 0.7 appears as 7.00.
            EXPECT_TRUE (run.output.contains ("depth: 7.00")) << run.output;

            auto reader = open (folder.getChildFile ("out.wav"));
            ASSERT_NE (reader, nullptr) << c.name;
            EXPECT_EQ (reader->sampleRate, c.rate);
            EXPECT_EQ (reader->numChannels, 2u);
            EXPECT_EQ (reader->bitsPerSample, 32u);
            EXPECT_TRUE (reader->usesFloatingPointData);
            // Half a second of input plus the 0.25 s tail: at 48000 that is 24000 + 12000 = 36000
            // samples, and at 44100 it is 22050 + 11025 = 33075.
            EXPECT_EQ (reader->lengthInSamples, (juce::int64) (c.rate / 2) + (juce::int64) (c.rate / 4));

            juce::AudioBuffer<float> out (2, (int) reader->lengthInSamples);
            reader->read (&out, 0, out.getNumSamples(), 0, true, true);
            // Measures the right channel, over the input's length without the tail, so the mono
            // case fails if its signal reaches only the left side. The input sine has an RMS of
            // about 0.28, which leaves the effect plenty of room above 0.05.
            EXPECT_GT (out.getRMSLevel (1, 0, (int) c.rate / 2), 0.05f) << c.name;
        }
    }

    TEST_F (Renderer, MatchesTheProcessorAndWritesRequestedBitDepths)
    {
        writeTestFile ("in.wav", 2, 44100.0, 32, juce::WavAudioFormat());

        for (int bits : { 16, 24 })
        {
            const auto run = runRenderer ({ "--bits", juce::String (bits), "--tail", "0", "in.wav", "out.wav" }, folder);
            ASSERT_EQ (run.exitCode, 0) << run.output;
            auto reader = open (folder.getChildFile ("out.wav"));
            ASSERT_NE (reader, nullptr);
            EXPECT_EQ (reader->bitsPerSample, (unsigned) bits);
        }

        // 32-bit float output equals the processor run directly with the same settings.
        const auto run =
            runRenderer ({ "--feedback", "0.9", "--tail", "0", "--tempo", "100", "--sync", "1", "in.wav", "out.wav" }, folder);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        auto reader = open (folder.getChildFile ("out.wav"));
        juce::AudioBuffer<float> rendered (2, (int) reader->lengthInSamples);
        reader->read (&rendered, 0, rendered.getNumSamples(), 0, true, true);

        auto input = open (folder.getChildFile ("in.wav"));
        juce::AudioBuffer<float> expected (2, (int) input->lengthInSamples);
        input->read (&expected, 0, expected.getNumSamples(), 0, true, true);

        // Supplies the tempo that the run above got from --tempo and leaves the other position
        // fields unset.
        struct Tempo final : juce::AudioPlayHead
        {
            juce::Optional<PositionInfo> getPosition() const override
            {
                PositionInfo i;
                i.setBpm (100.0);
                return i;
            }
        } tempo;

        // Only the parameters named on the command line are set. The comparison relies on all
        // others having the same defaults here and in the program.
        WendrelQT2090AudioProcessor p;
        p.setParameter (ParameterIndex::feedback, 0.9f);
        p.setParameter (ParameterIndex::sync, 1.0f);
        p.setPlayHead (&tempo);
        p.prepareToPlay (44100.0, 512);
        juce::MidiBuffer midi;
        for (int start = 0; start < expected.getNumSamples(); start += 512)
        {
            // The block refers to the memory of expected instead of copying it, so each call
            // replaces that stretch of input with processed sound. The last block is shorter:
            // 22050 samples make 43 blocks of 512 and one of 34.
            juce::AudioBuffer<float> block (expected.getArrayOfWritePointers(), 2, start,
                                            std::min (512, expected.getNumSamples() - start));
            p.processBlock (block, midi);
        }
        // The processor holds a plain pointer to the local tempo object, so it is detached once
        // the last block is done.
        p.setPlayHead (nullptr);

        // The lengths must agree before the loop, which indexes both buffers by the length of
        // expected. Samples are then compared exactly, without a tolerance, and the first
        // difference ends the test instead of reporting thousands.
        ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < expected.getNumSamples(); ++i)
                ASSERT_EQ (rendered.getSample (ch, i), expected.getSample (ch, i)) << ch << " " << i;
    }

    // --start plays the song from there: a synced sweep (a bar long at the default note value)
    // sounds the same from bar 1 and bar 3, and different from beat 2.
    TEST_F (Renderer, TheStartPositionLocksTheSyncedSweepToTheBar)
    {
        writeTestFile ("in.wav", 2, 48000.0, 32, juce::WavAudioFormat());
        // Returns the whole output file as bytes, so two renders are equal only if header and
        // samples both match. Each start gets its own output name, which keeps a failed run from
        // picking up an earlier result.
        const auto renderFrom = [this] (const juce::String& start) {
            const auto name = "from-" + start + ".wav";
            const auto run =
                runRenderer ({ "--sync", "1", "--depth", "0.8", "--tail", "0", "--start", start, "in.wav", name }, folder);
            // EXPECT rather than ASSERT, because ASSERT returns without a value and would not
            // compile in a lambda that returns data.
            EXPECT_EQ (run.exitCode, 0) << run.output;
            juce::MemoryBlock data;
            folder.getChildFile (name).loadFileAsData (data);
            return data;
        };

        // The start is counted in beats from 0 with four to the bar, so 0 is bar 1, 8 is bar 3 and
        // 1 is the second beat of bar 1.
        const auto barOne = renderFrom ("0"), barThree = renderFrom ("8"), beatTwo = renderFrom ("1");
        // Two failed renders would both give empty blocks and compare equal, so the size is
        // checked first.
        EXPECT_GT (barOne.getSize(), 1000u);
        EXPECT_EQ (barOne, barThree);
        EXPECT_NE (barOne, beatTwo);
        EXPECT_EQ (runRenderer ({ "--start", "soon", "in.wav", "out.wav" }, folder).exitCode, 2);
    }

    // The exit code tells two kinds of failure apart: 1 for a named input that cannot be used, 2
    // for a command line that is refused. The message must also contain the given words, so a run
    // that fails for another reason does not pass.
    TEST_F (Renderer, BadInputGivesAClearErrorAndANonZeroExit)
    {
        writeTestFile ("in.wav", 2, 44100.0, 16, juce::WavAudioFormat());
        writeTestFile ("surround.wav", 6, 44100.0, 16, juce::WavAudioFormat());
        folder.getChildFile ("text.wav").replaceWithText ("not audio at all");

        struct Case
        {
            juce::StringArray arguments;
            int exitCode;
            juce::String message;
        };
        // The mix of -0.1 also checks that a value starting with a dash is taken as the option's
        // value and not as another option. A lone --depth covers an option at the very end with
        // nothing after it.
        const std::vector<Case> cases {
            { { "missing.wav", "out.wav" }, 1, "no such file" },
            { { "text.wav", "out.wav" }, 1, "is not a WAV, AIFF or FLAC file" },
            { { "surround.wav", "out.wav" }, 1, "has 6 channels" },
            { { "in.wav", "in.wav" }, 2, "will not write over the input" },
            { { "in.wav", "out.mp3" }, 2, "must be a .wav file" },
            { { "--wobble", "1", "in.wav", "out.wav" }, 2, "unknown option --wobble" },
            { { "--depth", "1.5", "in.wav", "out.wav" }, 2, "takes a value from 0 to 1" },
            { { "--mix", "-0.1", "in.wav", "out.wav" }, 2, "takes a value from 0 to 1" },
            { { "--rate", "fast", "in.wav", "out.wav" }, 2, "needs a number" },
            { { "--type", "4", "in.wav", "out.wav" }, 2, "takes 1, 2 or 3" },
            { { "--block", "0", "in.wav", "out.wav" }, 2, "--block" },
            { { "--bits", "20", "in.wav", "out.wav" }, 2, "--bits" },
            { { "--depth" }, 2, "needs a value" },
            { { "in.wav" }, 2, "give both an input and an output" },
        };

        for (const auto& c : cases)
        {
            const auto run = runRenderer (c.arguments, folder);
            EXPECT_EQ (run.exitCode, c.exitCode) << c.arguments.joinIntoString (" ") << "\n" << run.output;
            EXPECT_TRUE (run.output.contains (c.message)) << c.arguments.joinIntoString (" ") << "\n" << run.output;
        }

        // All the runs share this output name, so one check shows that no refused run left a file
        // behind.
        EXPECT_FALSE (folder.getChildFile ("out.wav").exists());
        EXPECT_EQ (open (folder.getChildFile ("in.wav"))->lengthInSamples, 22050); // the input is untouched
    }

    TEST_F (Renderer, DemoWritesEveryTypeWithSpectrograms)
    {
        const auto run = runRenderer ({ "--demo", "demo" }, folder);
        ASSERT_EQ (run.exitCode, 0) << run.output;

        for (const char* name : { "input", "type1", "type2", "type3" })
        {
            auto reader = open (folder.getChildFile ("demo").getChildFile (juce::String (name) + ".wav"));
            ASSERT_NE (reader, nullptr) << name;
            // 220500 samples, which is five seconds at 44.1 kHz.
            EXPECT_GT (reader->lengthInSamples, 44100 * 5) << name;

            const auto picture =
                juce::ImageFileFormat::loadFrom (folder.getChildFile ("demo").getChildFile (juce::String (name) + ".png"));
            EXPECT_TRUE (picture.isValid()) << name;
            EXPECT_GT (picture.getWidth(), 800) << name;
        }

        const auto help = runRenderer ({ "--help" }, folder);
        EXPECT_EQ (help.exitCode, 0);
        EXPECT_TRUE (help.output.contains ("Usage:"));
    }

    TEST_F (Renderer, PresetsInAndOut)
    {
        writeTestFile ("in.wav", 2, 44100.0, 16, juce::WavAudioFormat());

        auto run =
            runRenderer ({ "--type", "3", "--mix", "0.25", "--save-preset", "presets/mine.wqtp", "in.wav", "a.wav" }, folder);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        // Nothing in the test creates the presets folder, so this also shows that the program
        // makes missing parent folders when saving.
        const auto saved = folder.getChildFile ("presets/mine.wqtp").loadFileAsString();
        // The type counts from 1 on the command line and from 0 in the file, so --type 3 is stored
        // as 2. The mix is stored as given, from 0 to 1, and not on the 0 to 10 scale of the
        // report.
        EXPECT_TRUE (saved.contains ("<Value property=\"flangerType\" type=\"number\">2</Value>")) << saved;
        EXPECT_TRUE (saved.contains ("<Value property=\"mix\" type=\"number\">0.25000</Value>")) << saved;

        // The preset is the starting point; options given override it.
        run = runRenderer ({ "--preset", "presets/mine.wqtp", "--depth", "0.9", "in.wav", "b.wav" }, folder);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.contains ("flangerType: Type 3")) << run.output;
        EXPECT_TRUE (run.output.contains ("mix: 2.50")) << run.output;
        EXPECT_TRUE (run.output.contains ("depth: 9.00")) << run.output;

        // Each variant is the valid preset with one thing changed, so only that can cause the
        // result. If the searched text were not in the preset, replace would change nothing and
        // the case below would fail.
        folder.getChildFile ("other.wqtp").replaceWithText (saved.replace ("com.sorvan.WendrelQT2090", "com.example.Other"));
        folder.getChildFile ("junk.wqtp").replaceWithText ("junk");
        folder.getChildFile ("newer.wqtp").replaceWithText (saved.replace ("presetVersion=\"1.0\"", "presetVersion=\"2.0\""));

        struct Case
        {
            const char* preset;
            int exitCode;
            const char* message;
        };
        // A preset from a newer version still renders and exits with 0, with a note in the output;
        // the other three stop the run with 1.
        for (const auto c :
             { Case { "missing.wqtp", 1, "no such file" }, Case { "junk.wqtp", 1, "is not a Wendrel QT2090 preset" },
               Case { "other.wqtp", 1, "another product" }, Case { "newer.wqtp", 0, "newer version" } })
        {
            run = runRenderer ({ "--preset", c.preset, "in.wav", "c.wav" }, folder);
            EXPECT_EQ (run.exitCode, c.exitCode) << c.preset << "\n" << run.output;
            EXPECT_TRUE (run.output.contains (c.message)) << c.preset << "\n" << run.output;
        }
    }

    TEST_F (Renderer, SpectrogramOnRequest)
    {
        writeTestFile ("in.wav", 1, 32000.0, 16, juce::WavAudioFormat());
        const auto run = runRenderer ({ "--spectrogram", "out.png", "in.wav", "out.wav" }, folder);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        const auto picture = juce::ImageFileFormat::loadFrom (folder.getChildFile ("out.png"));
        ASSERT_TRUE (picture.isValid());

        // The plot is not blank: early on (0.5 s of sine, then 2 s of tail), the row of the
        // 153 Hz sine is bright and the top of the range is dark.
        const double sineHz = 0.03 * 32000.0 / juce::MathConstants<double>::twoPi;
        // Turns the pitch into a pixel row on a logarithmic axis from 16000 Hz, half the sample
        // rate, at row 40 down to 20 Hz at row 399. For 152.8 Hz, log (7.64) / log (800) is about
        // 0.304, so the row is 40 + round (0.696 * 359) = 290.
        const int sineRow = 40 + (int) std::lround ((1.0 - std::log (sineHz / 20.0) / std::log (16000.0 / 20.0)) * 359.0);
        // Both pixels come from the same column, 100 pixels into the plot. Row 45 is near 14.6
        // kHz, far above the sine.
        const auto bright = picture.getPixelAt (70 + 100, sineRow), dark = picture.getPixelAt (70 + 100, 45);
        EXPECT_GT (bright.getBrightness(), dark.getBrightness() + 0.3f);
    }

    // Each shipped preset over the gallery's pluck, drums and pad at -6 dBFS: finite, and clear
    // of full scale, so that no factory sound clips a mix at a normal input level.
    TEST_F (Renderer, EveryFactoryPresetRendersFiniteAndBelowFullScale)
    {
        constexpr double rate = 44100.0;
        ASSERT_EQ (writeWavFile (folder.getChildFile ("in.wav"), makeGallerySignal (rate), rate, 32), "");

        const auto presets = PresetLibrary::enumerate (juce::File (WENDREL_FACTORY_PRESET_DIR));
        // Without a minimum, an empty or wrong folder would skip the loop and pass.
        ASSERT_GE (presets.size(), 20);

        for (const auto& preset : presets)
        {
            SCOPED_TRACE (preset.getFullPathName().toStdString());
            const auto run = runRenderer ({ "--preset", preset.getFullPathName(), "--tail", "1", "in.wav", "out.wav" }, folder);
            ASSERT_EQ (run.exitCode, 0) << run.output;
            // The word marks the notice about a later preset version, which no shipped preset may
            // trigger.
            EXPECT_FALSE (run.output.contains ("newer")) << run.output;

            auto reader = open (folder.getChildFile ("out.wav"));
            ASSERT_NE (reader, nullptr);
            juce::AudioBuffer<float> out (2, (int) reader->lengthInSamples);
            reader->read (&out, 0, out.getNumSamples(), 0, true, true);

            float peak = 0.0f;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < out.getNumSamples(); ++i)
                {
                    const float sample = out.getSample (ch, i);
                    // This has to come before the peak is updated: std::max keeps the old peak
                    // when compared with NaN, so a bad sample would otherwise go unnoticed.
                    ASSERT_TRUE (std::isfinite (sample)) << "channel " << ch << ", sample " << i;
                    peak = std::max (peak, std::abs (sample));
                }
            // The default output is 32-bit float, which stores values above 1 unclipped, so an
            // overshoot is visible here.
            EXPECT_LT (peak, 1.0f);
            EXPECT_GT (peak, 0.1f); // and it plays
        }
    }

    TEST_F (Renderer, GalleryListsEveryFactoryPresetWithItsSoundAndPicture)
    {
        const juce::String presets (WENDREL_FACTORY_PRESET_DIR);
        const auto run = runRenderer ({ "--gallery", "gallery", "--presets", presets }, folder);
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const auto gallery = folder.getChildFile ("gallery");
        const auto page = gallery.getChildFile ("index.html").loadFileAsString();
        for (const auto& file : PresetLibrary::enumerate (juce::File (presets)))
        {
            const auto name = file.getFileNameWithoutExtension();
            // A heading is either the name alone or the name after some leading text and a slash,
            // so both forms are accepted.
            EXPECT_TRUE (page.contains ("/ " + name + "</h2>") || page.contains ("<h2>" + name + "</h2>")) << name;
        }

        int wavs = 0, pictures = 0;
        for (const auto& entry : juce::RangedDirectoryIterator (gallery, false, "*"))
        {
            wavs += entry.getFile().hasFileExtension ("wav") ? 1 : 0;
            pictures += entry.getFile().hasFileExtension ("png") ? 1 : 0;
            // Checks the other direction: each file in the folder must be named in quotes on the
            // page, which catches leftovers. The page itself is exempt.
            EXPECT_TRUE (page.contains ("\"" + entry.getFile().getFileName() + "\"")
                         || entry.getFile().getFileName() == "index.html")
                << entry.getFile().getFileName() << " is not on the page";
        }
        // And the dry input, and Bar Sweep over clicks from bar 1 and bar 5: the same sound.
        EXPECT_EQ (wavs, PresetLibrary::enumerate (juce::File (presets)).size() + 3);
        EXPECT_EQ (pictures, wavs);
        juce::MemoryBlock fromBarOne, fromBarFive;
        ASSERT_TRUE (gallery.getChildFile ("bar-sweep-from-bar-1.wav").loadFileAsData (fromBarOne));
        ASSERT_TRUE (gallery.getChildFile ("bar-sweep-from-bar-5.wav").loadFileAsData (fromBarFive));
        EXPECT_EQ (fromBarOne, fromBarFive);

        // The gallery makes its own input, so naming an input and output beside it is refused as a
        // usage error.
        EXPECT_EQ (runRenderer ({ "--gallery", "g", "in.wav", "out.wav" }, folder).exitCode, 2);
    }
}
