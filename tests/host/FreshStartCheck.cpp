// In every format, as its hosts drive it: an instance stopped (deactivated, suspended) and
// started again, or reset by its host, plays as a new instance does; a value a host sends again
// with every block changes nothing.
#include "tests/host/HostedInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // The settings the comparison starts from: Type 1 regenerating hard, as the session that
    // showed an earlier run's sound in a new one.
    void startValues (HostedInstance& host)
    {
        host.automate ("onBypass", 1.0f);
        host.automate ("flangerType", 0.0f);
        host.automate ("feedback", 0.9f);
        host.automate ("depth", 0.6f);
        host.automate ("sync", 0.0f);
    }

    // Other settings, another tempo, a type switch left waiting, a bypass fade under way.
    void playSomethingElse (HostedInstance& host)
    {
        host.automate ("flangerType", 1.0f);
        host.automate ("feedback", 0.2f);
        host.automate ("sync", 1.0f);
        host.setTempo (150.0);
        host.prepare();
        for (int block = 0; block < 20; ++block)
        {
            if (block == 15)
            {
                host.automate ("flangerType", 0.5f);
                host.automate ("onBypass", 0.0f);
            }
            host.processBlock();
        }
    }

    std::vector<float> play (HostedInstance& host, int blocks)
    {
        std::vector<float> output;
        for (int block = 0; block < blocks; ++block)
        {
            host.processBlock();
            const auto out = host.output();
            output.insert (output.end(), out.begin(), out.end());
        }
        return output;
    }

    void expectSameBits (const std::vector<float>& heard, const std::vector<float>& fresh, const std::string& what)
    {
        ASSERT_EQ (heard.size(), fresh.size()) << what;
        for (size_t i = 0; i < fresh.size(); ++i)
            ASSERT_EQ (heard[i], fresh[i]) << what << ": block " << i / (2 * hostedBlockSize) << ", sample "
                                           << i % hostedBlockSize;
    }

    class EachFormat : public testing::TestWithParam<Format>
    {
    protected:
        std::unique_ptr<HostedInstance> open() const
        {
            auto host = GetParam().open();
            EXPECT_NE (host, nullptr) << GetParam().name << " did not load";
            return host;
        }

        // A new instance with the start values, its first blocks.
        std::vector<float> freshSession (int blocks) const
        {
            auto fresh = open();
            startValues (*fresh);
            fresh->setTempo (120.0);
            fresh->prepare();
            auto output = play (*fresh, blocks);
            fresh->release();
            return output;
        }
    };

    // Deactivated (VST3 setActive, LV2 deactivate, VST 2 effMainsChanged, CLAP deactivate), given
    // the start values and activated again.
    TEST_P (EachFormat, StartsLikeNewWhenActivatedAgain)
    {
        auto used = open();
        ASSERT_NE (used, nullptr);
        playSomethingElse (*used);
        used->release();
        startValues (*used);
        used->setTempo (120.0);
        used->prepare();
        expectSameBits (play (*used, 60), freshSession (60), std::string (GetParam().name) + " activated again");
        used->release();
    }

    // Reset by the host between blocks (JUCE's VST3 host stops and starts processing, a CLAP host
    // calls reset), where the format has it.
    TEST_P (EachFormat, StartsLikeNewAfterTheHostsReset)
    {
        auto used = open();
        ASSERT_NE (used, nullptr);
        playSomethingElse (*used);
        startValues (*used);
        used->setTempo (120.0);
        used->processBlock(); // the start values arrive
        if (! used->reset())
            GTEST_SKIP() << GetParam().name << " hosts have no reset";
        expectSameBits (play (*used, 60), freshSession (60), std::string (GetParam().name) + " reset");
        used->release();
    }

    // The lever's value sent again with every block while an automation lane holds it: the type
    // switch lands 50 ms after the one real change, as when it is sent once.
    TEST_P (EachFormat, ARepeatedValueIsNoChange)
    {
        const auto session = [this] (bool repeated) {
            auto host = open();
            host->setTempo (120.0);
            host->prepare();
            std::vector<float> output;
            for (int block = 0; block < 80; ++block)
            {
                if (block == 10 || (repeated && block > 10 && block < 60))
                {
                    host->automate ("flangerType", 0.5f);
                    host->automate ("depth", 0.7f);
                }
                host->processBlock();
                const auto out = host->output();
                output.insert (output.end(), out.begin(), out.end());
            }
            host->release();
            return output;
        };

        const auto once = session (false);
        expectSameBits (session (true), once, std::string (GetParam().name) + ", the value repeated");
    }

    INSTANTIATE_TEST_SUITE_P (Built, EachFormat, testing::ValuesIn (hostedFormats),
                              [] (const testing::TestParamInfo<Format>& param) { return std::string (param.param.name); });
}
