/*
 * Checks that a zoom percentage survives saving and loading, that unusable input loads as 100, and
 * that the menu reflects the current choice. The tests that write go through a temporary file
 * handed to save and load, while the default settings path is only compared, so running them
 * leaves the user's own settings alone.
 */
#include "gui/EditorZoom.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    struct EditorZoomFile : testing::Test
    {
        juce::TemporaryFile temporary { ".settings" };
        // Refers into temporary, which therefore has to be declared first.
        const juce::File& file = temporary.getFile();
    };

    TEST_F (EditorZoomFile, EveryChoiceRoundTripsAndLivesInTheUsersApplicationData)
    {
        for (const auto percent : EditorZoom::choices)
        {
            // Stops on failure, since load could otherwise return the value stored by the previous
            // round.
            ASSERT_TRUE (EditorZoom::save (percent, file)) << percent;
            EXPECT_EQ (EditorZoom::load (file), percent);
        }

        // A zoom that is not on offer is stored as 100.
        ASSERT_TRUE (EditorZoom::save (175, file));
        EXPECT_EQ (EditorZoom::load (file), 100);

        const auto expected = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                  .getChildFile ("Sorvan/WendrelQT2090/Editor.settings");
        EXPECT_EQ (EditorZoom::settingsFile(), expected);
        EXPECT_TRUE (EditorZoom::settingsFile().isAChildOf (juce::File::getSpecialLocation (juce::File::userHomeDirectory)));
    }

    // A missing, unreadable or foreign file means 100 %, and never fails.
    TEST_F (EditorZoomFile, ABrokenOrMissingFileMeansOneHundredPercent)
    {
        // Several entries contain 150, a zoom on offer, so lenient parsing would show: reading
        // "150%" up to the percent sign would give 150 instead of 100.
        const char* const contents[] = {
            "",
            "150",
            "<WendrelQT2090Editor zoom=\"15",      // cut short
            "<WendrelQT2090Editor zoom=\"175\"/>", // not on offer
            "<WendrelQT2090Editor zoom=\"150%\"/>",
            "<WendrelQT2090Editor zoom=\"-150\"/>",
            "<WendrelQT2090Editor zoom=\"1500000000000000000150\"/>",
            "<WendrelQT2090Editor/>",
            "<SomethingElse zoom=\"150\"/>",
            "\xff\xfe<\x01\x02",
        };
        for (const auto* text : contents)
        {
            ASSERT_TRUE (file.replaceWithData (text, std::strlen (text)));
            EXPECT_EQ (EditorZoom::load (file), 100) << text;
        }

        EXPECT_EQ (EditorZoom::load (file.getSiblingFile ("missing.settings")), 100);

        // A folder where the file should be.
        file.deleteFile();
        ASSERT_TRUE (file.createDirectory());
        EXPECT_EQ (EditorZoom::load (file), 100);
        EXPECT_FALSE (EditorZoom::save (150, file));
        // The folder has to go before a file can be written at the same path below.
        file.deleteRecursively();

        // Too large to be a settings file.
        juce::String padding;
        // The zoom attribute is valid here, so only the size, over 10000 characters, can lead to
        // 100.
        padding << "<WendrelQT2090Editor zoom=\"150\">" << juce::String::repeatedString ("x", 10000) << "</WendrelQT2090Editor>";
        ASSERT_TRUE (file.replaceWithText (padding));
        EXPECT_EQ (EditorZoom::load (file), 100);
    }

    // Saving where it cannot write leaves what was there.
    TEST_F (EditorZoomFile, AFailedSaveKeepsTheStoredZoom)
    {
        ASSERT_TRUE (EditorZoom::save (125, file));
        // The parent path is a regular file, so no folder can be created there and the save has to
        // fail.
        const auto blocked = file.getChildFile ("inside-a-file.settings"); // its folder is a file
        EXPECT_FALSE (EditorZoom::save (200, blocked));
        EXPECT_EQ (EditorZoom::load (file), 125);
    }

    TEST (EditorZoomMenu, OffersTheFourSizesWithTheCurrentOneTicked)
    {
        const auto menu = EditorZoom::menu (150);
        juce::StringArray items;
        juce::PopupMenu::MenuItemIterator it (menu);
        while (it.next())
        {
            const auto& item = it.getItem();
            if (item.isSectionHeader)
                continue;
            // Folds label, tick and ID into one string, so a single comparison also covers order
            // and count: the current entry becomes "150% ticked 150". The item ID is the
            // percentage itself.
            items.add (item.text + (item.isTicked ? " ticked" : "") + " " + juce::String (item.itemID));
        }
        EXPECT_EQ (items.joinIntoString (", "), "100% 100, 125% 125, 150% ticked 150, 200% 200");
    }
} // namespace
