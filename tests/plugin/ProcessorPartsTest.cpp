// The processor's three parts, each through its own interface: the program bank, the patch
// documents and the audio engine. The processor only delegates, so a part alone must behave
// exactly as it does inside the processor.
#include "plugin/AudioEngine.h"
#include "plugin/PatchDocuments.h"
#include "plugin/ProgramBank.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    // Values are held to the range 0 to 1, so 3.0 is stored as 1.0. NaN has no nearest value and
    // is refused, which leaves depth at its default of 0.2. An index one past the last parameter
    // stores nothing and reads as 0.
    TEST (ProgramBank, SetValueHoldsStoresFlagsAndCountsTypeChanges)
    {
        struct Case
        {
            int index;
            float given, stored;
            bool stores;
            unsigned typeChanges;
        };
        const Case cases[] = {
            { ParameterIndex::depth, 0.7f, 0.7f, true, 0 },
            { ParameterIndex::depth, 3.0f, 1.0f, true, 0 },
            { ParameterIndex::depth, std::numeric_limits<float>::quiet_NaN(), 0.2f, false, 0 },
            { ParameterIndex::flangerType, 0.5f, 0.5f, true, 1 },
            { ParameterIndex::flangerType, -2.0f, 0.0f, true, 0 }, // held to 0, the value it has: no change
            { numHostParameters, 0.5f, 0.0f, false, 0 },
        };

        for (const auto& c : cases)
        {
            // A new bank for each case, so the changed flag and the type counter start afresh.
            ProgramBank bank;
            EXPECT_EQ (bank.setValue (c.index, c.given), c.stores) << c.index << " " << c.given;
            EXPECT_EQ (bank.getValue (c.index), c.stored) << c.index << " " << c.given;
            // The flag follows the store and not a difference in value: the flanger type held to 0
            // raises it although the counter stays at 0.
            EXPECT_EQ (bank.parametersChanged.load(), c.stores);
            EXPECT_EQ (bank.getTypeChangeCount(), c.typeChanges);

            if (c.stores)
            {
                // A store reaches the live value at once, unlike a change of slot, as the next
                // test shows.
                EXPECT_EQ (bank.getLiveValue (c.index), c.stored);
            }
        }
    }

    TEST (ProgramBank, SlotsAndProgramsKeepTheirOwnValues)
    {
        ProgramBank bank;
        bank.setValue (ParameterIndex::mix, 0.9f);
        bank.setActiveSlot (1);
        // Slot 1 still has the default, as the 0.9 went to slot 0.
        EXPECT_EQ (bank.getValue (ParameterIndex::mix), 0.5f);
        EXPECT_EQ (bank.getLiveValue (ParameterIndex::mix), 0.9f); // live until the slot's values are sent

        // Copies slot 0 over slot 1, which is the active one, so the value read changes without a
        // switch.
        bank.copySlot (0, 1);
        EXPECT_EQ (bank.getValue (ParameterIndex::mix), 0.9f);

        bank.selectProgram (4);
        EXPECT_EQ (bank.getValue (ParameterIndex::mix), 0.5f);
        bank.selectProgram (12); // ignored
        EXPECT_EQ (bank.getCurrentProgram(), 4);
    }

    TEST (PatchDocuments, AFullStateCarriesEveryProgramIntoAnotherBank)
    {
        ProgramBank source;
        for (int program = 0; program < ProgramBank::numPrograms; ++program)
        {
            // Selected first, because the slot, value and path set below belong to the current
            // program.
            source.selectProgram (program);
            source.setActiveSlot (program % 2);
            // Each program gets its own depth, 0.07 for program 7 for example, so programs stored
            // in the wrong order would be noticed.
            source.setValue (ParameterIndex::depth, 0.01f * (float) program);
            source.setCurrentPresetPath ("Sub\\P" + juce::String (program) + ".wqtp");
        }
        source.selectProgram (7);

        // With false the document holds all programs; with true, as in the next test, it is a
        // single preset.
        const auto document = PatchDocuments (source).createPatchXml (false);
        ProgramBank target;
        PatchDocuments documents (target);
        EXPECT_EQ (documents.readFullState (document.get()), std::optional<int> (7));

        for (int program = 0; program < ProgramBank::numPrograms; ++program)
        {
            target.selectProgram (program);
            EXPECT_EQ (target.getActiveSlot(), program % 2);
            // Read from the active slot, so this holds only if slot and value were both restored.
            EXPECT_FLOAT_EQ (target.getValue (ParameterIndex::depth), 0.01f * (float) program);
            EXPECT_EQ (target.getCurrentPresetPath(), "Sub\\P" + juce::String (program) + ".wqtp");
        }

        // Not a full state: nothing to select, nothing changed.
        const auto before = documents.createPatchXml (false)->toString();
        EXPECT_EQ (documents.readFullState (juce::parseXML ("<other/>").get()), std::nullopt);
        EXPECT_EQ (documents.readFullState (nullptr), std::nullopt);
        EXPECT_EQ (documents.createPatchXml (false)->toString(), before);
    }

    TEST (PatchDocuments, PresetFileResultsAreTyped)
    {
        ProgramBank bank;
        PatchDocuments documents (bank);
        const auto preset = documents.createPatchXml (true);
        // Deep copies, so each altered attribute leaves the valid preset as it was.
        auto other = std::make_unique<juce::XmlElement> (*preset);
        other->getChildByName ("Properties")->setAttribute ("deviceProductID", "com.example.Other");
        auto newer = std::make_unique<juce::XmlElement> (*preset);
        newer->getChildByName ("Properties")->setAttribute ("presetVersion", "2.0");

        int applied = 0;
        const auto count = [&applied] (int, float) { ++applied; };
        EXPECT_EQ (documents.readPresetFile (preset.get(), count), PatchLoad::loaded);
        EXPECT_EQ (applied, numHostParameters);
        EXPECT_EQ (documents.readPresetFile (newer.get(), count), PatchLoad::newerVersion);
        EXPECT_EQ (documents.readPresetFile (other.get(), count), PatchLoad::otherProduct);
        EXPECT_EQ (documents.readPresetFile (nullptr, count), PatchLoad::notRecognised);
        // Two documents reached the callback, the valid one and the newer version, which is
        // reported as such but still applied. The other product and the null document added no
        // calls.
        EXPECT_EQ (applied, 2 * numHostParameters);
    }

    // The engine on a bank of its own plays what the processor plays, to the bit: through a
    // type switch, a bypass fade and a tempo change, in stereo and with a mono output.
    TEST (AudioEngine, AloneOnABankPlaysExactlyAsTheProcessor)
    {
        for (const bool stereo : { true, false })
        {
            WendrelQT2090AudioProcessor processor;
            setLayout (processor, stereo ? 2 : 1, stereo ? 2 : 1);
            TestPlayHead playHead;
            playHead.bpm = 100.0;
            processor.setPlayHead (&playHead);
            ProgramBank bank;
            AudioEngine engine (bank);

            // Gives every change to both sides before the same block; a change made to one alone
            // would break the bit-exact comparison.
            const auto set = [&] (int index, float value) {
                processor.setParameter (index, value);
                bank.setValue (index, value);
            };

            // With sync on, the sweep depends on the tempo, so the change at block 120 matters.
            set (ParameterIndex::sync, 1.0f);
            processor.prepareToPlay (48000.0, 256);
            engine.prepare (48000.0, 256, 100.0);

            auto heard = noiseBuffer (stereo ? 2 : 1, 48000, 3);
            // A copy of the same noise, since both sides work in place on their own buffer.
            auto expected = heard;
            juce::MidiBuffer midi;

            for (int block = 0; block * 256 < heard.getNumSamples(); ++block)
            {
                if (block == 20)
                    set (ParameterIndex::flangerType, 1.0f);
                if (block == 60)
                    set (ParameterIndex::onBypass, 0.0f);
                if (block == 100)
                    set (ParameterIndex::onBypass, 1.0f);
                if (block == 120)
                    playHead.bpm = 140.0;

                // 48000 samples make 187 full blocks and a last one of 128, so a block shorter
                // than the prepared size is covered too.
                const int start = block * 256, length = std::min (256, heard.getNumSamples() - start);
                // Refers to the memory of expected without copying, so processBlock writes its
                // result straight there.
                juce::AudioBuffer<float> slice (expected.getArrayOfWritePointers(), expected.getNumChannels(), start, length);
                processor.processBlock (slice, midi);
                engine.process (heard.getWritePointer (0) + start, stereo ? heard.getWritePointer (1) + start : nullptr, length,
                                stereo, { playHead.bpm, std::nullopt });
            }

            for (int ch = 0; ch < heard.getNumChannels(); ++ch)
                for (int i = 0; i < heard.getNumSamples(); ++i)
                    ASSERT_EQ (heard.getSample (ch, i), expected.getSample (ch, i))
                        << "stereo " << stereo << " ch " << ch << " i " << i;

            // The three types lie at 0, 0.5 and 1, so the 1.0 set at block 20 is index 2, and the
            // switch must have finished by now.
            EXPECT_EQ (engine.getRunningType(), 2);
            // The play head is declared after the processor and so destroyed before it; this keeps
            // the processor from holding a dangling pointer.
            processor.setPlayHead (nullptr);
        }
    }
}
