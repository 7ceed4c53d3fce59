// One thread runs audio blocks while another changes parameters, programs, slots and the
// flanger type and reads state, as a host's message thread and automation do. Built and run
// under ThreadSanitizer by the test command, which then reports any data race.
#include "gui/WendrelQT2090AudioProcessorEditor.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    TEST (Concurrency, AudioThreadAndMessageThreadShareNothingUnsafely)
    {
        WendrelQT2090AudioProcessor p;
        TestPlayHead head;
        head.bpm = 120.0;
        p.setPlayHead (&head);
        p.prepareToPlay (48000.0, 256);

        std::atomic<bool> running { true };
        std::atomic<int> blocks { 0 };

        std::thread audio ([&] {
            auto buffer = noiseBuffer (2, 256);
            juce::MidiBuffer midi;

            while (running.load())
            {
                p.processBlock (buffer, midi);

                if (blocks.fetch_add (1) % 97 == 96) // a host's reset between blocks, now and then
                    p.reset();

                for (int i = 0; i < 256; ++i) // keep the signal alive
                    buffer.setSample (0, i, 0.5f * std::sin (0.05f * (float) (i + blocks.load())));
            }
        });

        std::mt19937 random (3);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);
        juce::MemoryBlock state;

        for (int round = 0; round < 4000; ++round)
        {
            p.setParameter ((int) (random() % numHostParameters), value (random));
            p.getParameterText ((int) (random() % numHostParameters));
            p.getParameter ((int) (random() % numHostParameters));

            switch (round % 8)
            {
                case 0: p.setParameter (ParameterIndex::flangerType, (float) (round % 3) * 0.5f); break;
                case 1: p.setCurrentProgram ((int) (random() % 12)); break;
                case 2: p.setActiveSlot ((int) (random() % 2)); break;
                case 3: p.copySlot (0, 1); break;
                case 4: p.getStateInformation (state); break;
                case 5: p.getProgramName ((int) (random() % 12)); break;
                case 6: p.setParameter (ParameterIndex::onBypass, (float) (round % 2)); break;
                default:
                    p.presetChanged = false;
                    p.parametersChanged = false;
                    break;
            }

            if (round % 200 == 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }

        while (blocks.load() < 200)
            std::this_thread::yield();

        running = false;
        audio.join();
        p.setPlayHead (nullptr);

        // The audio went on and the store is intact.
        EXPECT_GE (blocks.load(), 200);
        for (int i = 0; i < numHostParameters; ++i)
        {
            const float v = p.getParameter (i);
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << i;
        }
    }

    // The editor's timer reads the values and the refresh flags on the message thread while
    // the audio thread plays and automates, as a host that automates from its audio thread.
    TEST (Concurrency, TheEditorFollowsWhileAudioAndAutomationRun)
    {
        WendrelQT2090AudioProcessor p;
        p.prepareToPlay (48000.0, 256);
        std::unique_ptr<WendrelQT2090AudioProcessorEditor> editor (
            static_cast<WendrelQT2090AudioProcessorEditor*> (p.createEditor()));

        std::atomic<bool> running { true };
        std::thread audio ([&] {
            auto buffer = noiseBuffer (2, 256);
            juce::MidiBuffer midi;
            std::mt19937 random (5);
            std::uniform_real_distribution<float> value (0.0f, 1.0f);

            while (running.load())
            {
                p.setParameter ((int) (random() % numHostParameters), value (random));
                p.processBlock (buffer, midi);
            }
        });

        for (int tick = 0; tick < 400; ++tick)
        {
            editor->timerCallback();
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }

        running = false;
        audio.join();

        // The last change shows at the next tick.
        p.setParameter (ParameterIndex::depth, 0.42f);
        editor->timerCallback();
        juce::Slider* depth = nullptr;
        for (auto* child : editor->getChildren())
            if (child->getName() == "depthKnob_")
                depth = dynamic_cast<juce::Slider*> (child);
        ASSERT_NE (depth, nullptr);
        EXPECT_FLOAT_EQ ((float) depth->getValue(), 0.42f);
    }
}
