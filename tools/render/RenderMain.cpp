// wendrel-render: runs the Wendrel QT2090 processor over an audio file, or renders a demo.
#include "plugin/ParameterTable.h"
#include "plugin/PatchDocuments.h"
#include "plugin/PatchXmlIO.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "tools/render/AudioFiles.h"
#include "tools/render/DemoSignal.h"
#include "tools/render/Gallery.h"
#include "tools/render/OfflineRender.h"
#include "tools/render/ProgressBar.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/Spectrogram.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
    // The process's exit codes: 1 for a run that could not be finished, 2 for a command line that
    // has to be changed.
    enum ExitCode
    {
        success = 0,
        failed = 1,
        badUsage = 2
    };

    // Returns the code it was given, so a caller can report and leave in one statement. Only
    // badUsage adds the hint about --help.
    int fail (const juce::String& message, ExitCode code = failed)
    {
        std::cerr << "wendrel-render: " << message << std::endl;
        if (code == badUsage)
            std::cerr << "Run wendrel-render --help for the usage." << std::endl;
        return code;
    }

    // Reads the --preset file; answers an error text or an empty string.
    juce::String loadPreset (const RenderOptions& options, RenderSettings& settings)
    {
        // Without --preset the preset pointer stays null, which renderDemo later takes as the sign
        // to use its own defaults.
        if (options.preset == juce::File())
            return {};

        auto document = PatchXmlIO::parseFile (options.preset);
        // A trial read into a scratch bank: only the verdict is wanted, so the callback does
        // nothing and the bank is dropped. The render gets the document itself.
        ProgramBank check;
        const auto result = PatchDocuments (check).readPresetFile (document.get(), [] (int, float) {});

        // Tested before the verdict, so a missing file is reported as missing and not as an
        // unrecognised preset.
        if (! options.preset.existsAsFile())
            return "cannot read " + options.preset.getFullPathName() + ": no such file";
        if (result == PatchLoad::notRecognised)
            return options.preset.getFileName() + " is not a Wendrel QT2090 preset file";
        if (result == PatchLoad::otherProduct)
            return options.preset.getFileName() + " is a preset of another product";
        // A warning, not an error: the function goes on and hands the document over.
        if (result == PatchLoad::newerVersion)
            std::cerr << "wendrel-render: " << options.preset.getFileName()
                      << " was written by a newer version; the settings this version knows are used" << std::endl;

        // Set only after the checks above, so on an error settings.preset is left as it was.
        settings.preset = std::move (document);
        return {};
    }

    // Writes the --save-preset file; answers an error text or an empty string.
    juce::String savePreset (const RenderOptions& options, const RenderResult& result)
    {
        if (options.savePreset == juce::File())
            return {};

        if (! PresetLibrary::writeDocument (*result.presetDocument, options.savePreset))
            return "cannot write " + options.savePreset.getFullPathName();

        std::cout << "Wrote " << options.savePreset.getFullPathName() << std::endl;
        return {};
    }

    // Copies what the options hold for a render. The preset is not part of it: loadPreset has to
    // be called on the result.
    RenderSettings settingsFrom (const RenderOptions& options)
    {
        RenderSettings settings;
        settings.parameters = options.parameters;
        settings.tempo = options.tempo;
        settings.startBeats = options.startBeats;
        settings.blockSize = options.blockSize;
        settings.tailSeconds = options.tailSeconds;
        return settings;
    }

    RenderResult renderWithProgress (const juce::AudioBuffer<float>& input, double sampleRate, const RenderSettings& settings,
                                     const juce::String& label)
    {
        // The bar outlives the render call, so the callback can hold it by reference; it is
        // destroyed when this function returns.
        ProgressBar bar (label.toStdString());
        return renderThroughProcessor (input, sampleRate, settings, [&bar] (double done) { bar.update (done); });
    }

    void printSettings (const RenderResult& result)
    {
        std::cout << "Settings:";
        for (const auto& line : result.settings)
            std::cout << "  " << line;
        std::cout << std::endl;
    }

    int renderFile (const RenderOptions& options)
    {
        // Checked before anything is read or rendered. Lower-casing lets a name such as OUT.WAV
        // through as well.
        if (options.output.getFileExtension().toLowerCase() != ".wav")
            return fail ("the output file must be a .wav file: " + options.output.getFullPathName(), badUsage);

        // Compares what the paths point to, so an output that is a symbolic link to the input is
        // caught too. This has to come before anything is written.
        if (options.input.getLinkedTarget() == options.output.getLinkedTarget())
            return fail ("will not write over the input file " + options.input.getFullPathName(), badUsage);

        auto settings = settingsFrom (options);
        if (const auto error = loadPreset (options, settings); error.isNotEmpty())
            return fail (error);

        LoadedAudio loaded;
        if (const auto error = readAudioFile (options.input, loaded); error.isNotEmpty())
            return fail (error);

        const auto result = renderWithProgress (loaded.samples, loaded.sampleRate, settings, "Rendering");
        printSettings (result);

        // Comes before the audio is written, so when the preset cannot be saved no WAV file is
        // written either.
        if (const auto error = savePreset (options, result); error.isNotEmpty())
            return fail (error);

        if (const auto error = writeWavFile (options.output, result.audio, loaded.sampleRate, options.bitDepth);
            error.isNotEmpty())
            return fail (error);

        // The sample count is divided by a double, so the length keeps its fraction: 231525
        // samples at 44100 Hz print as 5.25 s. The tail is included.
        std::cout << "Wrote " << options.output.getFullPathName() << " (" << result.audio.getNumSamples() / loaded.sampleRate
                  << " s, " << loaded.sampleRate << " Hz, " << options.bitDepth << "-bit"
                  << (options.bitDepth == 32 ? " float" : "") << ")" << std::endl;

        if (options.spectrogram != juce::File())
        {
            // Drawn from the rendered audio in memory, not from the file just written, so the
            // chosen bit depth does not show in it.
            const auto image = drawSpectrogram (result.audio, loaded.sampleRate, options.output.getFileName());
            if (const auto error = writePng (image, options.spectrogram); error.isNotEmpty())
                return fail (error);
            std::cout << "Wrote " << options.spectrogram.getFullPathName() << std::endl;
        }

        return success;
    }

    // The built-in demo through each of the three types, with settings that make the sweep
    // plain: deep, with regeneration, a bit under 1 Hz, stereo.
    int renderDemo (const RenderOptions& options)
    {
        constexpr double sampleRate = 44100.0;
        const auto folder = options.output;

        if (! folder.createDirectory())
            return fail ("cannot create the folder " + folder.getFullPathName());

        const auto input = makeDemoSignal (sampleRate);
        std::cout << "Rendering the demo into " << folder.getFullPathName() << std::endl;

        if (const auto error = writeWavAndSpectrogram (folder, "input", input, sampleRate, options.bitDepth, "Demo input (dry)");
            error.isNotEmpty())
            return fail (error);

        auto settings = settingsFrom (options);
        if (const auto error = loadPreset (options, settings); error.isNotEmpty())
            return fail (error);

        const std::pair<int, float> demoDefaults[] = { { ParameterIndex::rate, 0.35f },
                                                       { ParameterIndex::depth, 0.6f },
                                                       { ParameterIndex::feedback, 0.75f },
                                                       { ParameterIndex::stereo, 1.0f } };
        // A default fills only a slot the command line left empty: with --depth 0.2 the depth
        // stays 0.2 while the rate still becomes 0.35. A value of 0 counts as given, since the
        // test asks whether the optional holds anything.
        if (settings.preset == nullptr) // a preset given: its own sound
            for (const auto& [index, value] : demoDefaults)
                if (! settings.parameters[(size_t) index])
                    settings.parameters[(size_t) index] = value;

        for (int type = 1; type <= 3; ++type)
        {
            // Replaces a type given in the options, and as a parameter it also overrides the one
            // in a preset, so the three renders differ in type alone.
            settings.parameters[ParameterIndex::flangerType] = valueForType (type);
            const juce::String name = "type" + juce::String (type);
            const auto result = renderWithProgress (input, sampleRate, settings, ("Type " + juce::String (type)).toStdString());

            // As only the type changes between runs, the settings are printed once, and a file
            // written by --save-preset holds Type 1.
            if (type == 1)
            {
                printSettings (result);
                if (const auto error = savePreset (options, result); error.isNotEmpty())
                    return fail (error);
            }

            if (const auto error = writeWavAndSpectrogram (folder, name, result.audio, sampleRate, options.bitDepth,
                                                           "Wendrel QT2090, Type " + juce::String (type));
                error.isNotEmpty())
                return fail (error);

            std::cout << "  Type " << type << ": " << name << ".wav, " << name << ".png" << std::endl;
        }

        std::cout << "Listen to the WAV files and look at the spectrograms in " << folder.getFullPathName() << std::endl;
        return success;
    }
}

int main (int argc, char** argv)
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    RenderOptions options;

    if (const auto error = parseRenderOptions (arguments, options); error.isNotEmpty())
        return fail (error, badUsage);

    // Reached only when the whole command line has parsed, and answered before JUCE's GUI side is
    // started.
    if (options.showHelp)
    {
        std::cout << renderUsage();
        return success;
    }

    // Declared at this level and not inside a branch, so that it lasts through the gallery as well
    // as the renders below.
    juce::ScopedJuceInitialiser_GUI juce; // fonts for the spectrograms
    if (options.gallery != juce::File())
    {
        const auto presets = options.presetFolder != juce::File() ? options.presetFolder : PresetPaths::presetFolder();
        const auto error = renderGallery (presets, options.gallery);
        return error.isEmpty() ? success : fail (error);
    }

    // parseRenderOptions sets the input only together with an output file, so an empty input means
    // the demo, with options.output as its folder.
    return options.input == juce::File() ? renderDemo (options) : renderFile (options);
}
