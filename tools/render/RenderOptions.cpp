/*
 * Turns the command line into a RenderOptions, or into an error text at the first argument that
 * does not fit. parseRenderOptions walks the arguments once, storing paths and checked numbers and
 * setting bare file names aside, and only then judges the combination, since options may come in
 * any order. After an error the options may be half filled, so a caller must not use them.
 */
#include "tools/render/RenderOptions.h"

#include "plugin/ParameterTable.h"

namespace
{
    // Gives a value only when the whole text is one finite number: "0.5" passes, while "12x" and
    // an empty text do not.
    std::optional<double> parseNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();

        if (trimmed.isEmpty())
            return {};

        const auto* start = trimmed.toRawUTF8();
        char* end = nullptr;
        const double value = std::strtod (start, &end);

        // strtod stops at the first character it cannot use, so end must have reached the closing
        // null. The isfinite test keeps out "nan", which would slip through the range checks
        // below: it is neither less than 0 nor greater than 1.
        if (end == start || *end != '\0' || ! std::isfinite (value))
            return {};

        return value;
    }

    // An exact, case-sensitive match on the table's identifiers; -1 tells the caller to try its
    // own option names.
    int parameterIndexFor (const juce::String& name)
    {
        for (int i = 0; i < numHostParameters; ++i)
            if (name == parameterTable[(size_t) i].identifier)
                return i;

        return -1;
    }
}

juce::String renderUsage()
{
    // The defaults and limits in this text are typed by hand, so a change to them in the code has
    // to be made here too.
    return R"(Usage:
  wendrel-render [options] INPUT OUTPUT.wav   run INPUT (WAV, AIFF or FLAC; mono or stereo)
                                              through the plug-in into OUTPUT
  wendrel-render [options] [--demo FOLDER]    render the built-in demo through each type
                                              into FOLDER (default: wendrel-demo)
  wendrel-render --gallery FOLDER [--presets PRESET-FOLDER]
                                              render each factory preset found in PRESET-FOLDER
                                              (default: your preset folder) into FOLDER, with
                                              spectrograms and index.html

Plug-in parameters, normalised 0..1 (defaults as in the plug-in):
  --onBypass V  --flangerType V  --rate V  --rateSync V  --depth V  --delay V
  --feedback V  --mix V  --level V  --stereo V  --sync V
  --type 1|2|3            the flanger type by number (same as --flangerType 0, 0.5, 1)

Host and files:
  --tempo BPM             host tempo for tempo sync (default 120)
  --start BEATS           the host's transport plays, its song position at the input's first
                          sample BEATS quarter notes (0 = the song's start), advancing with the
                          samples at the tempo: a synced sweep follows it (default: no song
                          position, the sweep runs from where it starts)
  --block N               block size in samples (default 512)
  --tail SECONDS          silence appended so the regeneration can ring out (default 2)
  --bits 16|24|32         output sample format: 16 or 24-bit integer, 32-bit float (default)
  --spectrogram FILE.png  also draw a spectrogram of the output
  --preset FILE.wqtp      start from a preset file; parameter options override it
  --save-preset FILE.wqtp write the settings used as a preset file
  --help                  this text
)";
}

juce::String parseRenderOptions (const juce::StringArray& arguments, RenderOptions& options)
{
    juce::StringArray positional;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (argument == "--help" || argument == "-h")
        {
            // Takes no value, hence handled before the value check below. The loop goes on, so a
            // mistake in a later argument is still reported.
            options.showHelp = true;
            continue;
        }

        if (! argument.startsWith ("--"))
        {
            positional.add (argument);
            continue;
        }

        const auto name = argument.substring (2);

        if (i + 1 >= arguments.size())
            return "option " + argument + " needs a value";

        // Takes the next argument whatever it begins with, which lets --start have a negative
        // number such as -8, and moves the loop past it.
        const auto valueText = arguments[++i];

        if (name == "demo" || name == "spectrogram" || name == "preset" || name == "save-preset" || name == "gallery"
            || name == "presets")
        {
            // The last arm stands for --save-preset, so a name added to the condition above needs
            // an arm of its own here. --demo shares options.output with the output file name.
            auto& file = name == "demo" ? options.output
                : name == "spectrogram" ? options.spectrogram
                : name == "preset"      ? options.preset
                : name == "gallery"     ? options.gallery
                : name == "presets"     ? options.presetFolder
                                        : options.savePreset;
            file = juce::File::getCurrentWorkingDirectory().getChildFile (valueText);
            continue;
        }

        const auto value = parseNumber (valueText);

        if (! value)
            return "option " + argument + " needs a number, not \"" + valueText + "\"";

        // Parameters are looked up first, so an identifier in the table wins over the names below.
        // When an option is repeated, the last one counts.
        if (const int index = parameterIndexFor (name); index >= 0)
        {
            if (*value < 0.0 || *value > 1.0)
                return "option " + argument + " takes a value from 0 to 1, not " + valueText;

            options.parameters[(size_t) index] = (float) *value;
        }
        else if (name == "type")
        {
            if (*value != 1.0 && *value != 2.0 && *value != 3.0)
                return "option --type takes 1, 2 or 3, not " + valueText;

            // Fills the same slot as --flangerType, so the later of the two wins. The exact
            // comparison above means the cast loses nothing.
            options.parameters[ParameterIndex::flangerType] = valueForType ((int) *value);
        }
        else if (name == "tempo")
        {
            if (*value <= 0.0 || *value > 999.0)
                return "option --tempo takes a tempo from above 0 to 999 BPM, not " + valueText;

            options.tempo = *value;
        }
        else if (name == "start")
        {
            // Negative positions are accepted; only the distance from 0 is limited.
            if (std::fabs (*value) > 1.0e9)
                return "option --start takes a song position in quarter notes, not " + valueText;

            options.startBeats = *value;
        }
        else if (name == "block")
        {
            // The comparison with floor refuses fractions such as 512.5, so the cast below drops
            // nothing.
            if (*value < 1.0 || *value > 65536.0 || *value != std::floor (*value))
                return "option --block takes a whole number of samples from 1 to 65536, not " + valueText;

            options.blockSize = (int) *value;
        }
        else if (name == "tail")
        {
            if (*value < 0.0 || *value > 600.0)
                return "option --tail takes 0 to 600 seconds, not " + valueText;

            options.tailSeconds = *value;
        }
        else if (name == "bits")
        {
            if (*value != 16.0 && *value != 24.0 && *value != 32.0)
                return "option --bits takes 16, 24 or 32, not " + valueText;

            options.bitDepth = (int) *value;
        }
        else
        {
            return "unknown option " + argument;
        }
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();

    // Decided before the default demo folder is filled in below; after that, options.output would
    // look as if --demo had been given.
    if (options.gallery != juce::File())
        return positional.isEmpty() && options.output == juce::File()
            ? juce::String()
            : "--gallery renders the factory presets: give no input, output or demo with it";

    if (positional.size() == 1)
        return "give both an input and an output file, or neither for the demo";

    if (positional.size() > 2)
        return "too many file names: " + positional.joinIntoString (" ");

    if (positional.size() == 2)
    {
        // Two file names and --demo both fill options.output, so they cannot be combined.
        if (options.output != juce::File())
            return "--demo renders the built-in demo: give no input and output files with it";

        options.input = cwd.getChildFile (positional[0]);
        options.output = cwd.getChildFile (positional[1]);
    }
    else if (options.output == juce::File())
    {
        // Neither files nor --demo were given. The input stays unset, which main takes as the sign
        // for the demo.
        options.output = cwd.getChildFile ("wendrel-demo");
    }

    return {};
}
