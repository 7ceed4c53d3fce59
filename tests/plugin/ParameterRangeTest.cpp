// Values from outside - projects, preset files and hosts that were not this plug-in - must
// never drive it past its controls' travel, and whatever arrives, the output stays finite and
// within what the level range explains.
#include "models/DeluxeElectricMistressFlanger.h"
#include "tests/plugin/ProcessorTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{
    // Level's gain of two, the largest circuit output factor (Type 3's 1.57) and four for the
    // regeneration's resonance: full-scale noise at full feedback peaks near 7.6 in Type 3.
    constexpr float loudestOutput = 2.0f * 1.57f * 4.0f;

    // Returns the largest magnitude, or infinity once a sample is not finite. No later sample can
    // lower that, so a single "less than" check on the result covers both loudness and finiteness.
    float peakOf (const juce::AudioBuffer<float>& buffer)
    {
        float peak = 0.0f;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const float x = buffer.getSample (ch, i);
                // std::max (peak, NaN) would return peak and hide the NaN, hence the separate
                // test.
                peak = std::isfinite (x) ? std::max (peak, std::fabs (x)) : std::numeric_limits<float>::infinity();
            }

        return peak;
    }

    // Walks both slots of every program and leaves the processor on the last program and slot 1,
    // so a caller must select a program again before it goes on. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void expectValuesInRange (WendrelQT2090AudioProcessor& p, const juce::String& context)
    {
        for (int program = 0; program < p.getNumPrograms(); ++program)
            for (int slot = 0; slot < 2; ++slot)
            {
                p.setCurrentProgram (program);
                p.setActiveSlot (slot);

                for (int i = 0; i < numHostParameters; ++i)
                {
                    const float v = p.getParameter (i);
                    // Both comparisons are false for NaN, so a stored NaN fails here too.
                    ASSERT_TRUE (v >= 0.0f && v <= 1.0f)
                        << context << " program " << program << " slot " << slot << " parameter " << i << " = " << v;
                }
            }
    }

    // A document of the given kind from a processor at the given type, with the text of every
    // Value but the type's replaced.
    enum class Document
    {
        // The test below uses these values as indices into kindNames, so the two must keep the
        // same order.
        hostState,
        programState,
        presetFile
    };

    // The type's text is kept so that the loaded processor plays a known type whatever the other
    // values hold. It is set in every program, because the host state and the preset file are
    // checked across all of them.
    std::unique_ptr<juce::XmlElement> documentWith (Document kind, float type, const juce::String& text)
    {
        WendrelQT2090AudioProcessor source;

        for (int program = 0; program < source.getNumPrograms(); ++program)
        {
            source.setCurrentProgram (program);
            source.setParameter (ParameterIndex::flangerType, type);
        }

        // The loop above ends on the last program. Going back makes program 0 the current one when
        // the document is created.
        source.setCurrentProgram (0);
        auto doc = kind == Document::hostState ? source.createPatchXml (false)
            : kind == Document::programState   ? source.createProgramPatchXml()
                                               : source.createPatchXml (true);

        // The lambda calls itself by name to reach Value elements at any depth, which takes a
        // std::function rather than auto.
        std::function<void (juce::XmlElement&)> replace = [&] (juce::XmlElement& element) {
            for (auto* child : element.getChildIterator())
            {
                if (child->getTagName() == "Value" && child->getStringAttribute ("property") != "flangerType")
                {
                    // addTextElement appends, so without this step a value of 0.5 would become
                    // "0.5-1" instead of "-1".
                    child->deleteAllTextElements();
                    child->addTextElement (text);
                }

                replace (*child);
            }
        };

        replace (*doc);
        return doc;
    }

    // Takes over the document and expects it to be accepted: values out of range are no reason to
    // refuse it. The flag given to loadPatchXml matches the one documentWith used to create the
    // document, and each kind reports success in its own way.
    void load (WendrelQT2090AudioProcessor& p, Document kind, std::unique_ptr<juce::XmlElement> doc)
    {
        if (kind == Document::hostState)
            EXPECT_EQ (p.loadPatchXml (std::move (doc), false), WendrelQT2090AudioProcessor::stateLoaded);
        else if (kind == Document::programState)
            EXPECT_TRUE (p.loadProgramPatchXml (std::move (doc)));
        else
            EXPECT_EQ (p.loadPatchXml (std::move (doc), true), WendrelQT2090AudioProcessor::patchLoaded);
    }

    // Runs 72 combinations of three types, three kinds of document and eight texts. Each loads
    // into a new processor that is already prepared, then checks the current values, then all
    // programs and slots, and finally the sound.
    TEST (ParameterRange, DocumentsWithValuesOutOfRangeLoadHeldAndPlayFinite)
    {
        const char* kindNames[] = { "host state", "program state", "preset file" };

        for (float type : { 0.0f, 0.5f, 1.0f })
        {
            for (auto kind : { Document::hostState, Document::programState, Document::presetFile })
            {
                // The first four texts are finite but outside 0 to 1. The others, such as 1e999,
                // do not fit a float as a finite number.
                for (const juce::String text : { "-1", "2", "4294967296", "-4294967296", "nan", "inf", "1e999", "-1e999" })
                {
                    const auto context =
                        juce::String (kindNames[(int) kind]) + ", type " + juce::String (type) + ", values " + text;
                    WendrelQT2090AudioProcessor p;
                    p.prepareToPlay (44100.0, 512);
                    load (p, kind, documentWith (kind, type, text));

                    // A number a float cannot hold is no value: the parameter keeps its default.
                    const bool finite = std::isfinite ((float) text.getDoubleValue());

                    for (int i = 0; i < numHostParameters; ++i)
                    {
                        const float v = p.getParameter (i);
                        EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << context << ": parameter " << i << " = " << v;

                        // The type is left out because its text was not replaced. The three
                        // switches are checked for range only.
                        if (! finite && i != ParameterIndex::flangerType && i != ParameterIndex::onBypass
                            && i != ParameterIndex::stereo && i != ParameterIndex::sync)
                        {
                            EXPECT_EQ (v, p.getParameterDefaultValue (i)) << context << ": parameter " << i;
                        }
                    }

                    // Type 0.5, for example, has model index 1 and must read "Type 2", which shows
                    // that the bad values around it did not disturb the type.
                    EXPECT_EQ (p.getParameterText (ParameterIndex::flangerType),
                               "Type " + juce::String (modelIndexForType (type) + 1));
                    expectValuesInRange (p, context);

                    // The range check moved the processor to another program, so select the first
                    // and prepare again before playing three seconds of noise.
                    p.setCurrentProgram (0);
                    p.prepareToPlay (44100.0, 512);
                    auto noise = noiseBuffer (2, 3 * 44100, 11, 1.0f);
                    processInBlocks (p, noise, 512);
                    EXPECT_LT (peakOf (noise), loudestOutput) << context;
                }
            }
        }
    }

    // Random settings, in range and far outside it, reach the processor through its own call
    // and through the host parameters, block after block.
    TEST (ParameterRange, RandomParameterVectorsKeepTheOutputFiniteAndBounded)
    {
        const float extremes[] = { -1.0f,
                                   2.0f,
                                   4294967296.0f,
                                   -4294967296.0f,
                                   std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   0.0f,
                                   1.0f };
        // The fixed seed repeats the same sequence on each run. The generator is shared by all
        // rates and types, so each combination meets different settings.
        std::mt19937 random (2090);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        // The upper bound of this distribution is inclusive, hence the minus one.
        std::uniform_int_distribution<int> pick (0, (int) std::size (extremes) - 1);

        for (double rate : { 44100.0, 192000.0 })
        {
            for (float type : { 0.0f, 0.5f, 1.0f })
            {
                WendrelQT2090AudioProcessor p;
                p.setParameter (ParameterIndex::flangerType, type);
                p.prepareToPlay (rate, 512);
                juce::MidiBuffer midi;
                float loudest = 0.0f;

                // Two seconds of sound: 172 blocks at 44.1 kHz and 750 at 192 kHz.
                for (int block = 0; block < (int) (rate * 2.0 / 512.0); ++block)
                {
                    if (block % 16 == 0)
                    {
                        for (int i = 0; i < numHostParameters; ++i)
                        {
                            // The type stays as set above, so a failure message names the type
                            // that was playing, and bypass is left alone.
                            if (i == ParameterIndex::flangerType || i == ParameterIndex::onBypass)
                                continue;

                            // Half the values are ordinary. The other half come from the nine
                            // extremes, seven of which lie outside 0 to 1 or are not finite, so
                            // about 39 % of all values are invalid.
                            const float v = unit (random) < 0.5f ? unit (random) : extremes[pick (random)];

                            // Blocks 0, 32, 64 and so on use the processor's own call, blocks 16,
                            // 48, 80 and so on the host parameter. Either way, the value read back
                            // through both must be within range.
                            if (block % 32 == 0)
                                p.setParameter (i, v);
                            else
                                p.getParameters()[i]->setValue (v);

                            const float stored = p.getParameter (i);
                            ASSERT_TRUE (stored >= 0.0f && stored <= 1.0f) << i << " given " << v;
                            ASSERT_TRUE (p.getParameters()[i]->getValue() >= 0.0f && p.getParameters()[i]->getValue() <= 1.0f);
                        }
                    }

                    // The block number is the seed, so the noise changes from block to block but
                    // is the same for each type.
                    auto noise = noiseBuffer (2, 512, (unsigned) block, 1.0f);
                    p.processBlock (noise, midi);
                    loudest = std::max (loudest, peakOf (noise));
                }

                EXPECT_LT (loudest, loudestOutput) << "rate " << rate << " type " << type;
            }
        }
    }

    // An input far beyond full scale overflows Type 1's flow at full level. The processor
    // resets that model, the block's processed part is silence, and the sound fades back in.
    TEST (ParameterRange, AModelWhoseOutputTurnsNonFiniteIsResetAndFadesBackIn)
    {
        {
            // Checks the precondition on the bare model first. If it no longer overflowed, the
            // rest of the test could pass without a reset ever taking place.
            DeluxeElectricMistressFlanger model;
            model.setSampleRate (44100.0f);
            model.setMaxBlockSize (16384);
            model.reset();
            model.setParameter (7, 1.0f);
            model.start();
            // 3.0e38 is still finite, as a float reaches about 3.4e38, but any gain above about
            // 1.13 takes it to infinity.
            std::vector<float> l (512, 3.0e38f), r (512, 3.0e38f);
            model.processStereo (l.data(), r.data(), 512);
            ASSERT_TRUE (std::any_of (l.begin(), l.end(), [] (float x) { return ! std::isfinite (x); }))
                << "the fault this test needs no longer happens";
        }

        // Both processors are set up through this, so they differ only in what they have played.
        // The type stays at its default, Type 1.
        const auto atFullLevel = [] (WendrelQT2090AudioProcessor& p) {
            p.setParameter (ParameterIndex::level, 1.0f);
            p.prepareToPlay (44100.0, 512);
        };

        WendrelQT2090AudioProcessor p;
        atFullLevel (p);
        juce::MidiBuffer midi;

        // Eight blocks of ordinary sound give the model a history. The comparison with a fresh
        // instance can then show that the reset dropped it.
        auto quiet = noiseBuffer (2, 4096, 1);
        processInBlocks (p, quiet, 512);

        juce::AudioBuffer<float> huge (2, 512);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (huge.getWritePointer (ch), 3.0e38f, 512);

        {
            // The reset happens inside the audio callback, where an allocation could stall the
            // sound, so the block that triggers it must not allocate.
            ScopedAllocationCount allocations;
            p.processBlock (huge, midi);
            EXPECT_EQ (allocations.count(), 0);
        }

        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (std::isfinite (huge.getSample (0, i)) && std::isfinite (huge.getSample (1, i))) << i;

        // The model starts afresh: after the fade the output is what a new instance makes of the
        // same input, sample for sample.
        WendrelQT2090AudioProcessor fresh;
        atFullLevel (fresh);

        // The second buffer is a copy, so both processors receive identical samples.
        auto after = noiseBuffer (2, 8192, 3), expected = after;
        processInBlocks (p, after, 512);
        processInBlocks (fresh, expected, 512);

        EXPECT_LT (peakOf (after), loudestOutput);
        // The input is generated again from the same seed because the buffer was processed in
        // place. Output equal to the dry input would give a difference of 0 and fail.
        EXPECT_GT (maxAbsDifference (after, noiseBuffer (2, 8192, 3), 0, 4096, 8192), 0.01f); // flanging again
        // The first 2048 samples, about 46 ms, are left out because the reset processor is still
        // fading in there.
        EXPECT_LT (maxAbsDifference (after, expected, 0, 2048, 8192), 1e-6f);
        EXPECT_LT (maxAbsDifference (after, expected, 1, 2048, 8192), 1e-6f);
    }
}
