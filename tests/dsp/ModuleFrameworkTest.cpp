/*
 * Checks the rules that filters and models inherit from their base classes: rate bands, the
 * denormal guard, the reset order, parameter storage, channel dispatch and messages. Two small
 * classes stand on the bases for this. RecordingModule logs its life-cycle calls so that their
 * order can be compared, and DoublingModel treats left and right differently so that the output
 * tells which processing method ran.
 */
#include "dsp/CommonBase.h"
#include "dsp/DenormalGuard.h"
#include "dsp/ModuleBase.h"
#include "dsp/ModuleModel.h"
#include "dsp/RateBand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // Each band includes its lower edge: 34050, 68000 and 136000 already belong to the next
    // factor. Rates below or above the usual ones keep the outermost factors, 1 and 8.
    TEST (ModuleFramework, RateBandFactorEdges)
    {
        const std::pair<double, int> cases[] = {
            { 8000.0, 1 },  { 32000.0, 1 }, { 34049.99, 1 }, { 34050.0, 2 },  { 44100.0, 2 },  { 48000.0, 2 },  { 67999.0, 2 },
            { 68000.0, 4 }, { 88200.0, 4 }, { 96000.0, 4 },  { 135999.0, 4 }, { 136000.0, 8 }, { 192000.0, 8 }, { 384000.0, 8 },
        };

        for (const auto& [rate, factor] : cases)
            EXPECT_EQ (rateBandFactor (rate), factor) << rate;
    }

    // 1e-37 is less than half a step of the guard's grid and rounds to zero, while ordinary sample
    // values must come back exactly.
    TEST (ModuleFramework, DenormalGuardFlushesTinyValuesOnly)
    {
        EXPECT_EQ (denormalGuard (1e-37), 0.0);
        EXPECT_EQ (denormalGuard (-1e-37), 0.0);
        EXPECT_EQ (denormalGuard (0.0), 0.0);
        EXPECT_EQ (denormalGuard (0.5), 0.5);
        EXPECT_EQ (denormalGuard (-0.25), -0.25);
        EXPECT_NEAR (denormalGuard (1e-30), 1e-30, 1e-35); // rounded to the 1e-20 grid, not zeroed
        EXPECT_NE (denormalGuard (1e-30), 0.0);
    }

    // A block that records its life-cycle calls.
    class RecordingModule final : public ModuleBase
    {
    public:
        // The set-up calls stand in the most derived constructor because a virtual call from a
        // base constructor would not reach these overrides. The log is emptied last, so it holds
        // only what a test causes.
        RecordingModule()
        {
            clear();
            initialise();
            calls.clear();
        }

        void clear() override
        {
            calls.push_back ("clear");
            memory = 0.0;
        }
        // Restores settings, while clear drops signal memory; keeping the two apart lets the reset
        // test see each half.
        void initialise() override
        {
            calls.push_back ("initialise");
            gain = 1.0;
        }
        void processStereo (double& l, double& r) override
        {
            processMono (l);
            r *= gain;
        }
        void processMono (double& s) override
        {
            memory += s;
            s *= gain;
        }

        std::vector<std::string> calls;
        double memory = 0.0, gain = 1.0;
    };

    TEST (ModuleFramework, ResetIsClearThenInitialise)
    {
        RecordingModule module;
        // A changed gain and a filled memory (2.0 after the sample) make either half of the reset
        // visible if it is skipped.
        module.gain = 3.0;
        double s = 2.0;
        module.processMono (s);

        module.reset();
        EXPECT_EQ (module.calls, (std::vector<std::string> { "clear", "initialise" }));
        EXPECT_EQ (module.memory, 0.0);
        EXPECT_EQ (module.gain, 1.0);

        module.reset();
        EXPECT_EQ (module.memory, 0.0);
        EXPECT_EQ (module.gain, 1.0);
    }

    TEST (ModuleFramework, NamesAndDefaults)
    {
        RecordingModule module;
        EXPECT_STREQ (module.getName(), "ModuleBase");
        EXPECT_EQ (module.getSampleRate(), 44100.0f);
        module.setSampleRate (96000.0f);
        EXPECT_EQ (module.getSampleRate(), 96000.0f);
    }

    // A minimal model: doubles the signal, ten parameters.
    class DoublingModel final : public ModuleModel
    {
    public:
        // Storage has to be allocated before the loop writes the defaults into it.
        DoublingModel()
        {
            allocateParameters (10);
            name = "DoublingModel";

            for (int i = 0; i < 10; ++i)
                setParameter (i, getParameterDefault (i));

            clear();
            initialise();
        }

        void processStereo (float* l, float* r, int n) override
        {
            for (int i = 0; i < n; ++i)
            {
                // The factors differ on purpose of the dispatch test: mono doubles both sides,
                // while stereo triples the right one.
                l[i] *= 2.0f;
                r[i] *= 3.0f;
            }
        }

        void processMono (float* b, int n) override
        {
            for (int i = 0; i < n; ++i)
                b[i] *= 2.0f;
        }

        void setParameter (int index, float value) override { storeParameter (index, value); }
        void parameterChanged (int) override {}
        float getParameterDefault (int index) override { return 0.1f * (float) index; }
        const char* getParameterName (int) override { return "p"; }
        void start() override {}
    };

    TEST (ModuleFramework, ModelParametersAndDefaults)
    {
        DoublingModel model;
        EXPECT_STREQ (model.getName(), "DoublingModel");
        EXPECT_EQ (model.getNumParameters(), 10);
        EXPECT_EQ (model.getTempo(), 120.0f);
        EXPECT_EQ (model.getMaxBlockSize(), 0);
        EXPECT_EQ (model.getNumChannels(), 1);
        EXPECT_EQ (model.getAuxCount(), 1);
        EXPECT_EQ (model.getAuxFlag(), 0);
        EXPECT_FALSE (model.hasAuxInput());

        for (int i = 0; i < 10; ++i)
            EXPECT_FLOAT_EQ (model.getParameter (i), 0.1f * (float) i);

        model.setParameter (3, 0.75f);
        EXPECT_EQ (model.getParameter (3), 0.75f);
        EXPECT_EQ (model.getParameterValues()[3], 0.75f);

        // Indices just outside 0 to 9 must be ignored. 0.123 equals none of the stored values, so
        // finding it anywhere would reveal a stray write.
        model.setParameter (10, 0.123f);
        model.setParameter (-1, 0.123f);
        for (int i = 0; i < 10; ++i)
            EXPECT_NE (model.getParameter (i), 0.123f);

        model.setMaxBlockSize (16384);
        model.setTempo (90.0f);
        EXPECT_EQ (model.getMaxBlockSize(), 16384);
        EXPECT_EQ (model.getTempo(), 90.0f);
    }

    TEST (ModuleFramework, ProcessDispatchesOnChannelCount)
    {
        DoublingModel model;
        float left[3] = { 1, 2, 3 }, right[3] = { 9, 9, 9 };

        model.process (left, right, 3); // one channel: mono, then copied to the right
        EXPECT_EQ (std::vector<float> (left, left + 3), (std::vector<float> { 2, 4, 6 }));
        EXPECT_EQ (std::vector<float> (right, right + 3), (std::vector<float> { 2, 4, 6 }));

        model.setNumChannels (2);
        model.process (left, right, 3);
        EXPECT_EQ (std::vector<float> (left, left + 3), (std::vector<float> { 4, 8, 12 }));
        EXPECT_EQ (std::vector<float> (right, right + 3), (std::vector<float> { 6, 12, 18 }));

        // With three channels neither path runs and the buffers keep their values from the stereo
        // pass, 4 and 6.
        model.setNumChannels (3);
        model.process (left, right, 3);
        EXPECT_EQ (left[0], 4.0f);
        EXPECT_EQ (right[0], 6.0f);
    }

    // The text is checked straight after sending, with no message loop in between. The listener is
    // declared before the model and so outlives it. Comparing with the written-out text also
    // catches a change to the constant.
    TEST (ModuleFramework, MessagesReachTheListenerSynchronously)
    {
        struct Listener final : ModelMessageBroadcaster::Listener
        {
            void modelMessage (const char* text) override { received = text; }
            std::string received;
        } listener;

        DoublingModel model;
        model.sendActionMessage (ModelMessageBroadcaster::arrangementChangedMessage); // nobody listens: nothing happens
        model.setListener (&listener);
        model.sendActionMessage (ModelMessageBroadcaster::arrangementChangedMessage);
        EXPECT_EQ (listener.received, "ModuleViewController arrangeModelInputsOutputs");
    }
}
