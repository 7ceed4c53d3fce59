/*
 * Writes preset files into a folder that starts out missing for each test, then reads them back
 * through the library with newly made processors. A load is judged twice, by its result (1 for
 * loaded, 0 for refused) and by one parameter's value, so a refusal that still altered the patch
 * would show. The cases run from listing and stepping through presets, over the spellings of a
 * path, to paths and file contents the library has to turn down.
 */
#include "plugin/PresetLibrary.h"
#include "plugin/PatchXmlIO.h"
#include "plugin/PresetPaths.h"
#include "tests/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    // A preset folder below the test's own HOME (the test runner points HOME at a temporary
    // folder), emptied for each test.
    class PresetLibraryTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            folder = PresetPaths::presetFolder();
            // Deleted but not created again: MissingFolderIsAnEmptyLibrary needs the folder to be
            // absent, so other tests create it themselves or through a save.
            folder.deleteRecursively();
        }

        void TearDown() override { folder.deleteRecursively(); }

        // Saves a new processor's patch with just mix changed, so the mix value tells which file a
        // later load has read.
        juce::File writePreset (const juce::String& relative, float mix)
        {
            WendrelQT2090AudioProcessor p;
            p.setParameter (ParameterIndex::mix, mix);
            const auto file = folder.getChildFile (relative);
            // An EXPECT, because the ASSERT macros return without a value and so cannot stand in a
            // function that returns a file.
            EXPECT_TRUE (PresetLibrary::saveFile (p.getPatchDocuments(), file));
            return file;
        }

        juce::File folder;
    };

    TEST_F (PresetLibraryTest, FolderIsBelowTheUsersDocuments)
    {
        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        EXPECT_TRUE (folder.isAChildOf (home)); // never a real user's documents in tests
        EXPECT_TRUE (folder.getFullPathName().endsWith (
            juce::String ("Sorvan/Presets/WendrelQT2090").replaceCharacter ('/', juce::File::getSeparatorChar())));
    }

    TEST_F (PresetLibraryTest, EnumerationIsDepthFirstWithSubFoldersFirst)
    {
        writePreset ("Alpha.wqtp", 0.1f);
        writePreset ("Beta.wqtp", 0.2f);
        writePreset ("Slow/Gamma.wqtp", 0.3f);
        writePreset ("Slow/Deeper/Delta.wqtp", 0.4f);
        folder.getChildFile ("Notes.txt").replaceWithText ("not a preset");
        // The preset extension is in the middle of this name, so a search for names merely
        // containing it would list the file wrongly.
        folder.getChildFile ("Slow/readme.wqtp.bak").replaceWithText ("not a preset either");

        const auto presets = PresetLibrary::enumerate (folder);
        juce::StringArray names;
        for (const auto& f : presets)
            names.add (f.getFileNameWithoutExtension());

        // The deepest folder first, then its parent's own file, the folder's own files last.
        EXPECT_EQ (names, juce::StringArray ({ "Delta", "Gamma", "Alpha", "Beta" }));
    }

    TEST_F (PresetLibraryTest, MissingFolderIsAnEmptyLibrary)
    {
        EXPECT_TRUE (PresetLibrary::enumerate (folder).isEmpty());
        // Items count from 1, and 0 means no item, which is the one possible answer for an empty
        // library.
        EXPECT_EQ (PresetLibrary::nextItem (0, 0), 0);
        EXPECT_EQ (PresetLibrary::previousItem (3, 0), 0);

        // A fresh instance: "Init" although Init.wqtp is missing, and loading it is a no-op.
        WendrelQT2090AudioProcessor p;
        EXPECT_EQ (p.getProgramName (0), "Init");
        // Moved off the default of 0.5, so a load that reset the patch would be noticed.
        p.setParameter (ParameterIndex::mix, 0.9f);
        EXPECT_EQ (PresetLibrary::load (p, folder, p.getCurrentPresetPath()), 0);
        EXPECT_EQ (p.getParameter (ParameterIndex::mix), 0.9f);
    }

    TEST_F (PresetLibraryTest, NextAndPreviousWrapAround)
    {
        struct Case
        {
            int current, count, next, previous;
        };
        // At the ends, 3 of 3 steps on to 1 and 1 of 3 steps back to 3. With nothing current (0),
        // or an item beyond the list (9 of 3), next gives the first and previous the last. A
        // single item is its own neighbour on both sides.
        for (const auto c : { Case { 1, 3, 2, 3 }, Case { 3, 3, 1, 2 }, Case { 2, 3, 3, 1 }, Case { 0, 3, 1, 3 },
                              Case { 1, 1, 1, 1 }, Case { 9, 3, 1, 3 } })
        {
            EXPECT_EQ (PresetLibrary::nextItem (c.current, c.count), c.next) << c.current << "/" << c.count;
            EXPECT_EQ (PresetLibrary::previousItem (c.current, c.count), c.previous) << c.current << "/" << c.count;
        }
    }

    TEST_F (PresetLibraryTest, PathsAreStoredWithBackslashesAndNamedByTheirFile)
    {
        writePreset ("Modulation/Slow.wqtp", 0.33f);
        EXPECT_EQ (PresetLibrary::normalisePath ("Modulation/Slow.wqtp"), "Modulation\\Slow.wqtp");
        EXPECT_EQ (PresetLibrary::pathFor (folder, folder.getChildFile ("Modulation/Slow.wqtp")), "Modulation\\Slow.wqtp");
        EXPECT_EQ (PresetPaths::presetName ("Modulation\\Slow.wqtp"), "Slow");

        WendrelQT2090AudioProcessor p;
        // The stored form, the forward slash form and the absolute path must all reach the same
        // file.
        for (const auto& path : { juce::String ("Modulation\\Slow.wqtp"), juce::String ("Modulation/Slow.wqtp"),
                                  folder.getChildFile ("Modulation/Slow.wqtp").getFullPathName() })
        {
            // One processor serves all three spellings, so mix is put back before each load.
            // Otherwise the 0.33 from the pass before would hide a load that did nothing.
            p.setParameter (ParameterIndex::mix, 0.5f);
            EXPECT_EQ (PresetLibrary::load (p, folder, path), 1) << path;
            EXPECT_FLOAT_EQ (p.getParameter (ParameterIndex::mix), 0.33f) << path;
        }

        // Setting the path is enough to name the program: "Slow" is the last component without its
        // extension.
        p.setCurrentPresetPath (PresetLibrary::normalisePath ("Modulation/Slow.wqtp"));
        EXPECT_EQ (p.getCurrentPresetPath(), "Modulation\\Slow.wqtp");
        EXPECT_EQ (p.getProgramName (0), "Slow");
    }

    TEST_F (PresetLibraryTest, SavingCreatesFoldersAndAnAbsolutePathInsideIsStoredRelative)
    {
        WendrelQT2090AudioProcessor p;
        p.setParameter (ParameterIndex::depth, 0.61f);
        const auto absolute = folder.getChildFile ("New/Folder/Mine.wqtp").getFullPathName();
        // Neither New nor Folder exists yet, so the save has to create both.
        ASSERT_TRUE (PresetLibrary::save (p.getPatchDocuments(), folder, absolute));
        EXPECT_TRUE (folder.getChildFile ("New/Folder/Mine.wqtp").existsAsFile());
        EXPECT_EQ (PresetLibrary::pathFor (folder, juce::File (absolute)), "New\\Folder\\Mine.wqtp");

        // A second processor, so a depth of 0.61 can only have come from the file.
        WendrelQT2090AudioProcessor q;
        EXPECT_EQ (PresetLibrary::load (q, folder, "New\\Folder\\Mine.wqtp"), 1);
        EXPECT_FLOAT_EQ (q.getParameter (ParameterIndex::depth), 0.61f);
        // Compares the loaded patch with the file's document, which covers more than the one
        // parameter above.
        EXPECT_FALSE (q.presetDiffersFromCurrent (PatchXmlIO::parseFile (folder.getChildFile ("New/Folder/Mine.wqtp"))));
    }

    // Paths from project files or typed names that would leave the preset folder: loading
    // gives 0 and changes nothing; saving writes nothing.
    TEST_F (PresetLibraryTest, PathsLeavingTheFolderAreRefused)
    {
        // A sibling of the preset folder, so a single step up from the folder reaches it.
        const auto outside = folder.getParentDirectory().getChildFile ("outside.wqtp");
        writePreset ("Inside.wqtp", 0.2f);
        {
            WendrelQT2090AudioProcessor writer;
            writer.setParameter (ParameterIndex::mix, 0.99f);
            // The target exists and is a valid preset, so a refusal below is due to the path
            // alone. A load that got through would show as a mix of 0.99.
            ASSERT_TRUE (PresetLibrary::saveFile (writer.getPatchDocuments(), outside));
        }

        // "Sub\..\..\outside.wqtp" goes down one level and up two, so looking for ".." at the
        // start alone would miss it. The list also holds absolute paths, a drive letter, a home
        // shorthand and the empty path.
        const juce::StringArray refused {
            "..\\outside.wqtp",
            "../outside.wqtp",
            "Sub\\..\\..\\outside.wqtp",
            outside.getFullPathName(),
            folder.getFullPathName() + "/../outside.wqtp",
            "/etc/passwd",
            "\\etc\\passwd",
            "C:\\Windows\\win.ini",
            "~/outside.wqtp",
            "",
        };

        for (const auto& path : refused)
        {
            WendrelQT2090AudioProcessor p;
            EXPECT_EQ (PresetLibrary::load (p, folder, path), 0) << path;
            // 0.5 is the default of a new processor.
            EXPECT_EQ (p.getParameter (ParameterIndex::mix), 0.5f) << path;

            // Size and time are both compared, since a rewrite of the same length would leave the
            // size as it was.
            const auto before = outside.getLastModificationTime();
            const auto sizeBefore = outside.getSize();
            EXPECT_FALSE (PresetLibrary::save (p.getPatchDocuments(), folder, path)) << path;
            EXPECT_EQ (outside.getSize(), sizeBefore) << path;
            EXPECT_EQ (outside.getLastModificationTime(), before) << path;
        }

        // This file is beside the folder, where TearDown's deletion does not reach.
        outside.deleteFile();
    }

    TEST_F (PresetLibraryTest, BrokenPresetFilesChangeNothing)
    {
        folder.createDirectory();
        folder.getChildFile ("Broken.wqtp").replaceWithText ("<sorvanPatch><Properties");
        folder.getChildFile ("Empty.wqtp").create();
        // 50000 elements opened and none closed: a parser that calls itself for each level would
        // go that deep.
        folder.getChildFile ("Deep.wqtp").replaceWithText (juce::String::repeatedString ("<sorvanPatch>", 50000));
        // A processing instruction followed by text hangs the XML parser; entities can explode.
        folder.getChildFile ("Instruction.wqtp")
            .replaceWithText ("<sorvanPatch><Properties><?x?>text</Properties></sorvanPatch>");
        folder.getChildFile ("Entities.wqtp").replaceWithText ("<!DOCTYPE a [<!ENTITY b \"c\">]><sorvanPatch>&b;</sorvanPatch>");

        // Bytes that are not UTF-8, in a text and after a number: refused as host state is.
        const auto writeBytes = [this] (const char* name, const std::string& text) {
            folder.getChildFile (name).replaceWithData (text.data(), text.size());
        };
        WendrelQT2090AudioProcessor writer;
        writer.setParameter (ParameterIndex::level, 0.3f);
        const auto good = writer.createPatchXml (true)->toString().toStdString();
        // Both texts must be found, because std::string::replace throws when given npos as its
        // position.
        ASSERT_NE (good.find ("Wendrel QT2090"), std::string::npos);
        ASSERT_NE (good.find ("0.30000"), std::string::npos);
        writeBytes ("Good.wqtp", good);
        // "Wendrel" is the 7 characters replaced, so the edit amounts to one added byte. 0xff
        // occurs nowhere in valid UTF-8.
        writeBytes ("NameNotUtf8.wqtp", std::string (good).replace (good.find ("Wendrel QT2090"), 7, "Wendrel\xff"));
        // 0xc3 opens a two-byte sequence that is never completed. The number before it is intact,
        // so a reader that stopped at the number's end would accept the file.
        writeBytes ("NumberThenNotUtf8.wqtp", std::string (good).replace (good.find ("0.30000"), 7, "0.30000\xc3"));

        {
            WendrelQT2090AudioProcessor p;
            EXPECT_EQ (PresetLibrary::load (p, folder, "Good.wqtp"), 1); // the same bytes, valid: loads
            EXPECT_EQ (p.getParameter (ParameterIndex::level), 0.3f);
        }

        // Missing.wqtp is never written and stands for a preset that has gone.
        for (const char* name : { "Broken.wqtp", "Empty.wqtp", "Deep.wqtp", "Instruction.wqtp", "Entities.wqtp", "Missing.wqtp",
                                  "NameNotUtf8.wqtp", "NumberThenNotUtf8.wqtp" })
        {
            WendrelQT2090AudioProcessor p;
            // Differs from the 0.3 in the two files derived from the good one, so even a partly
            // applied file would show.
            p.setParameter (ParameterIndex::level, 0.8f);
            EXPECT_EQ (PresetLibrary::load (p, folder, name), 0) << name;
            EXPECT_EQ (p.getParameter (ParameterIndex::level), 0.8f) << name;
        }
    }
}
