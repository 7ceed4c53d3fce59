#include "gui/presets/SorvanPresetMenu.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // The selector with the pop-up's pick reachable, as the user's choice arrives.
    struct TestMenu final : SorvanPresetMenu
    {
        TestMenu()
            : SorvanPresetMenu ("presetMenu_")
        {
            setPresetFolder (PresetPaths::presetFolder());
            setWildcard ("*.wqtp");
        }
        using SorvanPresetMenu::itemChosen;
    };

    struct Heard final : juce::Label::Listener
    {
        int count = 0;
        void labelTextChanged (juce::Label*) override { ++count; }
    };

    // A small tree: Alpha in the root, Gamma in the sub-folder Slow.
    struct PresetMenuFixture : testing::Test
    {
        juce::File folder = PresetPaths::presetFolder();

        void SetUp() override
        {
            folder.deleteRecursively();
            write ("Alpha.wqtp", 0.1f);
            write ("Slow/Gamma.wqtp", 0.3f);
        }

        void TearDown() override { folder.deleteRecursively(); }

        void write (const juce::String& path, float depth, const juce::String& presetVersion = "1.0")
        {
            WendrelQT2090AudioProcessor writer;
            writer.setParameter (ParameterIndex::depth, depth);
            auto document = writer.createPatchXml (true);
            document->getChildByName ("Properties")->setAttribute ("presetVersion", presetVersion);
            ASSERT_TRUE (PresetLibrary::writeDocument (*document, folder.getChildFile (path)));
        }
    };

    TEST_F (PresetMenuFixture, SubFoldersComeFirstAndTheCurrentPresetIsTicked)
    {
        TestMenu menu;
        menu.setCurrentPreset ("Slow/Gamma.wqtp");

        EXPECT_EQ (menu.getCurrentPreset(), "Slow\\Gamma.wqtp");
        EXPECT_EQ (menu.getText(), "Gamma");
        EXPECT_FALSE (menu.isModified());
        EXPECT_EQ (menu.getSelectedId(), 1);
        EXPECT_EQ (menu.getNextItemId(), 3);
        EXPECT_EQ (menu.getItemName (0), "Gamma");
        EXPECT_EQ (menu.getItemName (1), "Alpha");
        EXPECT_EQ (menu.getItemPath (1), folder.getChildFile ("Alpha.wqtp").getFullPathName());
        EXPECT_EQ (menu.getItemName (2), "");

        // The pop-up: the sub-menu Slow holding Gamma (ticked), then Alpha.
        juce::PopupMenu::MenuItemIterator items (*menu.getRootMenu());
        ASSERT_TRUE (items.next());
        EXPECT_EQ (items.getItem().text, "Slow");
        ASSERT_NE (items.getItem().subMenu, nullptr);
        juce::PopupMenu::MenuItemIterator inSlow (*items.getItem().subMenu);
        ASSERT_TRUE (inSlow.next());
        EXPECT_EQ (inSlow.getItem().text, "Gamma.wqtp");
        EXPECT_EQ (inSlow.getItem().itemID, 1);
        EXPECT_TRUE (inSlow.getItem().isTicked);
        ASSERT_TRUE (items.next());
        EXPECT_EQ (items.getItem().text, "Alpha.wqtp");
        EXPECT_EQ (items.getItem().itemID, 2);
        EXPECT_FALSE (items.getItem().isTicked);
        EXPECT_FALSE (items.next());

        // The library enumerates in the same order.
        const auto presets = PresetLibrary::enumerate (folder);
        ASSERT_EQ (presets.size(), 2);
        EXPECT_EQ (presets[0].getFullPathName(), menu.getItemPath (0));
    }

    TEST_F (PresetMenuFixture, NamesAndMarks)
    {
        TestMenu menu;
        menu.setCurrentPreset ("Slow\\Missing.wqtp"); // not in the tree
        EXPECT_EQ (menu.getText(), "Missing*");
        EXPECT_TRUE (menu.isModified());
        EXPECT_EQ (menu.getSelectedId(), 0);

        menu.setCurrentPreset ("Alpha.wqtp");
        menu.markModified();
        menu.markModified();
        EXPECT_EQ (menu.getText(), "Alpha*");

        // checkModified compares the current slot with the file, and never removes the mark.
        WendrelQT2090AudioProcessor processor;
        menu.setCurrentPreset ("Alpha.wqtp");
        processor.setParameter (ParameterIndex::depth, 0.1f);
        menu.checkModified (processor);
        EXPECT_EQ (menu.getText(), "Alpha");
        processor.setParameter (ParameterIndex::depth, 0.5f);
        menu.checkModified (processor);
        EXPECT_EQ (menu.getText(), "Alpha*");
        processor.setParameter (ParameterIndex::depth, 0.1f);
        menu.checkModified (processor);
        EXPECT_EQ (menu.getText(), "Alpha*");
    }

    TEST_F (PresetMenuFixture, NextAndPreviousWrapAround)
    {
        TestMenu menu;
        menu.setCurrentPreset ("Alpha.wqtp"); // the last item
        menu.markModified();
        menu.selectNext();
        EXPECT_EQ (menu.getSelectedId(), 1);
        EXPECT_EQ (menu.getText(), "Gamma");
        EXPECT_FALSE (menu.isModified());
        menu.selectPrevious();
        EXPECT_EQ (menu.getSelectedId(), 2);
        menu.selectPrevious();
        menu.selectPrevious();
        EXPECT_EQ (menu.getCurrentPreset(), "Alpha.wqtp");

        // No current item: next goes to the first, previous to the last.
        menu.setCurrentPreset ("Gone.wqtp");
        menu.selectPrevious();
        EXPECT_EQ (menu.getCurrentPreset(), "Alpha.wqtp");
    }

    // Every folder's sub-folders, then its files, each in name order whatever the file system's
    // order: letter case aside, numbers as numbers, names equal but for case by their characters.
    // The menu's ids, the arrows and the library's enumeration follow that one order.
    TEST_F (PresetMenuFixture, PresetsAreInNameOrder)
    {
        struct Tree
        {
            std::vector<const char*> files;
            std::vector<const char*> order; // the preset paths, by menu id from 1
        };

        const Tree trees[] {
            { { "gamma.wqtp", "Beta.wqtp", "alpha.wqtp" }, { "alpha.wqtp", "Beta.wqtp", "gamma.wqtp" } },
            { { "Type 10/Jet.wqtp", "Type 2/Jet.wqtp", "Type 1/Jet.wqtp", "Take 10.wqtp", "Take 9.wqtp" },
              { "Type 1\\Jet.wqtp", "Type 2\\Jet.wqtp", "Type 10\\Jet.wqtp", "Take 9.wqtp", "Take 10.wqtp" } },
            // A folder and a file of the same name; a folder's own sub-folder before its files.
            { { "Jet.wqtp", "Jet/b.wqtp", "Jet/Deep/a.wqtp", "Init.wqtp" },
              { "Jet\\Deep\\a.wqtp", "Jet\\b.wqtp", "Init.wqtp", "Jet.wqtp" } },
            { { "b/x.wqtp", "B/x.wqtp", "a.wqtp", "A.wqtp" }, { "B\\x.wqtp", "b\\x.wqtp", "A.wqtp", "a.wqtp" } },
        };

        for (const auto& tree : trees)
        {
            folder.deleteRecursively();
            for (const auto* file : tree.files)
                write (file, 0.5f);

            TestMenu menu;
            menu.setCurrentPreset ("Elsewhere.wqtp");
            const int count = (int) tree.order.size();
            const auto context = juce::String (tree.files.front());
            ASSERT_EQ (menu.getNextItemId(), count + 1) << context;

            const auto presets = PresetLibrary::enumerate (folder);
            ASSERT_EQ (presets.size(), count) << context;

            for (int id = 1; id <= count; ++id)
            {
                const juce::String expected (tree.order[(size_t) id - 1]);
                EXPECT_EQ (PresetLibrary::pathFor (folder, menu.getItemPath (id - 1)), expected) << context;
                EXPECT_EQ (PresetLibrary::pathFor (folder, presets[id - 1]), expected) << context;
                menu.selectNext(); // from none to the first, then on
                EXPECT_EQ (menu.getCurrentPreset(), expected) << context;
            }

            menu.selectNext(); // the last wraps to the first, and back
            EXPECT_EQ (menu.getSelectedId(), 1) << context;
            menu.selectPrevious();
            EXPECT_EQ (menu.getCurrentPreset(), juce::String (tree.order.back())) << context;
        }
    }

    TEST_F (PresetMenuFixture, AnEmptyOrMissingFolderOffersNothing)
    {
        for (const bool exists : { true, false })
        {
            folder.deleteRecursively();
            if (exists)
                folder.createDirectory();

            TestMenu menu;
            menu.setCurrentPreset ("Init.wqtp");
            menu.selectNext();
            menu.selectPrevious();
            EXPECT_EQ (menu.getText(), "Init*") << exists;
            EXPECT_EQ (menu.getNextItemId(), 1);
            ASSERT_NE (menu.getRootMenu(), nullptr);
            EXPECT_EQ (menu.getRootMenu()->getNumItems(), 0);
        }
    }

    // Picking from the pop-up tells the listeners when the pick differs from the last one, or
    // when the shown name changes (the mark goes), so that picking again reloads.
    TEST_F (PresetMenuFixture, PickingTheSamePresetAgainReloadsOnlyWhenMarked)
    {
        TestMenu menu;
        Heard heard;
        menu.addListener (&heard);
        menu.setCurrentPreset ("Alpha.wqtp");

        menu.itemChosen (1);
        EXPECT_EQ (heard.count, 1);
        EXPECT_EQ (menu.getCurrentPreset(), "Slow\\Gamma.wqtp");
        menu.itemChosen (1);
        EXPECT_EQ (heard.count, 1); // the same, unmarked: nothing
        menu.markModified();
        menu.itemChosen (1);
        EXPECT_EQ (heard.count, 2); // marked: reloads
        EXPECT_EQ (menu.getText(), "Gamma");
        EXPECT_FALSE (menu.isModified());

        menu.selectNext(); // Alpha, reached with the arrows
        menu.itemChosen (2);
        EXPECT_EQ (heard.count, 3);
        menu.removeListener (&heard);
    }

    TEST_F (PresetMenuFixture, LoadingAndSaving)
    {
        TestMenu menu;
        WendrelQT2090AudioProcessor processor;

        EXPECT_EQ (menu.loadPreset (processor, "Slow\\Gamma.wqtp"), WendrelQT2090AudioProcessor::patchLoaded);
        EXPECT_FLOAT_EQ (processor.getParameter (ParameterIndex::depth), 0.3f);

        write ("Newer.wqtp", 0.6f, "2.0"); // from a newer version: loads all the same
        EXPECT_EQ (menu.loadPreset (processor, "Newer.wqtp"), WendrelQT2090AudioProcessor::patchFromNewerVersion);
        EXPECT_FLOAT_EQ (processor.getParameter (ParameterIndex::depth), 0.6f);

        folder.getChildFile ("Alpha.wqtp").deleteFile(); // vanished since the last build
        EXPECT_EQ (menu.loadPreset (processor, "Alpha.wqtp"), 0);
        EXPECT_EQ (menu.loadPreset (processor, ""), 0);
        EXPECT_EQ (menu.loadPreset (processor, "..\\Outside.wqtp"), 0);
        EXPECT_FLOAT_EQ (processor.getParameter (ParameterIndex::depth), 0.6f);

        processor.setParameter (ParameterIndex::depth, 0.45f);
        EXPECT_TRUE (menu.savePreset (processor, "New/Lead.wqtp"));
        EXPECT_EQ (menu.getCurrentPreset(), "New\\Lead.wqtp");
        EXPECT_EQ (menu.getText(), "Lead");
        EXPECT_FALSE (menu.isModified());
        EXPECT_TRUE (folder.getChildFile ("New/Lead.wqtp").existsAsFile());

        EXPECT_FALSE (menu.savePreset (processor, "../Escaped.wqtp"));
        EXPECT_FALSE (folder.getSiblingFile ("Escaped.wqtp").exists());
    }
}
