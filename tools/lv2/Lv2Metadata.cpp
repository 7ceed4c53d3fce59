// wendrel-lv2-metadata BUNDLE: adds to an LV2 bundle what hosts use and JUCE's description of
// the plug-in leaves out, after JUCE's helper has written manifest.ttl and dsp.ttl:
//  - the plug-in's class, lv2:FlangerPlugin (a modulator, which hosts file it under);
//  - scale points with the plug-in's own texts for the flanger type, the switches and the
//    synced rate's note values, so that a host's generic view shows "Type 2", not 0.5, and
//    the switches as booleans;
//  - each parameter's default to the last bit (JUCE rounds it to six digits);
//  - labels for the twelve program presets that tell them apart ("Program 03");
//  - the maintainer's e-mail address as a mailto: IRI (JUCE writes it bare);
//  - the factory presets, from their table, as presets of the bundle (presets.ttl), each a
//    preset document naming its path, which the plug-in loads into the current program's active
//    slot as if chosen from its preset menu.
// Running it again replaces what it added before.
#include "models/ModelLaws.h"
#include "plugin/ParameterTable.h"
#include "plugin/PatchValues.h"
#include "plugin/PluginIdentity.h"
#include "plugin/presets/FactoryPresetState.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace
{
    const juce::String pluginUri = PluginIdentity::lv2Uri;
    const juce::String marker = "# Added by wendrel-lv2-metadata (tools/lv2):";

    // JUCE names the plug-in's other resources by its URI, a colon and a name.
    juce::String resourceUri (const juce::String& name) { return "<" + pluginUri + ":" + name + ">"; }

    // JUCE writes the maintainer's e-mail address as a bare IRI, which a reader takes as a path
    // relative to the bundle: as a mailto: IRI it is the address.
    juce::String withMailtoMailbox (const juce::String& turtle)
    {
        const juce::String mailbox = "foaf:mbox <";
        juce::String result;
        int copied = 0;

        for (int at = turtle.indexOf (mailbox); at >= 0; at = turtle.indexOf (at + 1, mailbox))
        {
            const int address = at + mailbox.length();
            result << turtle.substring (copied, address);

            if (! turtle.substring (address).startsWith ("mailto:"))
                result << "mailto:";

            copied = address;
        }

        return result + turtle.substring (copied);
    }

    juce::String literal (const juce::String& text)
    {
        return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"").replace ("\n", "\\n") + "\"";
    }

    // "Type 2/Jet Take-Off" as a URI segment: "type-2/jet-take-off".
    juce::String slug (const FactoryPreset& preset)
    {
        const auto part = [] (const juce::String& text) {
            juce::String result;
            for (auto c : text.toLowerCase())
                result << ((juce::CharacterFunctions::isLetterOrDigit (c) && c < 128) ? juce::String::charToString (c) : "-");
            while (result.contains ("--"))
                result = result.replace ("--", "-");
            return result.trimCharactersAtStart ("-").trimCharactersAtEnd ("-");
        };
        return juce::String (preset.folder).isEmpty() ? part (preset.name) : part (preset.folder) + "/" + part (preset.name);
    }

    juce::String label (const FactoryPreset& preset)
    {
        return juce::String (preset.folder).isEmpty() ? juce::String (preset.name)
                                                      : juce::String (preset.folder) + " / " + preset.name;
    }

    // The preset's state, base64-encoded as JUCE's LV2 client stores and restores state.
    juce::String stateString (const FactoryPreset& preset) { return factoryPresetState (preset).toBase64Encoding(); }

    // The text before this tool's earlier additions, if any.
    juce::String withoutOurAdditions (const juce::String& text)
    {
        const int at = text.indexOf (marker);
        return at < 0 ? text : text.substring (0, at).trimEnd() + "\n";
    }

    // The program presets' labels: "Program 01" .. "Program 12" instead of JUCE's program
    // names, which are those of a new instance ("Init" twelve times) and change as the user
    // loads presets. Two digits, so that hosts sorting them as text keep them in order.
    juce::String relabelPrograms (const juce::String& manifest)
    {
        juce::StringArray lines;
        lines.addLines (manifest);
        int program = 0;

        for (auto& line : lines)
        {
            const auto trimmed = line.trim();

            if (trimmed.startsWith (resourceUri ("preset").dropLastCharacters (1)) && trimmed.endsWith (">"))
                program = trimmed.fromLastOccurrenceOf (":preset", false, false).dropLastCharacters (1).getIntValue();
            else if (program > 0 && trimmed.startsWith ("rdfs:label"))
                line = "\trdfs:label " + literal ("Program " + juce::String (program).paddedLeft ('0', 2)) + " ;";
            else if (trimmed.isEmpty())
                program = 0;
        }

        return lines.joinIntoString ("\n") + "\n";
    }

    // The shortest decimal text that reads back as exactly this float.
    juce::String exactText (float value)
    {
        char text[32] = {};
        for (int digits = 6; digits <= 9; ++digits)
        {
            std::snprintf (text, sizeof (text), "%.*g", digits, (double) value);
            if (std::strtof (text, nullptr) == value)
                break;
        }
        return text;
    }

    // A switch's "lv2:minimum" or "lv2:maximum" line as a boolean.
    juce::String booleanBound (const juce::String& trimmed)
    {
        const auto ending = trimmed.endsWith (".") ? " ." : " ;";
        return juce::String (trimmed.startsWith ("lv2:minimum ") ? "\tlv2:minimum false" : "\tlv2:maximum true") + ending;
    }

    // The parameters' declarations as JUCE wrote them, amended:
    //  - the switches' values are true or false: declared so (atom:Bool) instead of JUCE's
    //    atom:Float, a host's generic view shows a check box (the plug-in reads either); their
    //    minimum and maximum are the booleans false and true (Qtractor reads a boolean range
    //    as booleans, the numbers 0.0 and 1.0 both as false, and held the switch off; Ardour
    //    and JUCE's hosting take a bound that is no number as 0 and 1); the default stays a
    //    number, which Ardour and JUCE's hosting read and Qtractor does not;
    //  - each default is the plug-in's own to the last bit, where JUCE rounds it to six digits:
    //    a host that sets every property to its default when it adds the plug-in (Qtractor)
    //    then leaves the plug-in's values, and its preset, as they were.
    juce::String parameterDeclarations (const juce::String& dsp)
    {
        juce::StringArray lines;
        lines.addLines (dsp);
        int parameter = -1;

        for (auto& line : lines)
        {
            const auto trimmed = line.trim();

            if (trimmed.startsWith ("plug:"))
                parameter = PatchValues::indexOf (trimmed.substring (5));
            else if (trimmed.isEmpty())
                parameter = -1;
            else if (parameter >= 0 && isSwitchParameter (parameter) && trimmed == "rdfs:range atom:Float ;")
                line = "\trdfs:range atom:Bool ;";
            else if (parameter >= 0 && isSwitchParameter (parameter)
                     && (trimmed.startsWith ("lv2:minimum ") || trimmed.startsWith ("lv2:maximum ")))
                line = booleanBound (trimmed);
            else if (parameter >= 0 && trimmed.startsWith ("lv2:default "))
                line = "\tlv2:default " + exactText (parameterTable[(size_t) parameter].defaultValue)
                    + (trimmed.endsWith (".") ? " ." : " ;");
        }

        return lines.joinIntoString ("\n") + "\n";
    }

    juce::String scalePoints (const std::vector<std::pair<juce::String, float>>& points)
    {
        juce::StringArray items;
        for (const auto& [text, value] : points)
            items.add ("[\n\t\trdfs:label " + literal (text) + " ;\n\t\trdf:value " + juce::String (value, 8) + "\n\t]");
        return items.joinIntoString (" , ");
    }

    juce::String describedParameters()
    {
        juce::String text;

        for (int index = 0; index < numHostParameters; ++index)
        {
            const auto& info = parameterTable[(size_t) index];
            std::vector<std::pair<juce::String, float>> points;
            juce::String property;

            if (info.kind == ParameterKind::onOff)
            {
                property = "lv2:toggled";
                points = { { parameterValueText (index, 0.0f), 0.0f }, { parameterValueText (index, 1.0f), 1.0f } };
            }
            else if (info.kind == ParameterKind::stepped)
            {
                property = "lv2:enumeration";

                for (int band = 0; band <= info.steps; ++band)
                {
                    const float value = valueForBand (index, band);
                    points.emplace_back (info.editorText == EditorText::noteValue ? juce::String (noteValueFor (value).label)
                                                                                  : parameterValueText (index, value),
                                         value);
                }
            }
            else
            {
                continue;
            }

            text << resourceUri (info.identifier) << "\n\tlv2:portProperty " << property << " ;\n\tlv2:scalePoint "
                 << scalePoints (points) << " .\n\n";
        }

        return text;
    }

    bool replaceFile (const juce::File& file, const juce::String& text)
    {
        if (file.replaceWithText (text, false, false, "\n"))
            return true;

        std::cerr << "wendrel-lv2-metadata: cannot write " << file.getFullPathName() << std::endl;
        return false;
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "Usage: wendrel-lv2-metadata BUNDLE" << std::endl;
        return 2;
    }

    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto manifestFile = bundle.getChildFile ("manifest.ttl"), dspFile = bundle.getChildFile ("dsp.ttl");

    if (! manifestFile.existsAsFile() || ! dspFile.existsAsFile())
    {
        std::cerr << "wendrel-lv2-metadata: " << bundle.getFullPathName() << " holds no manifest.ttl and dsp.ttl" << std::endl;
        return 1;
    }

    const juce::String prefixes = "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                                  "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                                  "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                                  "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                  "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n";

    juce::String manifest = withMailtoMailbox (relabelPrograms (withoutOurAdditions (manifestFile.loadFileAsString())));
    juce::String presets = prefixes;
    manifest << "\n" << marker << " the factory presets\n" << prefixes;

    for (const auto& preset : factoryPresets())
    {
        const auto subject = resourceUri ("preset/" + slug (preset));
        const auto head = subject + "\n\ta pset:Preset ;\n\tlv2:appliesTo <" + pluginUri + "> ;\n\trdfs:label "
            + literal (label (preset)) + " ;\n";
        manifest << head << "\trdfs:seeAlso <presets.ttl> .\n\n";
        presets << head << "\trdfs:comment " << literal (preset.sound) << " ;\n\tstate:state [\n\t\t"
                << resourceUri ("StateString") << " " << literal (stateString (preset)) << "\n\t] .\n\n";
    }

    juce::String dsp = withMailtoMailbox (parameterDeclarations (withoutOurAdditions (dspFile.loadFileAsString())));
    dsp << "\n"
        << marker << " the class and the scale points\n"
        << prefixes << "<" << pluginUri << ">\n\ta lv2:FlangerPlugin .\n\n"
        << describedParameters();

    if (! replaceFile (manifestFile, manifest) || ! replaceFile (bundle.getChildFile ("presets.ttl"), presets)
        || ! replaceFile (dspFile, dsp))
        return 1;

    std::cout << "wendrel-lv2-metadata: " << factoryPresets().size() << " presets, the class and the scale points in "
              << bundle.getFullPathName() << std::endl;
    return 0;
}
