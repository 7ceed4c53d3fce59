/*
 * Checks how a WendrelQT2090AudioProcessor writes its patches as XML and reads them back, as a
 * preset, as the full state and as the state of one program. The tests take documents from
 * createPatchXml or build them as text, feed them in through loadPatchXml or the state calls, and
 * then look at parameters, preset paths and the selected program and slot. Parameter calls act on
 * the active slot of the current program, so a test has to select both before it sets or reads a
 * value.
 */
#include "plugin/PatchValues.h"
#include "plugin/PatchXmlIO.h"
#include "plugin/PresetLibrary.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    // parseXML gives a null pointer for text that is not well formed, so a typing mistake in a
    // test document reaches loadPatchXml as null and comes out as result 0.
    std::unique_ptr<juce::XmlElement> xml (const juce::String& text) { return juce::parseXML (text); }

    // The first argument becomes the attribute list of Properties and the second its children, so
    // a test can vary the product and version identifiers separately from the values.
    juce::String presetFile (const juce::String& properties, const juce::String& values)
    {
        return "<sorvanPatch version=\"1.0\"><DeviceName>Wendrel QT2090</DeviceName><Properties " + properties + ">" + values
            + "</Properties></sorvanPatch>";
    }

    // The identifiers a preset needs to load with result 1. They match what the processor writes
    // itself, so a new device version has to be changed here as well as in the expected texts
    // below.
    const juce::String ours = "deviceProductID=\"com.sorvan.WendrelQT2090\" deviceVersion=\"1.0.1\" presetVersion=\"1.0\"";

    // Returns the complete host chunk, header included. It covers all programs and the current
    // selection, so comparing two of these blocks compares everything the state saves.
    juce::MemoryBlock state (WendrelQT2090AudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    TEST (PatchFormat, DefaultFullStateDocument)
    {
        WendrelQT2090AudioProcessor p;
        // The flag picks the form: false gives the full state with Preset and Channel levels, true
        // gives a preset with the Value elements directly below Properties.
        const auto doc = p.createPatchXml (false);

        EXPECT_EQ (doc->getTagName(), "sorvanPatch");
        EXPECT_EQ (doc->getAttributeValue (0), "1.0");
        // The count is asserted, not just expected, because the lines below dereference the
        // children and a missing one would be a null pointer.
        ASSERT_EQ (doc->getNumChildElements(), 2);
        EXPECT_EQ (doc->getChildElement (0)->getTagName(), "DeviceName");
        EXPECT_EQ (doc->getChildElement (0)->getAllSubText(), "Wendrel QT2090");

        const auto* properties = doc->getChildElement (1);
        EXPECT_EQ (properties->getTagName(), "Properties");
        const char* attributes[][2] = { { "deviceProductID", "com.sorvan.WendrelQT2090" },
                                        { "deviceVersion", "1.0.1" },
                                        { "presetVersion", "1.0" },
                                        { "activePreset", "0" } };
        // Attributes are checked by position, so both their order and their number are part of the
        // format. Only the full state has activePreset; the preset file below ends with
        // presetVersion.
        ASSERT_EQ (properties->getNumAttributes(), 4);
        for (int a = 0; a < 4; ++a)
        {
            EXPECT_EQ (properties->getAttributeName (a), attributes[a][0]);
            EXPECT_EQ (properties->getAttributeValue (a), attributes[a][1]);
        }

        // Listed in parameter index order. Switches are written as words, stepped parameters as
        // whole step numbers and the rest with five decimals: rateSync is 3 here, not the 3/18 the
        // parameter holds.
        const juce::StringArray texts { "true",    "0",       "0.20000", "3",     "0.20000", "0.00000",
                                        "0.50000", "0.50000", "0.50000", "false", "false" };
        // One Preset element per program, selected or not; a fresh instance writes the same
        // default values into all twelve.
        ASSERT_EQ (properties->getNumChildElements(), 12);

        for (int i = 0; i < 12; ++i)
        {
            const auto* preset = properties->getChildElement (i);
            EXPECT_EQ (preset->getTagName(), "Preset");
            EXPECT_EQ (preset->getAttributeName (0), "preset");
            EXPECT_EQ (preset->getAttributeValue (0), juce::String (i));
            EXPECT_EQ (preset->getAttributeName (1), "activeChannel");
            EXPECT_EQ (preset->getAttributeValue (1), "0");
            ASSERT_EQ (preset->getNumChildElements(), 2);

            for (int j = 0; j < 2; ++j)
            {
                const auto* channel = preset->getChildElement (j);
                EXPECT_EQ (channel->getTagName(), "Channel");
                EXPECT_EQ (channel->getAttributeValue (0), juce::String (j));
                EXPECT_EQ (channel->getAttributeName (1), "presetPath");
                EXPECT_EQ (channel->getAttributeValue (1), "Init.wqtp");
                ASSERT_EQ (channel->getNumChildElements(), 11);

                for (int k = 0; k < 11; ++k)
                {
                    const auto* value = channel->getChildElement (k);
                    EXPECT_EQ (value->getTagName(), "Value");
                    EXPECT_EQ (value->getAttributeName (0), "property");
                    EXPECT_EQ (value->getAttributeValue (0), p.getParameterName (k));
                    EXPECT_EQ (value->getAttributeName (1), "type");
                    // Indices 0, 9 and 10 are the switches onBypass, stereo and sync. The same
                    // three are singled out in the round trip below, so the parameter order must
                    // not shift.
                    EXPECT_EQ (value->getAttributeValue (1), (k == 0 || k == 9 || k == 10) ? "boolean" : "number");
                    EXPECT_EQ (value->getAllSubText(), texts[k]) << k;
                }
            }
        }

        // The host carrier: magic, length, one line of UTF-8 without a declaration, a zero byte.
        const auto block = state (p);
        const auto* bytes = static_cast<const char*> (block.getData());
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
        const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
        // Four bytes of magic, four of length and the closing zero make the 9. The length counts
        // the text alone, without the zero.
        EXPECT_EQ (block.getSize(), (size_t) length + 9);
        EXPECT_EQ (bytes[block.getSize() - 1], 0);
        // The String constructor counts characters while the header counts bytes. The two agree
        // here because the default document is plain ASCII.
        const juce::String text (juce::CharPointer_UTF8 (bytes + 8), (size_t) length);
        EXPECT_TRUE (text.startsWith ("<sorvanPatch version=\"1.0\"><DeviceName>")) << text.substring (0, 80);
        EXPECT_FALSE (text.containsChar ('\n'));
    }

    TEST (PatchFormat, DefaultPresetFileText)
    {
        // createTempFile only picks an unused name and creates nothing, so saveFile has to make
        // both this folder and Sub.
        const auto folder = juce::File::createTempFile ("presets");
        WendrelQT2090AudioProcessor p;
        const auto file = folder.getChildFile ("Sub/Default.wqtp");
        ASSERT_TRUE (PresetLibrary::saveFile (p.getPatchDocuments(), file)); // creates the missing folders

        // The layout is fixed to the byte: CRLF line ends, an empty line after the declaration,
        // two spaces per level, and presetVersion wrapped onto a line of its own below the first
        // attribute. The file names neither a preset path nor a slot.
        const juce::String expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                      "<sorvanPatch version=\"1.0\">\r\n"
                                      "  <DeviceName>Wendrel QT2090</DeviceName>\r\n"
                                      "  <Properties deviceProductID=\"com.sorvan.WendrelQT2090\" deviceVersion=\"1.0.1\"\r\n"
                                      "              presetVersion=\"1.0\">\r\n"
                                      "    <Value property=\"onBypass\" type=\"boolean\">true</Value>\r\n"
                                      "    <Value property=\"flangerType\" type=\"number\">0</Value>\r\n"
                                      "    <Value property=\"rate\" type=\"number\">0.20000</Value>\r\n"
                                      "    <Value property=\"rateSync\" type=\"number\">3</Value>\r\n"
                                      "    <Value property=\"depth\" type=\"number\">0.20000</Value>\r\n"
                                      "    <Value property=\"delay\" type=\"number\">0.00000</Value>\r\n"
                                      "    <Value property=\"feedback\" type=\"number\">0.50000</Value>\r\n"
                                      "    <Value property=\"mix\" type=\"number\">0.50000</Value>\r\n"
                                      "    <Value property=\"level\" type=\"number\">0.50000</Value>\r\n"
                                      "    <Value property=\"stereo\" type=\"boolean\">false</Value>\r\n"
                                      "    <Value property=\"sync\" type=\"boolean\">false</Value>\r\n"
                                      "  </Properties>\r\n"
                                      "</sorvanPatch>\r\n";

        EXPECT_EQ (file.loadFileAsString(), expected);
        folder.deleteRecursively();
    }

    // Everything changed, written and read back into a fresh instance.
    TEST (PatchFormat, FullStateRoundTrip)
    {
        WendrelQT2090AudioProcessor source;
        // The fixed seed makes each run use the same values, so a failure can be repeated.
        std::mt19937 random (9);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);

        for (int program = 0; program < 12; ++program)
        {
            source.setCurrentProgram (program);
            for (int slot = 0; slot < 2; ++slot)
            {
                source.setActiveSlot (slot);
                // Each of the 24 slots gets a path of its own, so slots or programs that were
                // swapped on the way would show up.
                source.setCurrentPresetPath ("Folder " + juce::String (program) + "\\Preset " + juce::String (slot) + ".wqtp");
                // The switches get 0 or 1 by parity, so the two slots of a program hold opposite
                // settings: in program 0, index 9 is on in slot 0 and off in slot 1. The other
                // parameters get random values.
                for (int i = 0; i < 11; ++i)
                    source.setParameter (i, (i == 0 || i == 9 || i == 10) ? (float) ((program + slot + i) % 2) : value (random));
            }
            // Programs 0, 3, 6 and 9 end on slot 0 and the others on slot 1, so an active slot
            // that was not restored per program is noticed.
            source.setActiveSlot ((program % 3) == 0 ? 0 : 1);
        }

        // Overwrites three values in program 7 with ones the text form cannot hold exactly, and
        // leaves a selection that differs from the default program 0, slot 0.
        source.setCurrentProgram (7);
        source.setActiveSlot (1);
        source.setParameter (ParameterIndex::flangerType, 0.3f);
        source.setParameter (ParameterIndex::rateSync, 0.17f);
        source.setParameter (ParameterIndex::rate, 0.123456f);

        const auto block = state (source);
        WendrelQT2090AudioProcessor restored;
        // The target is a fresh instance, so whatever differs from the defaults afterwards must
        // have come from the chunk.
        restored.setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_EQ (restored.getCurrentProgram(), 7);
        EXPECT_EQ (restored.getActiveSlot(), 1);
        EXPECT_EQ (restored.getParameter (ParameterIndex::flangerType), 0.5f); // the index's band end
        // 0.17 lies between 3/18 (0.1667) and 4/18 (0.2222) and comes back as the upper one.
        // Rounding to the nearest step would give 3/18, since 0.17 * 18 is 3.06.
        EXPECT_FLOAT_EQ (restored.getParameter (ParameterIndex::rateSync), 4.0f / 18.0f);
        EXPECT_FLOAT_EQ (restored.getParameter (ParameterIndex::rate), 0.12346f);      // five decimals
        EXPECT_EQ (restored.getParameterText (ParameterIndex::flangerType), "Type 2"); // live

        // Walks both processors through all programs in step. This moves the selection on both
        // sides, which is why it is set again before the final comparison.
        for (int program = 0; program < 12; ++program)
        {
            source.setCurrentProgram (program);
            restored.setCurrentProgram (program);
            EXPECT_EQ (restored.getActiveSlot(), source.getActiveSlot()) << program;

            for (int slot = 0; slot < 2; ++slot)
            {
                EXPECT_EQ (restored.getSlotPresetPath (slot), source.getSlotPresetPath (slot));
                // Values can only be read through the active slot, so both slots are activated in
                // turn. The original slot goes back afterwards because it is part of the state
                // that is compared at the end.
                const int active = source.getActiveSlot();
                source.setActiveSlot (slot);
                restored.setActiveSlot (slot);
                for (int i = 0; i < 11; ++i)
                {
                    // The source still holds unrounded values. Sending them through the same text
                    // conversion as the file gives the exact float to expect, so plain equality
                    // works without a tolerance.
                    const float expected = PatchValues::fromText (i, PatchValues::toText (i, source.getParameter (i)));
                    EXPECT_EQ (restored.getParameter (i), expected) << program << " " << slot << " " << i;
                }
                source.setActiveSlot (active);
                restored.setActiveSlot (active);
            }
        }

        // Writing the restored state gives the same document.
        restored.setCurrentProgram (7);
        // Program and active slot are both written to the document, so the two processors need the
        // same selection before their texts can match.
        restored.setActiveSlot (1);
        source.setCurrentProgram (7);
        source.setActiveSlot (1);
        const auto again = state (restored);
        // Skips the 8 header bytes and reads up to the closing zero. The texts are equal although
        // the source keeps unrounded values, because a value that was read back is written as the
        // same text: 0.3 and 0.5 both give step 1 for flangerType.
        EXPECT_EQ (juce::String (juce::CharPointer_UTF8 ((const char*) again.getData() + 8)),
                   juce::String (juce::CharPointer_UTF8 ((const char*) state (source).getData() + 8)));
    }

    // The program state carries both slots, their paths and the active slot of one program, but
    // does not select a program when it is loaded.
    TEST (PatchFormat, ProgramStateRoundTrip)
    {
        WendrelQT2090AudioProcessor source, restored;
        source.setCurrentProgram (4);
        source.setCurrentPresetPath ("A\\One.wqtp");
        // Set while slot 0 is active; the mix below goes into slot 1. Each value is later looked
        // up in its own slot, which shows that the two are kept apart.
        source.setParameter (ParameterIndex::depth, 0.75f);
        source.setActiveSlot (1);
        source.setCurrentPresetPath ("Two.wqtp");
        source.setParameter (ParameterIndex::mix, 0.25f);

        juce::MemoryBlock block;
        source.getCurrentProgramStateInformation (block);
        // A target other than the source's program 4 shows whether the load follows the document
        // or the current selection.
        restored.setCurrentProgram (2);
        restored.setCurrentProgramStateInformation (block.getData(), (int) block.getSize());

        EXPECT_EQ (restored.getCurrentProgram(), 2); // into the current program
        EXPECT_EQ (restored.getActiveSlot(), 1);
        EXPECT_EQ (restored.getCurrentPresetPath(), "Two.wqtp");
        EXPECT_EQ (restored.getSlotPresetPath (0), "A\\One.wqtp");
        EXPECT_EQ (restored.getParameter (ParameterIndex::mix), 0.25f);
        // The display text is on a scale of ten: 0.25 is shown as 2.50. It is checked next to the
        // raw value to show that the text follows the load too.
        EXPECT_EQ (restored.getParameterText (ParameterIndex::mix), "2.50");
        // Slot 1 was active after the load, so the depth that belongs to slot 0 can only be read
        // after switching.
        restored.setActiveSlot (0);
        EXPECT_EQ (restored.getParameter (ParameterIndex::depth), 0.75f);
    }

    TEST (PatchFormat, PresetFileLoadResults)
    {
        // The level column tells whether the values were taken: 0.9 comes from the document, 0.5
        // is the default that stays when nothing was applied.
        struct Case
        {
            juce::String text;
            int result;
            float level;
        };
        const juce::String level = "<Value property=\"level\" type=\"number\">0.90000</Value>";
        // Result 1 is a normal load and 4 a load despite another preset version; both apply the
        // values. 2 stands for another product and 0 for a document without the expected root or
        // Properties, and both leave the values alone. A missing presetVersion counts as a normal
        // load.
        const std::vector<Case> cases {
            { presetFile (ours, level), 1, 0.9f },
            { presetFile ("deviceProductID=\"com.sorvan.WendrelQT2090\" deviceVersion=\"1.0.1\" presetVersion=\"1.5\"", level), 4,
              0.9f },
            { presetFile ("deviceProductID=\"com.sorvan.WendrelQT2090\" deviceVersion=\"1.0.1\"", level), 1, 0.9f },
            { presetFile ("deviceProductID=\"com.sorvan.OtherPedal\" deviceVersion=\"1.0.1\" presetVersion=\"1.0\"", level), 2,
              0.5f },
            { "<SORVANPATCH><properties " + ours + ">" + level + "</properties></SORVANPATCH>", 1, 0.9f }, // case of names
            { "<otherPatch><Properties " + ours + ">" + level + "</Properties></otherPatch>", 0, 0.5f },
            { "<sorvanPatch><DeviceName>Wendrel QT2090</DeviceName></sorvanPatch>", 0, 0.5f },
        };

        for (const auto& c : cases)
        {
            // Each case gets a fresh processor, so a level left by an earlier case cannot pass for
            // a successful load.
            WendrelQT2090AudioProcessor p;
            EXPECT_EQ (p.loadPatchXml (xml (c.text), true), c.result) << c.text;
            EXPECT_EQ (p.getParameter (ParameterIndex::level), c.level) << c.text;
        }

        WendrelQT2090AudioProcessor p;
        // Null is what xml() yields for unparsable text, so it has to be a plain refusal with 0,
        // like a foreign root.
        EXPECT_EQ (p.loadPatchXml (nullptr, true), 0);
    }

    TEST (PatchFormat, PresetValuesAreReadByTheirTable)
    {
        struct Case
        {
            juce::String property, text;
            int index;
            float value;
        };
        // Switches are on for "true" in any case and off for other words. Step numbers are divided
        // by the highest step: 9 of 18 gives 0.5 and 2 of 2 gives 1. Numbers are read from the
        // front of the text, with 0 when there is none. Small excesses are limited to 0 and 1,
        // while 1e999 and -1e300 give the parameter's default: 0.2 for depth, 3/18 for rateSync.
        const std::vector<Case> cases {
            { "stereo", "true", 9, 1.0f },
            { "stereo", "TRUE", 9, 1.0f },
            { "stereo", "True", 9, 1.0f },
            { "stereo", "yes", 9, 0.0f },
            { "onBypass", "false", 0, 0.0f },
            { "flangerType", "2", 1, 1.0f },
            { "flangerType", "1", 1, 0.5f },
            { "rateSync", "9", 3, 0.5f },
            { "depth", "0.31416", 4, 0.31416f },
            { "mix", "0.5 and then some", 7, 0.5f },
            { "feedback", "nonsense", 6, 0.0f },
            { "depth", "1e999", 4, 0.2f },
            { "rateSync", "-1e300", 3, 1.0f / 6.0f },
            { "level", "1.5", 8, 1.0f },
            { "mix", "-3", 7, 0.0f },
        };

        for (const auto& c : cases)
        {
            WendrelQT2090AudioProcessor p;
            // The type attribute holds a meaningless "x" on purpose: how a text is read depends on
            // the property name alone.
            p.loadPatchXml (xml (presetFile (ours, "<Value property=\"" + c.property + "\" type=\"x\">" + c.text + "</Value>")),
                            true);
            EXPECT_FLOAT_EQ (p.getParameter (c.index), c.value) << c.property << " " << c.text;
        }

        // Unknown identifiers are skipped; any element name with a known first attribute counts.
        WendrelQT2090AudioProcessor p;
        // The unknown property comes first, so this also shows that reading goes on past it to the
        // mix.
        p.loadPatchXml (xml (presetFile (ours, "<Value property=\"wobble\">1</Value><Other property=\"mix\">0.25000</Other>")),
                        true);
        EXPECT_EQ (p.getParameter (ParameterIndex::mix), 0.25f);
    }

    TEST (PatchFormat, LoadingAPresetNotifiesTheHostAndLeavesThePathAlone)
    {
        // Collects the indices in the order in which they are reported. audioProcessorChanged is
        // pure virtual in the listener, so it needs a body although nothing is done with it.
        struct Recorder final : juce::AudioProcessorListener
        {
            void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { indices.push_back (index); }
            void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
            std::vector<int> indices;
        } recorder;

        WendrelQT2090AudioProcessor p;
        p.setCurrentPresetPath ("Mine.wqtp");
        // Added after the path is set, so the recorder sees the load alone, and removed again
        // before the two objects go out of scope.
        p.addListener (&recorder);
        WendrelQT2090AudioProcessor defaults;
        // Both instances hold default values, so no parameter really changes here. The host is
        // still told about each of them, which means the notifications do not depend on a
        // difference.
        EXPECT_EQ (p.loadPatchXml (defaults.createPatchXml (true), true), 1);
        p.removeListener (&recorder);

        // Exactly one notification for each parameter, in index order; a repeated or missing one
        // would fail the comparison.
        EXPECT_EQ (recorder.indices, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
        EXPECT_EQ (p.getCurrentPresetPath(), "Mine.wqtp");
    }

    // A host's preset list hands a preset over as state: it lands in the current program's
    // active slot, under the path it names, as if chosen from the preset menu; the other
    // programs and the other slot keep what they held.
    TEST (PatchFormat, APresetHandedOverAsStateLoadsIntoTheActiveSlot)
    {
        WendrelQT2090AudioProcessor source;
        source.setParameter (ParameterIndex::depth, 0.85f);
        source.setParameter (ParameterIndex::flangerType, 0.5f);
        auto preset = source.createPatchXml (true);
        // Given with a forward slash; the processor stores the path with a backslash, as the check
        // further down expects.
        PatchDocuments::setPresetPath (*preset, "Type 2/Jet Take-Off.wqtp");
        // This distinction decides what a state chunk does: a preset goes into one slot, while a
        // full state replaces the programs. The program document must not be taken for a preset
        // either.
        EXPECT_TRUE (PatchDocuments::isPresetDocument (preset.get()));
        EXPECT_FALSE (PatchDocuments::isPresetDocument (source.createPatchXml (false).get()));
        EXPECT_FALSE (PatchDocuments::isPresetDocument (source.createProgramPatchXml().get()));

        WendrelQT2090AudioProcessor p;
        p.setCurrentProgram (2);
        // The setup puts values of its own into both slots of program 2 and into program 5, so an
        // overwrite outside the target slot would change something visible.
        p.setParameter (ParameterIndex::mix, 0.9f); // slot A of program 2
        p.setActiveSlot (1);
        p.setParameter (ParameterIndex::mix, 0.7f); // slot B, active
        p.setCurrentProgram (5);
        p.setParameter (ParameterIndex::level, 0.1f);
        // Back to program 2, where slot 1 is still active from before. The selection is kept per
        // program, so this fixes the slot the preset has to land in.
        p.setCurrentProgram (2);
        // Taken after the whole setup and directly before the load, so that differences between
        // the two snapshots come from the load alone.
        const auto before = p.createPatchXml (false);

        juce::MemoryBlock chunk;
        PatchXmlIO::writeStateChunk (*preset, chunk);
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());

        EXPECT_EQ (p.getCurrentProgram(), 2);
        EXPECT_EQ (p.getActiveSlot(), 1);
        EXPECT_EQ (p.getCurrentPresetPath(), "Type 2\\Jet Take-Off.wqtp");
        // The program takes its name from the file part of the path, without folder and extension.
        EXPECT_EQ (p.getProgramName (2), "Jet Take-Off");
        EXPECT_FALSE (p.presetDiffersFromCurrent (source.createPatchXml (true)));
        EXPECT_TRUE (p.presetChanged.load() && p.parametersChanged.load());

        // Every other slot of every program as it was.
        const auto after = p.createPatchXml (false);
        const auto* programsBefore = before->getChildByName ("Properties");
        const auto* programsAfter = after->getChildByName ("Properties");

        // Compares Channel elements, which include the preset path as well as the values. The
        // expected answer is "equal" for all of them except program 2, slot 1; there the elements
        // must differ. The false argument makes attribute order count.
        for (int program = 0; program < WendrelQT2090AudioProcessor::numPrograms; ++program)
            for (int slot = 0; slot < 2; ++slot)
                EXPECT_EQ (programsBefore->getChildElement (program)->getChildElement (slot)->isEquivalentTo (
                               programsAfter->getChildElement (program)->getChildElement (slot), false),
                           program != 2 || slot != 1)
                    << "program " << program << " slot " << slot;

        // A path that would leave the preset folder is not taken; the values are.
        PatchDocuments::setPresetPath (*preset, "../Elsewhere.wqtp");
        PatchXmlIO::writeStateChunk (*preset, chunk);
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ (p.getCurrentPresetPath(), "Type 2\\Jet Take-Off.wqtp");
        EXPECT_FLOAT_EQ (p.getParameter (ParameterIndex::depth), 0.85f);
    }

    TEST (PatchFormat, PresetDiffersFromCurrent)
    {
        WendrelQT2090AudioProcessor p;
        // The baseline: a processor compared with a preset it has just written itself shows no
        // difference.
        EXPECT_FALSE (p.presetDiffersFromCurrent (p.createPatchXml (true)));

        // The preset below holds a full 1.0, so this comparison goes by on or off and not by the
        // raw 0.4.
        p.setParameter (ParameterIndex::stereo, 0.4f); // a switch counts as on
        WendrelQT2090AudioProcessor on;
        on.setParameter (ParameterIndex::stereo, 1.0f);
        EXPECT_FALSE (p.presetDiffersFromCurrent (on.createPatchXml (true)));

        p.setParameter (ParameterIndex::flangerType, 0.3f); // reads back as 0.5: differs
        EXPECT_TRUE (p.presetDiffersFromCurrent (on.createPatchXml (true)));

        // The type has to go back first, since a single differing parameter is enough for a true
        // result and would hide what the level does.
        p.setParameter (ParameterIndex::flangerType, 0.0f);
        // The difference is 0.000004, while the five decimals of a file can already move a value
        // by up to 0.000005. The tolerance keeps a value from differing from its own saved text.
        p.setParameter (ParameterIndex::level, 0.500004f); // within 1e-5
        EXPECT_FALSE (p.presetDiffersFromCurrent (on.createPatchXml (true)));
        // A document that is no patch gives false, so "no difference" does not mean that the
        // document could be loaded.
        EXPECT_FALSE (p.presetDiffersFromCurrent (xml ("<foreign/>")));
    }

    TEST (PatchFormat, FullStateEdgeCases)
    {
        // Active slots other than 0 and 1 keep the slot as it was; a missing selection picks
        // program 0, slot 0; a foreign document changes nothing.
        const auto channel = [] (int j, const juce::String& path, const juce::String& values) {
            return "<Channel channel=\"" + juce::String (j) + "\" presetPath=\"" + path + "\">" + values + "</Channel>";
        };
        const juce::String depth = "<Value property=\"depth\" type=\"number\">0.70000</Value>";
        // Selects program 1, gives both programs an active channel out of range, and leaves out
        // slot 1 of program 1 and the ten programs after it.
        const auto doc = "<sorvanPatch version=\"1.0\"><DeviceName>Wendrel QT2090</DeviceName><Properties " + ours
            + " activePreset=\"1\">" + "<Preset preset=\"0\" activeChannel=\"7\">" + channel (0, "A.wqtp", depth)
            + channel (1, "B.wqtp", "") + "</Preset>" + "<Preset preset=\"1\" activeChannel=\"-3\">" + channel (0, "C.wqtp", "")
            + "</Preset>" + "</Properties></sorvanPatch>";

        WendrelQT2090AudioProcessor p;
        p.setCurrentProgram (0);
        // Starts on slot 1, so that ending on slot 0 is a result of the load and not the state it
        // began with.
        p.setActiveSlot (1);
        // Loading as full state returns 5 here and for the foreign document below as well, so the
        // result does not tell whether something was applied; the checks that follow do.
        EXPECT_EQ (p.loadPatchXml (xml (doc), false), 5);
        EXPECT_EQ (p.getCurrentProgram(), 0); // program 1 had no valid slot: program 0, slot 0
        EXPECT_EQ (p.getActiveSlot(), 0);
        EXPECT_EQ (p.getSlotPresetPath (0), "A.wqtp");
        EXPECT_EQ (p.getParameter (ParameterIndex::depth), 0.7f);
        // The selection fell back to program 0, but the contents of program 1 were loaded all the
        // same, so they are looked up here.
        p.setCurrentProgram (1);
        EXPECT_EQ (p.getActiveSlot(), 0); // -3 ignored: kept
        EXPECT_EQ (p.getSlotPresetPath (0), "C.wqtp");
        // The document has no Channel for this slot, so it keeps the initial path.
        EXPECT_EQ (p.getSlotPresetPath (1), "Init.wqtp");

        WendrelQT2090AudioProcessor q;
        // A program and a mix away from their defaults, so that a reset would be noticed as well
        // as a load.
        q.setCurrentProgram (3);
        q.setParameter (ParameterIndex::mix, 0.9f);
        EXPECT_EQ (q.loadPatchXml (xml ("<somethingElse a=\"1\"><Properties/></somethingElse>"), false), 5);
        EXPECT_EQ (q.getCurrentProgram(), 3);
        EXPECT_EQ (q.getParameter (ParameterIndex::mix), 0.9f);
    }

    // Chunks that are not our document leave the processor exactly as it was.
    TEST (PatchFormat, BrokenStateChunksChangeNothing)
    {
        WendrelQT2090AudioProcessor p;
        p.setCurrentProgram (5);
        // Not a default either: a chunk that reset the processor instead of being ignored would
        // change this value.
        p.setParameter (ParameterIndex::feedback, 0.77f);
        const auto before = state (p);

        std::vector<juce::MemoryBlock> chunks;
        chunks.emplace_back();                                        // empty
        // One byte short of the 8-byte header, so reading the length field would already run past
        // the end.
        chunks.emplace_back (before.getData(), 7);                    // truncated header
        // The header is intact here, but its length promises more text than the block holds.
        chunks.emplace_back (before.getData(), before.getSize() / 2); // truncated text
        auto wrongMagic = before;
        static_cast<char*> (wrongMagic.getData())[0] ^= 0x55;
        chunks.push_back (wrongMagic);
        auto wrongLength = before;
        // The second 32-bit word is the length. 0x7fffffff is the largest signed 32-bit value, so
        // adding the header size to it in an int would overflow.
        static_cast<juce::uint32*> (wrongLength.getData())[1] = 0x7fffffff;
        chunks.push_back (wrongLength);
        std::mt19937 random (1);
        juce::MemoryBlock noise (5000);
        for (size_t i = 0; i < noise.getSize(); ++i)
            static_cast<char*> (noise.getData())[i] = (char) random();
        chunks.push_back (noise);

        // Deeply nested and huge documents, properly wrapped.
        const auto deep = juce::String::repeatedString ("<a>", 100000);
        // One text nests 100000 elements, the other carries 5 MiB of characters. Neither closes
        // its tags, so both are malformed as well as large.
        for (const auto& text :
             { deep, juce::String::repeatedString ("<sorvanPatch>", 3) + juce::String::repeatedString ("x", 5 << 20) })
        {
            juce::MemoryBlock chunk;
            // The stored length leaves out the closing zero, but the append below copies length +
            // 1 bytes to include it. The header is therefore consistent, and it is the text that
            // must be refused.
            const auto length = (juce::uint32) text.getNumBytesAsUTF8();
            const juce::uint32 magic = 0x21324356;
            chunk.append (&magic, 4);
            chunk.append (&length, 4);
            chunk.append (text.toRawUTF8(), length + 1);
            chunks.push_back (chunk);
        }

        // Both entry points get each chunk, since the full state and the program state are read by
        // separate calls. One processor serves for all of them, so damage from any chunk stays
        // visible.
        for (const auto& chunk : chunks)
        {
            p.setStateInformation (chunk.getData(), (int) chunk.getSize());
            p.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
            EXPECT_EQ (state (p), before);
            EXPECT_EQ (p.getCurrentProgram(), 5);
        }

        // A null pointer with a size above zero: the size alone must not lead to a read.
        p.setStateInformation (nullptr, 100);
        EXPECT_EQ (state (p), before);
    }
}
