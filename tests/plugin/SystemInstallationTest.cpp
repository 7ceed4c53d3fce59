/*
 * Checks how presets are copied from a system folder into a user's folder, and how the system
 * folders themselves are found. The fixture builds a temporary tree, and the seeding tests pass
 * every path in, then compare the returned count, the user's files and the marker. The folder
 * lookups take no such paths, so their tests change the registry value or XDG_DATA_DIRS and put
 * the earlier setting back at the end.
 */
#include "plugin/SystemInstallation.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    // A system factory folder, a user's preset folder and the marker, in a temporary folder.
    class FactorySeeding : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // makeRoot() ignores the result of creating the folder, so a failure shows here and
            // the test body is not run.
            ASSERT_TRUE (root.isDirectory());
            write (factory, "Init.wqtp", "factory init");
            write (factory, "Type 2/Jet Take-Off.wqtp", "factory jet");
            write (factory, "README.txt", "not a preset");
        }

        void TearDown() override { root.deleteRecursively(); }

        // The assertions leave only this helper: after a failed write the calling test is marked
        // failed but runs on.
        static void write (const juce::File& folder, const juce::String& path, const juce::String& text)
        {
            const auto file = folder.getChildFile (path);
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.replaceWithText (text));
        }

        int seed (const juce::String& version) { return SystemInstallation::seedFactoryPresets (factory, user, marker, version); }

        static juce::File makeRoot()
        {
            // createTempFile only picks an unused name, so the folder still has to be created.
            const auto folder = juce::File::createTempFile ("wendrel-seeding");
            folder.createDirectory();
            return folder;
        }

        const juce::File root = makeRoot(); // first: the folders below are made from it
        // Lies under "share" so that the XDG test can name that folder as a data folder and expect
        // this very path back.
        juce::File factory = root.getChildFile ("share/wendrel-qt2090/presets");
        juce::File user = root.getChildFile ("Documents/Sorvan/Presets/WendrelQT2090");
        juce::File marker = root.getChildFile ("config/FactoryPresets.seeded");
    };

    TEST_F (FactorySeeding, CopiesThePresetsOnceAndNeverReplacesTheUsersFiles)
    {
        write (user, "Init.wqtp", "the user's own init");

        // Two presets are on offer, but the user already has an Init, so only Jet Take-Off counts.
        EXPECT_EQ (seed ("1.0.1"), 1);
        EXPECT_EQ (user.getChildFile ("Type 2/Jet Take-Off.wqtp").loadFileAsString(), "factory jet");
        EXPECT_EQ (user.getChildFile ("Init.wqtp").loadFileAsString(), "the user's own init");
        EXPECT_FALSE (user.getChildFile ("README.txt").exists());

        // A preset the user deleted stays deleted within a release; the next release brings
        // what the user lacks again, still replacing nothing.
        ASSERT_TRUE (user.getChildFile ("Type 2/Jet Take-Off.wqtp").deleteFile());
        EXPECT_EQ (seed ("1.0.1"), 0);
        EXPECT_FALSE (user.getChildFile ("Type 2/Jet Take-Off.wqtp").exists());

        write (factory, "Synced/Bar Sweep.wqtp", "factory bar");
        // The deleted Jet Take-Off and the new Bar Sweep make two; Init is present and is passed
        // over.
        EXPECT_EQ (seed ("1.1.0"), 2);
        EXPECT_EQ (user.getChildFile ("Init.wqtp").loadFileAsString(), "the user's own init");
        EXPECT_EQ (marker.loadFileAsString(), "1.1.0");
    }

    TEST_F (FactorySeeding, AFolderThatCannotBeWrittenIsTriedAgain)
    {
        // The user's preset folder's place is taken by a file: nothing can be copied.
        ASSERT_TRUE (user.getParentDirectory().createDirectory());
        ASSERT_TRUE (user.replaceWithText ("in the way"));

        EXPECT_EQ (seed ("1.0.1"), 0);
        // A marker left by the failed attempt would make the second call with 1.0.1 copy nothing.
        EXPECT_FALSE (marker.exists());
        EXPECT_EQ (user.loadFileAsString(), "in the way");

        ASSERT_TRUE (user.deleteFile());
        // Init and Jet Take-Off; README.txt is not counted.
        EXPECT_EQ (seed ("1.0.1"), 2);
    }

    TEST_F (FactorySeeding, NoSystemFolderSeedsNothing)
    {
        EXPECT_EQ (SystemInstallation::seedFactoryPresets (root.getChildFile ("nowhere"), user, marker, "1.0.1"), 0);
        EXPECT_FALSE (user.exists());
        EXPECT_FALSE (marker.exists());
    }

#if JUCE_WINDOWS
    TEST_F (FactorySeeding, TheSystemFoldersComeFromTheInstallersFolder)
    {
        using namespace SystemInstallation;
        const auto previous = juce::WindowsRegistry::getValue (installFolderValue);
        const auto installed = root.getChildFile ("Program Files/Sorvan/Wendrel QT2090");
        write (installed, "Presets/Type 1/One.wqtp", "<preset/>");
        write (installed, "Manual.pdf", "%PDF");

        ASSERT_TRUE (juce::WindowsRegistry::setValue (installFolderValue, installed.getFullPathName()));
        EXPECT_EQ (factoryPresetFolder(), installed.getChildFile ("Presets"));
        EXPECT_EQ (userManual ("Manual.pdf"), installed.getChildFile ("Manual.pdf"));
        EXPECT_EQ (userManual ("Other.pdf"), juce::File());

        // Neither value may be turned into a path: both lookups must return the null File.
        for (const auto* unusable : { "", "relative\\folder" })
        {
            juce::WindowsRegistry::setValue (installFolderValue, juce::String (unusable));
            EXPECT_EQ (factoryPresetFolder(), juce::File()) << unusable;
            EXPECT_EQ (userManual ("Manual.pdf"), juce::File()) << unusable;
        }

        // A missing value reads as empty, so it is deleted again instead of being written back.
        if (previous.isNotEmpty())
            juce::WindowsRegistry::setValue (installFolderValue, previous);
        else
            juce::WindowsRegistry::deleteValue (installFolderValue);
    }
#else
    TEST_F (FactorySeeding, TheSystemFoldersComeFromTheDataFolders)
    {
        const auto previous = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_DIRS", {});
        const auto data = root.getChildFile ("share");
        write (data, "doc/wendrel-qt2090/Manual.pdf", "%PDF");

        // The search must skip the relative entry and pass the absolute folder that was never
        // created before it finds the files in the third.
        setenv ("XDG_DATA_DIRS",
                ("relative/ignored:" + root.getChildFile ("empty").getFullPathName() + ":" + data.getFullPathName()).toRawUTF8(),
                1);
        EXPECT_EQ (SystemInstallation::factoryPresetFolder(), factory);
        EXPECT_EQ (SystemInstallation::userManual ("Manual.pdf"), data.getChildFile ("doc/wendrel-qt2090/Manual.pdf"));
        EXPECT_EQ (SystemInstallation::userManual ("Other.pdf"), juce::File());

        // With the variable unset, the XDG defaults apply, in this order.
        unsetenv ("XDG_DATA_DIRS");
        EXPECT_EQ (SystemInstallation::dataFolders(),
                   (juce::Array<juce::File> { juce::File ("/usr/local/share"), juce::File ("/usr/share") }));

        // Needs no else: the variable is already unset by now.
        if (previous.isNotEmpty())
            setenv ("XDG_DATA_DIRS", previous.toRawUTF8(), 1);
    }
#endif
}
