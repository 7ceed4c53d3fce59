/*
 * Renders each factory preset over one shared input into a WAV file and a spectrogram, and builds
 * a web page that shows them together. renderGallery collects the page as text in memory while it
 * renders and writes index.html last, once the audio and images it links to exist. The first error
 * ends the run with its text and leaves the files already written in place.
 */
#include "tools/render/Gallery.h"

#include "plugin/ParameterTable.h"
#include "plugin/PatchXmlIO.h"
#include "plugin/PresetLibrary.h"
#include "plugin/presets/FactoryPresets.h"
#include "tools/render/MusicalSignals.h"
#include "tools/render/OfflineRender.h"
#include "tools/render/Spectrogram.h"

#include <algorithm>
#include <iostream>

namespace
{
    // One rate for the input, the renders and the files. The page's introduction says 44.1 kHz in
    // words, so the two must change together.
    constexpr double sampleRate = 44100.0;

    // "Type 1\Jet Take-Off.wqtp" -> "type-1-jet-take-off"
    juce::String fileStem (const juce::String& presetPath)
    {
        juce::String stem;
        // Drops the extension, then turns each character that is not a letter or digit into a
        // dash. The result names the files and goes into the page's src attributes unescaped, so
        // preset paths must stay distinct after this mapping.
        for (auto c : presetPath.upToLastOccurrenceOf (".", false, false).toLowerCase())
            stem << (juce::CharacterFunctions::isLetterOrDigit (c) ? juce::String::charToString (c) : juce::String ("-"));
        // One pass only shortens a run of dashes, because replace goes on after the dash it has
        // just put in: "a---b" becomes "a--b" and needs a second pass to become "a-b".
        while (stem.contains ("--"))
            stem = stem.replace ("--", "-");
        return stem;
    }

    // A value as the plug-in shows it: the host's text, and the knob's own where it has one.
    juce::String valueText (int index, float value)
    {
        auto text = parameterValueText (index, value);
        if (const auto knobText = editorValueText (index, value); knobText.isNotEmpty())
            text << " (" << knobText << ")";
        return text;
    }

    // The controls that matter for a preset: the free rate or the synced note value, not both.
    bool shown (int index, const std::array<float, numHostParameters>& values)
    {
        // Sync is a switch held as a float, on for anything above 0. With sync at 1 the table
        // shows rateSync and hides rate, with sync at 0 the reverse; onBypass is hidden either
        // way.
        const bool synced = values[ParameterIndex::sync] > 0.0f;
        return index != ParameterIndex::onBypass && ! (index == ParameterIndex::rate && synced)
            && ! (index == ParameterIndex::rateSync && ! synced);
    }

    juce::String escapeHtml (const juce::String& text)
    {
        // The ampersand has to be replaced first, or it would also change the ampersands that the
        // other replacements put in. Quotes matter because titles land inside alt attributes too.
        return text.replace ("&", "&amp;").replace ("<", "&lt;").replace (">", "&gt;").replace ("\"", "&quot;");
    }

}

juce::String renderGallery (const juce::File& presetFolder, const juce::File& output)
{
    if (! output.createDirectory())
        return "cannot create the folder " + output.getFullPathName();

    const auto input = makeGallerySignal (sampleRate);
    // The page refers to input.wav and input.png by fixed names, so the stem here must stay
    // "input".
    if (const auto error = writeWavAndSpectrogram (output, "input", input, sampleRate, 16, "Gallery input (dry)");
        error.isNotEmpty())
        return error;

    juce::String page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Wendrel QT2090 factory presets</title>\n<style>\n"
         << "body { font-family: sans-serif; max-width: 70em; margin: 2em auto; color: #222; }\n"
         << "section { border-top: 1px solid #ccc; padding: 1em 0; }\n"
         << "img { max-width: 100%; } td { padding: 0 1em 0 0; } audio { width: 100%; }\n"
         << "</style>\n</head>\n<body>\n<h1>Wendrel QT2090 factory presets</h1>\n"
         << "<p>Every factory preset over the same input: a strummed chord of plucked strings, two bars "
         << "of drums at 120 beats per minute and a pad, with two seconds for the regeneration to ring "
         << "out. Rendered at 44.1 kHz by the plug-in's own processor; synced presets follow 120 BPM.</p>\n"
         << "<section><h2>Input (dry)</h2><audio controls src=\"input.wav\"></audio>"
         << "<img src=\"input.png\" alt=\"Spectrogram of the dry input\"></section>\n";

    int rendered = 0;
    for (const auto& preset : factoryPresets())
    {
        const auto path = factoryPresetPath (preset);
        const auto file = PresetLibrary::resolve (presetFolder, path);
        std::shared_ptr<const juce::XmlElement> document = PatchXmlIO::parseFile (file);
        if (document == nullptr)
            return "cannot read the preset " + file.getFullPathName();

        // Fresh settings for each preset, so nothing carries over. Their defaults of 120 BPM and a
        // 2 second tail are what the page's introduction describes.
        RenderSettings settings;
        settings.preset = document;
        const auto result = renderThroughProcessor (input, sampleRate, settings);

        const auto stem = fileStem (path);
        const auto title = juce::String (preset.folder).isEmpty() ? juce::String (preset.name)
                                                                  : juce::String (preset.folder) + " / " + preset.name;
        if (const auto error = writeWavAndSpectrogram (output, stem, result.audio, sampleRate, 16, title); error.isNotEmpty())
            return error;

        page << "<section>\n<h2>" << escapeHtml (title) << "</h2>\n";
        page << "<p>" << escapeHtml (preset.sound) << "</p>\n<table>";
        // The sound came from the preset file but these values come from the built-in table, so
        // the page describes the audio as long as the file holds the same values.
        for (int i = 0; i < numHostParameters; ++i)
            if (shown (i, preset.values))
                page << "<tr><td>" << parameterTable[(size_t) i].identifier << "</td><td>"
                     << valueText (i, preset.values[(size_t) i]) << "</td></tr>";
        page << "</table>\n<audio controls src=\"" << stem << ".wav\"></audio>\n<img src=\"" << stem
             << ".png\" alt=\"Spectrogram of " << escapeHtml (title) << "\">\n</section>\n";

        std::cout << "  " << path << std::endl;
        ++rendered;
    }

    // A synced sweep follows the song position: Bar Sweep over a click track, the host's
    // transport playing from bar 1 and from bar 5. Both sweep alike, their slowest, lowest notch
    // (the sweep's minimum) on the first click of every bar.
    const auto barSweep = std::find_if (factoryPresets().begin(), factoryPresets().end(),
                                        [] (const FactoryPreset& preset) { return juce::String (preset.name) == "Bar Sweep"; });
    // Without a preset of this name the section is left out and the gallery still succeeds.
    if (barSweep != factoryPresets().end())
    {
        // 16 beats at 120 BPM are four 4/4 bars, or 8 seconds. The tempo has to equal the
        // RenderSettings default, which the loop below leaves as it is, or the sweep and the
        // clicks would drift apart.
        const auto clicks = makeClickTrack (sampleRate, 16, 120.0);
        page << "<section>\n<h2>Locked to the bar</h2>\n<p>" << escapeHtml (barSweep->sound)
             << " Here it plays over a click track at 120 beats per minute (the first beat of each bar higher), "
             << "the host's transport once from bar 1 and once from bar 5: the two sweep alike, the delay at its "
             << "shortest (the notches highest) as each bar begins.</p>\n";

        for (const int bar : { 1, 5 })
        {
            RenderSettings settings;
            settings.preset = PatchXmlIO::parseFile (PresetLibrary::resolve (presetFolder, factoryPresetPath (*barSweep)));
            // Counted in quarter notes from 0, four to a bar: bar 1 starts at 0, bar 5 at 16.
            settings.startBeats = 4.0 * (bar - 1);
            settings.tailSeconds = 0.0;
            const auto result = renderThroughProcessor (clicks, sampleRate, settings);
            const auto stem = "bar-sweep-from-bar-" + juce::String (bar);
            const auto title = "Synced / Bar Sweep over clicks, from bar " + juce::String (bar);
            if (const auto error = writeWavAndSpectrogram (output, stem, result.audio, sampleRate, 16, title); error.isNotEmpty())
                return error;
            page << "<h3>From bar " << bar << "</h3><audio controls src=\"" << stem << ".wav\"></audio><img src=\"" << stem
                 << ".png\" alt=\"Spectrogram of " << escapeHtml (title) << "\">\n";
        }

        page << "</section>\n";
    }

    page << "</body>\n</html>\n";
    const auto index = output.getChildFile ("index.html");
    // Written as UTF-8 by default, the encoding the page's head declares.
    if (! index.replaceWithText (page))
        return "cannot write " + index.getFullPathName();

    std::cout << "Rendered " << rendered << " presets; open " << index.getFullPathName() << std::endl;
    return {};
}
