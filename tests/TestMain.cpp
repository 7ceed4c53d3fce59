#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Runs the tests with JUCE initialised, and with HOME in a fresh temporary folder so that no
// test reads or writes a real user's documents; the system's data folders are the temporary
// folder's too, so that an installed package's factory presets never join a test's folder.
int main (int argc, char** argv)
{
    const auto home = juce::File::createTempFile ("wendrel-home");
    home.createDirectory();
#if JUCE_WINDOWS
    // Windows names the documents folder through its shell, not HOME: the tests run in a Wine
    // prefix of their own (tests/windows/wine-environment.sh).
#else
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_DIRS", home.getChildFile ("share").getFullPathName().toRawUTF8(), 1);
#endif

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
