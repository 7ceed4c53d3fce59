/*
 * Checks the processor through the calls a host and an editor make: parameters, programs, the two
 * slots of each program, and audio before preparation. Writes go to the active slot of the current
 * program, so most tests select a program and a slot, write, move away and come back to see what
 * was kept. The three public change flags stay set until cleared, and a listener records what the
 * host is told. Each test builds its own processor, so no state passes between them.
 */
#include "plugin/WendrelQT2090AudioProcessor.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
    // The position in this list is the host's parameter index, which FreshInstance checks name by
    // name.
    const juce::StringArray identifiers = parameterIdentifiers();

    // Keeps the parameter callbacks in order of arrival, so that a test can check both sequence
    // and values. The processor holds only a pointer to it, so a test removes it before it goes
    // out of scope.
    struct NotificationRecorder final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            changes.push_back ({ index, value });
        }

        // The listener interface demands this method; the tests look only at single parameter
        // changes.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::vector<std::pair<int, float>> changes;
    };

    // Setup calls raise these flags too. Clearing them afterwards makes a later check speak only
    // for the call under test.
    void clearFlags (WendrelQT2090AudioProcessor& p)
    {
        p.presetChanged = false;
        p.parametersChanged = false;
        p.slotChanged = false;
    }

    TEST (ProcessorCore, FreshInstance)
    {
        WendrelQT2090AudioProcessor p;

        EXPECT_EQ (p.getName(), "Wendrel QT2090");
        EXPECT_EQ (p.getNumPrograms(), 12);
        EXPECT_EQ (p.getCurrentProgram(), 0);

        for (int i = 0; i < 12; ++i)
            EXPECT_EQ (p.getProgramName (i), "Init") << i;

        ASSERT_EQ (p.getNumParameters(), 11);
        ASSERT_EQ (p.getParameters().size(), 11);

        for (int i = 0; i < 11; ++i)
        {
            EXPECT_EQ (p.getParameterName (i), identifiers[i]);
            // The comparison is exact, so a default must reach the slot without any rounding or
            // conversion.
            EXPECT_EQ (p.getParameter (i), p.getParameterDefaultValue (i));
            EXPECT_EQ (p.getParameters()[i]->getDefaultValue(), p.getParameterDefaultValue (i));
            EXPECT_EQ (p.getParameters()[i]->getName (100), identifiers[i]);
            EXPECT_EQ (p.getParameters()[i]->getLabel(), "");
        }

        EXPECT_EQ (p.getSlotPresetPath (0), "Init.wqtp");
        EXPECT_EQ (p.getSlotPresetPath (1), "Init.wqtp");
        EXPECT_EQ (p.getActiveSlot(), 0);
        EXPECT_FALSE (p.presetChanged || p.parametersChanged || p.slotChanged);

        EXPECT_EQ (p.getParameterText (0), "On");
        EXPECT_EQ (p.getParameterText (1), "Type 1");
        EXPECT_EQ (p.getParameterText (2), "2.00");
        EXPECT_EQ (p.getParameterText (3), "1.67");
        // The text is ten times the value with two decimals: this index reads "9.00" once it is
        // set to 0.9 further down.
        EXPECT_EQ (p.getParameterText (6), "5.00");
        EXPECT_EQ (p.getParameterText (9), "Off");
    }

    TEST (ProcessorCore, IdentityDeclarations)
    {
        WendrelQT2090AudioProcessor p;

        EXPECT_FALSE (p.acceptsMidi());
        EXPECT_FALSE (p.producesMidi());
        EXPECT_TRUE (p.hasEditor());
        EXPECT_FALSE (p.silenceInProducesSilenceOut());
        EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
        EXPECT_EQ (p.getLatencySamples(), 0);
        EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
        EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
        EXPECT_EQ (p.getMainBusNumInputChannels(), 2);
        EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);
        EXPECT_EQ (p.getInputChannelName (0), "1");
        EXPECT_EQ (p.getOutputChannelName (1), "2");
        EXPECT_TRUE (p.isInputChannelStereoPair (0));
    }

    TEST (ProcessorCore, AcceptsMonoAndStereoLayoutsOnly)
    {
        WendrelQT2090AudioProcessor p;
        using Set = juce::AudioChannelSet;

        // Builds a layout with one input and one output bus. The check only asks about it and
        // leaves the processor's own layout as it is.
        const auto layout = [] (Set in, Set out) {
            juce::AudioProcessor::BusesLayout l;
            l.inputBuses.add (in);
            l.outputBuses.add (out);
            return l;
        };

        EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
        EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
        EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
        EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
        EXPECT_FALSE (p.checkBusesLayoutSupported (layout (Set::create5point1(), Set::stereo())));
        // A disabled output has no channels at all, so it is refused although the input alone
        // would be fine.
        EXPECT_FALSE (p.checkBusesLayoutSupported (layout (Set::stereo(), Set::disabled())));
    }

    TEST (ProcessorCore, SetParameterStoresInActiveSlotAndLiveValue)
    {
        WendrelQT2090AudioProcessor p;

        p.setParameter (4, 0.7f);
        EXPECT_EQ (p.getParameter (4), 0.7f);
        EXPECT_EQ (p.getParameterText (4), "7.00");
        EXPECT_TRUE (p.parametersChanged);
        // A single value change raises its own flag only; the preset and slot flags are left for
        // changes of path, slot or program.
        EXPECT_FALSE (p.presetChanged || p.slotChanged);

        // The other slot keeps its value.
        p.setActiveSlot (1);
        EXPECT_EQ (p.getParameter (4), 0.2f);

        // Through the host parameter object, which is what every host calls.
        p.getParameters()[6]->setValue (0.9f);
        EXPECT_EQ (p.getParameter (6), 0.9f);
        EXPECT_EQ (p.getParameters()[6]->getValue(), 0.9f);
        EXPECT_EQ (p.getParameters()[6]->getCurrentValueAsText(), "9.00");

        // Values outside 0..1 are held to the range; a non-finite one changes nothing.
        p.setParameter (7, 1.5f);
        EXPECT_EQ (p.getParameter (7), 1.0f);
        // NaN compares false with both ends of the range, so a clamp alone is not enough to stop
        // it. The 1.0 stored before must survive.
        p.setParameter (7, std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ (p.getParameter (7), 1.0f);
        EXPECT_EQ (p.getParameterText (7), "10.00");
    }

    TEST (ProcessorCore, OutOfRangeIndicesChangeNothing)
    {
        WendrelQT2090AudioProcessor p;

        // Index 11 is one past the last parameter, and -1 is what a failed lookup often yields.
        p.setParameter (11, 0.9f);
        p.setParameter (-1, 0.9f);

        for (int i = 0; i < 11; ++i)
            EXPECT_EQ (p.getParameter (i), p.getParameterDefaultValue (i));

        EXPECT_FALSE (p.parametersChanged);
        // Reads outside the range give a neutral 0 or an empty string, so a caller need not check
        // the index first.
        EXPECT_EQ (p.getParameter (11), 0.0f);
        EXPECT_EQ (p.getParameter (-1), 0.0f);
        EXPECT_EQ (p.getParameterName (11), "");
        EXPECT_EQ (p.getParameterText (11), "");
        EXPECT_EQ (p.getParameterDefaultValue (11), 0.0f);
        EXPECT_EQ (p.getProgramName (12), "");
        EXPECT_EQ (p.getProgramName (-1), "");
    }

    TEST (ProcessorCore, TypeTextFollowsTheLiveValueAtOnce)
    {
        WendrelQT2090AudioProcessor p;
        // No audio block runs in this test, so the text has to come from the stored value and
        // cannot wait for the audio side to switch.
        p.setParameter (1, 0.3f);
        EXPECT_EQ (p.getParameterText (1), "Type 2");
        p.setParameter (1, 1.0f);
        EXPECT_EQ (p.getParameterText (1), "Type 3");
    }

    TEST (ProcessorCore, SetCurrentProgramMakesItsValuesLiveAndNotifiesTheHost)
    {
        WendrelQT2090AudioProcessor p;
        // Gives program 5 two values that differ from the defaults, then returns to program 0, so
        // that selecting 5 again has something to bring back.
        p.setCurrentProgram (5);
        p.setParameter (2, 0.8f);
        p.setParameter (9, 1.0f);
        p.setCurrentProgram (0);
        EXPECT_EQ (p.getParameterText (2), "2.00");

        NotificationRecorder recorder;
        // Added only after the setup, so the recorder holds nothing but the calls made from here
        // on.
        p.addListener (&recorder);
        clearFlags (p);

        // One past the last program: the selection stays, and neither the host nor the flag
        // reports a change.
        p.setCurrentProgram (12);
        EXPECT_EQ (p.getCurrentProgram(), 0);
        EXPECT_TRUE (recorder.changes.empty());
        EXPECT_FALSE (p.parametersChanged);

        p.setCurrentProgram (5);
        EXPECT_EQ (p.getCurrentProgram(), 5);
        EXPECT_EQ (p.getParameterText (2), "8.00");
        EXPECT_EQ (p.getParameterText (9), "On");
        // Another program can bring other values, another active slot and another preset path, so
        // all three flags are due.
        EXPECT_TRUE (p.parametersChanged && p.slotChanged && p.presetChanged);

        // The host hears about every parameter in index order, even though only 2 and 9 differ
        // between the two programs.
        ASSERT_EQ (recorder.changes.size(), 11u);
        for (int i = 0; i < 11; ++i)
        {
            EXPECT_EQ (recorder.changes[(size_t) i].first, i);
            EXPECT_EQ (recorder.changes[(size_t) i].second, p.getParameter (i));
        }

        p.removeListener (&recorder);
    }

    TEST (ProcessorCore, ProgramChangeUsesTheProgramsActiveSlot)
    {
        WendrelQT2090AudioProcessor p;
        p.setCurrentProgram (3);
        p.setActiveSlot (1);
        p.setParameter (5, 0.4f);
        p.setCurrentProgram (0);
        EXPECT_EQ (p.getParameterText (5), "0.00");

        p.setCurrentProgram (3);
        // Each program remembers its active slot. Had slot 0 come back instead, the text would be
        // the default "0.00" and not "4.00".
        EXPECT_EQ (p.getActiveSlot(), 1);
        EXPECT_EQ (p.getParameterText (5), "4.00");
    }

    TEST (ProcessorCore, CopySlotCopiesValuesButNotPaths)
    {
        WendrelQT2090AudioProcessor p;
        p.setCurrentPresetPath ("Sub\\First.wqtp");
        p.setParameter (4, 0.9f);
        p.setParameter (8, 0.1f);
        p.setActiveSlot (1);
        p.setCurrentPresetPath ("Second.wqtp");
        // Makes slot 0 active again, so that the copy goes to the inactive slot. The sounding
        // values then stay as they are, which is why no flag and no notification is expected.
        p.setActiveSlot (0);
        clearFlags (p);

        NotificationRecorder recorder;
        p.addListener (&recorder);
        p.copySlot (0, 1);
        p.removeListener (&recorder);

        p.setActiveSlot (1);
        EXPECT_EQ (p.getParameter (4), 0.9f);
        EXPECT_EQ (p.getParameter (8), 0.1f);
        EXPECT_EQ (p.getSlotPresetPath (0), "Sub\\First.wqtp");
        EXPECT_EQ (p.getSlotPresetPath (1), "Second.wqtp");
        EXPECT_EQ (p.getCurrentPresetPath(), "Second.wqtp");
        EXPECT_FALSE (p.presetChanged || p.parametersChanged || p.slotChanged);
        EXPECT_TRUE (recorder.changes.empty());

        // Only the current program is touched.
        p.setCurrentProgram (1);
        EXPECT_EQ (p.getParameter (4), 0.2f);
    }

    TEST (ProcessorCore, ProgramNamesFollowTheActiveSlotsPresetPath)
    {
        WendrelQT2090AudioProcessor p;
        p.setCurrentProgram (2);
        p.setCurrentPresetPath ("Modulation\\Slow Sweep.wqtp");
        EXPECT_EQ (p.getProgramName (2), "Slow Sweep");
        EXPECT_EQ (p.getProgramName (0), "Init");

        // Slot 1 still has its initial path, so the name of the same program falls back to "Init".
        p.setActiveSlot (1);
        EXPECT_EQ (p.getProgramName (2), "Init");

        // A file that does not exist still gives its name.
        p.setCurrentPresetPath ("Missing\\Gone.wqtp");
        EXPECT_EQ (p.getProgramName (2), "Gone");
    }

    TEST (ProcessorCore, InvalidSlotsAreIgnored)
    {
        WendrelQT2090AudioProcessor p;
        // Only 0 and 1 are slots; any other number leaves the active slot alone, and asking for
        // its path gives an empty string.
        p.setActiveSlot (2);
        p.setActiveSlot (-1);
        EXPECT_EQ (p.getActiveSlot(), 0);
        EXPECT_EQ (p.getSlotPresetPath (2), "");
        p.copySlot (0, 5);
        EXPECT_EQ (p.getParameter (4), 0.2f);
    }

    // Before prepareToPlay there is nothing to run the models with: audio passes through.
    TEST (ProcessorCore, AudioPassesThroughUntilPrepared)
    {
        WendrelQT2090AudioProcessor p;
        juce::AudioBuffer<float> buffer (2, 256);
        for (int i = 0; i < 256; ++i)
        {
            // The two channels carry different signals, so swapped or mixed channels would show up
            // as well.
            buffer.setSample (0, i, std::sin (0.01f * (float) i));
            buffer.setSample (1, i, std::cos (0.02f * (float) i));
        }

        // processBlock works in place, so the comparison needs a deep copy taken beforehand.
        juce::AudioBuffer<float> original (buffer);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), original.getSample (ch, i));

        p.prepareToPlay (48000.0, 256);
        p.releaseResources(); // and again after releaseResources
        // The first pass left the buffer unchanged, so it can serve as input again and be held
        // against the same copy.
        p.processBlock (buffer, midi);
        EXPECT_EQ (buffer.getSample (1, 100), original.getSample (1, 100));
    }
}
