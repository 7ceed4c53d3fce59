/*
 * Drives the editor's message, overwrite, new-folder and save-browser panels and its file menu the
 * way a user would, by clicking child components found by name. Results are read from visibility,
 * modal state, message texts, files on disk and the processor's current preset path. One fixture
 * supplies an empty preset folder, and a second builds a processor and editor on top of it.
 * Buttons are enabled and disabled in timer callbacks, so tests call timerCallback() by hand after
 * typing. When one panel opens over another, the modal state moves to the upper one and returns
 * when it closes.
 */
#include "gui/SystemLauncher.h"
#include "gui/WendrelQT2090AudioProcessorEditor.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "resources/Pictures.h"
#include "tests/gui/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace juce
{
    // The framework's own step of its message loop (no modal loops in this JUCE): clicks that
    // the toolkit delivers asynchronously (triggerClick) arrive through it.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    // Runs a bounded number of steps, so a message that keeps posting new ones cannot hang the
    // test. Passing true makes a step return at once when the queue is empty.
    void deliverPendingMessages()
    {
        for (int i = 0; i < 50; ++i)
            juce::dispatchNextMessageOnSystemQueue (true);
    }

    // A modal owner, as the save browser is for its inner panels.
    struct ModalParent final : juce::Component
    {
        ModalParent() { setSize (325, 454); }
    };

    TEST (MessagePanel, ButtonModesIconsAndTheModalHandOver)
    {
        // One button mode with what it must lead to; first holds the expected bounds of the OK
        // button.
        struct Mode
        {
            int buttonMode;
            bool shown, secondVisible;
            juce::Rectangle<int> first;
        };
        // Alone, OK is centred on x 163. With CANCEL it moves left to cover 16 to 148, and CANCEL
        // covers 179 to 311. Modes 0 and 3 must not open the panel at all, so their bounds are
        // left empty and never compared.
        const Mode modes[] = {
            { 1, true, false, { 97, 307, 132, 51 } },
            { 2, true, true, { 16, 307, 132, 51 } },
            { 0, false, false, {} },
            { 3, false, false, {} },
        };

        for (const auto& m : modes)
        {
            // A new panel for each mode keeps one mode's layout and visibility from hiding a fault
            // in the next.
            SorvanAlertComponent alert ("alert_");
            alert.showPanel (m.buttonMode, SorvanAlertComponent::warningIcon);
            EXPECT_EQ (alert.isVisible(), m.shown) << m.buttonMode;
            EXPECT_EQ (alert.isCurrentlyModal(), m.shown) << m.buttonMode;

            if (m.shown)
            {
                EXPECT_EQ (child (alert, "OK").getBounds(), m.first);
                EXPECT_EQ (child (alert, "CANCEL").isVisible(), m.secondVisible);
                if (m.secondVisible)
                {
                    EXPECT_EQ (child (alert, "CANCEL").getBounds(), (juce::Rectangle<int> { 179, 307, 132, 51 }));
                }
                EXPECT_EQ (alert.getMessageLabel().getBounds(), (juce::Rectangle<int> { 33, 136, 260, 182 }));
                // Closing through the button also ends the modal state, so nothing modal is left
                // when the next panel opens.
                click (child (alert, "OK"));
                EXPECT_FALSE (alert.isVisible());
                EXPECT_FALSE (alert.isCurrentlyModal());
            }
        }

        // Each icon kind draws its own symbol: yellow, green, red in the middle of the icon.
        struct Icon
        {
            int kind;
            // Tests a colour by loose limits, because shading and smoothed edges give the symbol
            // many tones.
            std::function<bool (juce::Colour)> looksRight;
        };
        const Icon icons[] = {
            { SorvanAlertComponent::warningIcon,
              [] (juce::Colour c) { return c.getRed() > 150 && c.getGreen() > 120 && c.getBlue() < 100; } },
            { SorvanAlertComponent::successIcon, [] (juce::Colour c) { return c.getGreen() > 120 && c.getRed() < 120; } },
            { SorvanAlertComponent::errorIcon, [] (juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 100; } },
        };

        for (const auto& icon : icons)
        {
            SorvanAlertComponent alert ("alert_");
            alert.showPanel (1, icon.kind);
            EXPECT_EQ (alert.getIconKind(), icon.kind);
            const auto image = alert.createComponentSnapshot (alert.getLocalBounds(), false);
            int matching = 0; // pixels of the symbol's colour in its area, drawn with its top at 12
            // The area is 41 by 41 pixels, 1681 in all, and more than 100 of them must have the
            // symbol's colour.
            for (int y = 12 + 114; y < 12 + 155; ++y)
                for (int x = 142; x < 183; ++x)
                    matching += icon.looksRight (image.getPixelAt (x, y)) ? 1 : 0;
            EXPECT_GT (matching, 100) << "icon kind " << icon.kind;
            alert.closePanel();
        }

        // Over a modal parent: the parent gives up its modal state while the panel is open and
        // takes it back when it closes.
        ModalParent parent;
        SorvanAlertComponent inner ("alertComponent_");
        parent.addChildComponent (inner);
        // Tells the panel that its parent is modal, which makes it take over the modal state on
        // opening and return it on closing.
        inner.setParentModal (true);
        // The parent has to be modal before the panel opens, or there would be no state to hand
        // over.
        parent.enterModalState (true);
        inner.showPanel (2, SorvanAlertComponent::warningIcon);
        EXPECT_FALSE (parent.isCurrentlyModal());
        EXPECT_TRUE (inner.isCurrentlyModal());
        click (child (inner, "CANCEL"));
        EXPECT_TRUE (parent.isCurrentlyModal());
        EXPECT_FALSE (inner.isCurrentlyModal());
        // Ends the modal state before the local components are destroyed.
        parent.exitModalState (0);
    }

    // Gives each test an empty preset folder and clears up after it.
    struct FolderFixture : testing::Test
    {
        juce::File folder = PresetPaths::presetFolder();

        void SetUp() override
        {
            // Whatever the preset folder holds is deleted, so presets left by an interrupted run
            // cannot change a result.
            folder.deleteRecursively();
            folder.createDirectory();
        }

        void TearDown() override
        {
            // Removes the parent as well, because the tests also create things beside the preset
            // folder, such as the neighbour folder.
            folder.getParentDirectory().deleteRecursively();
            // Replaces launch functions that a test has installed. Those in the file menu test
            // refer to a local variable that no longer exists at this point.
            SystemLauncher::get() = SystemLauncher();
        }

        // Writes a preset that differs in its depth, through a separate processor so that the one
        // under test keeps its state. The path is relative to the preset folder and may name a
        // sub-folder.
        void writePreset (const juce::String& path, float depth)
        {
            WendrelQT2090AudioProcessor writer;
            writer.setParameter (ParameterIndex::depth, depth);
            // A failed ASSERT leaves this helper but not the calling test, which goes on with the
            // failure recorded.
            ASSERT_TRUE (PresetLibrary::saveFile (writer.getPatchDocuments(), folder.getChildFile (path)));
        }
    };

    juce::TextEditor& nameField (juce::Component& panel) { return child<juce::TextEditor> (panel, "textEditor_"); }

    TEST_F (FolderFixture, NewFolderPanel)
    {
        juce::WildcardFileFilter filter ("*.wqtp", {}, {});
        // The panel makes its folder in this browser's current root, so the test can change the
        // place by calling setRoot().
        juce::FileBrowserComponent browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                            folder, &filter, nullptr);
        SorvanNewFolderComponent panel ("newFolderComponent_", browser, "Please enter the name of the new folder:");
        auto& alert = child<SorvanAlertComponent> (panel, "alertComponent_");
        auto& ok = child<juce::Button> (panel, "OK");

        panel.showPanel();
        EXPECT_TRUE (panel.isCurrentlyModal());
        EXPECT_FALSE (ok.isEnabled()); // empty field
        // The slash and the colon are dropped from the name, so the folder that appears is abc.
        nameField (panel).setText ("a/b:c");
        panel.timerCallback(); // the next tick
        EXPECT_TRUE (ok.isEnabled());
        click (ok);
        EXPECT_TRUE (folder.getChildFile ("abc").isDirectory());
        EXPECT_FALSE (panel.isVisible());

        // Taken, by a folder or by a file: the message, and the panel stays with the text.
        folder.getChildFile ("Taken.txt").create();
        for (const juce::String name : { "abc", "Taken.txt" })
        {
            // On the second pass the panel is still open from the first, so this also covers
            // showing a panel that is already visible.
            panel.showPanel();
            nameField (panel).setText (name);
            panel.timerCallback();
            click (ok);
            EXPECT_TRUE (alert.isVisible()) << name;
            EXPECT_EQ (alert.getMessageLabel().getText(), "The folder name already exist! Try different name.");
            EXPECT_TRUE (panel.isVisible());
            EXPECT_EQ (nameField (panel).getText(), name);
            click (child (alert, "OK"));
            EXPECT_TRUE (panel.isCurrentlyModal()); // handed back
        }

        // A folder that cannot be made (nobody, not even root, makes folders in /proc).
        browser.setRoot (juce::File ("/proc"));
        // The panel has stayed open since the last message, so the name can be typed without
        // showing it again.
        nameField (panel).setText ("wendrel-new-folder");
        panel.timerCallback();
        click (ok);
        EXPECT_EQ (alert.getMessageLabel().getText(), "Couldn't create the folder! Try different name.");
        click (child (alert, "OK"));
        browser.setRoot (folder);

        // Return and Escape click OK and CANCEL.
        nameField (panel).setText ("ByReturn");
        // The tick enables OK for the new text; Return then clicks that button, and a disabled
        // button ignores a click.
        panel.timerCallback();
        panel.textEditorReturnKeyPressed (nameField (panel));
        // The key handlers only post a click, so the folder does not exist until the queue has
        // run.
        deliverPendingMessages();
        EXPECT_TRUE (folder.getChildFile ("ByReturn").isDirectory());
        panel.showPanel();
        panel.textEditorEscapeKeyPressed (nameField (panel));
        deliverPendingMessages();
        EXPECT_FALSE (panel.isVisible());
        EXPECT_FALSE (panel.isCurrentlyModal());
    }

    // Adds a processor and its editor, built once the preset folder exists. The browser pointer
    // belongs to the editor and is valid as long as the editor lives.
    struct BrowserFixture : FolderFixture
    {
        WendrelQT2090AudioProcessor processor;
        std::unique_ptr<WendrelQT2090AudioProcessorEditor> editor;
        SorvanPresetBrowser* browser = nullptr;

        void SetUp() override
        {
            FolderFixture::SetUp();
            // createEditor() returns the base class and passes ownership to the caller, hence the
            // cast and the unique_ptr.
            editor.reset (static_cast<WendrelQT2090AudioProcessorEditor*> (processor.createEditor()));
            browser = &child<SorvanPresetBrowser> (*editor, "savePresetBrowser_");
        }

        void TearDown() override
        {
            // The editor goes first, while its processor and the preset folder are still there.
            editor.reset();
            FolderFixture::TearDown();
        }

        // Stands for typing a name: setting it does not refresh the buttons, so one timer tick
        // follows.
        void type (const juce::String& name)
        {
            browser->getBrowser().setFileName (name);
            browser->timerCallback();
        }

        bool saveEnabled() { return browser->getActionButton().isEnabled(); }
        bool newFolderEnabled() { return browser->getNewFolderButton().isEnabled(); }
    };

    TEST_F (BrowserFixture, SavesANewPresetAndMakesItCurrent)
    {
        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetAsItem);
        EXPECT_TRUE (browser->isVisible());
        EXPECT_TRUE (browser->isCurrentlyModal());
        EXPECT_FALSE (saveEnabled()); // no name yet
        EXPECT_TRUE (newFolderEnabled());

        // Changed after the browser has opened, so the file must hold the value at the time of
        // saving, not of opening.
        processor.setParameter (ParameterIndex::depth, 0.65f);
        type ("Lead");
        EXPECT_TRUE (saveEnabled());
        click (browser->getActionButton());

        // The name was typed without an extension; saving adds it.
        const auto file = folder.getChildFile ("Lead.wqtp");
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (processor.getCurrentPresetPath(), "Lead.wqtp");
        EXPECT_FALSE (browser->isVisible());
        EXPECT_FALSE (browser->isCurrentlyModal());

        // A second processor reads the file, so the value must come from disk and not from the
        // state of the first one.
        WendrelQT2090AudioProcessor reader;
        EXPECT_EQ (PresetLibrary::loadFile (reader, file), 1);
        EXPECT_FLOAT_EQ (reader.getParameter (ParameterIndex::depth), 0.65f);
    }

    // On a fresh installation the preset folder does not exist when the editor is built; the
    // menu makes it, and the browser opens there, ready to save.
    TEST_F (FolderFixture, TheBrowserOpensInAPresetFolderMadeAfterTheEditor)
    {
        // Undoes the folder made by SetUp(). The test uses the plain folder fixture because the
        // other one would have built the editor too early.
        folder.deleteRecursively();
        WendrelQT2090AudioProcessor processor;
        std::unique_ptr<WendrelQT2090AudioProcessorEditor> editor (
            static_cast<WendrelQT2090AudioProcessorEditor*> (processor.createEditor()));
        auto& browser = child<SorvanPresetBrowser> (*editor, "savePresetBrowser_");

        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetAsItem);
        // The browser was built while the folder was missing, so its root must be set again when
        // it opens.
        EXPECT_EQ (browser.getBrowser().getRoot(), folder);
        EXPECT_TRUE (browser.getNewFolderButton().isEnabled());
        browser.getBrowser().setFileName ("Lead");
        browser.timerCallback();
        EXPECT_TRUE (browser.getActionButton().isEnabled());
    }

    TEST_F (BrowserFixture, AnExistingNameAsksFirst)
    {
        writePreset ("Slow/Gamma.wqtp", 0.3f);
        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetAsItem);
        // The name typed next is taken relative to this root, which makes the target
        // Slow/Gamma.wqtp.
        browser->getBrowser().setRoot (folder.getChildFile ("Slow"));
        type ("Gamma");
        EXPECT_TRUE (saveEnabled()); // a sub-folder keeps both buttons
        EXPECT_TRUE (newFolderEnabled());
        processor.setParameter (ParameterIndex::depth, 0.9f);
        // With the file already there this click must write nothing and open the confirmation
        // instead.
        click (browser->getActionButton());

        auto& confirm = browser->getOverwritePanel();
        EXPECT_TRUE (confirm.isVisible());
        // The path is shown relative to the preset folder and with a backslash, whatever separator
        // the file system uses.
        EXPECT_EQ (confirm.getMessageLabel().getText(),
                   "Are you sure you want to overwrite this preset?\n\n\"Slow\\Gamma.wqtp\"");
        EXPECT_FALSE (browser->isCurrentlyModal());

        click (child (confirm, "CANCEL")); // back to the browser, which takes input again
        EXPECT_TRUE (browser->isVisible());
        EXPECT_TRUE (browser->isCurrentlyModal());
        WendrelQT2090AudioProcessor reader;
        PresetLibrary::loadFile (reader, folder.getChildFile ("Slow/Gamma.wqtp"));
        // Still the value written at the start, although the processor's depth is already 0.9.
        EXPECT_FLOAT_EQ (reader.getParameter (ParameterIndex::depth), 0.3f);

        // Cancelling has kept the root and the typed name, so the same click asks again.
        click (browser->getActionButton());
        click (child (confirm, "OK")); // overwrites and closes both
        EXPECT_FALSE (confirm.isVisible());
        EXPECT_FALSE (browser->isVisible());
        EXPECT_FALSE (browser->isCurrentlyModal());
        PresetLibrary::loadFile (reader, folder.getChildFile ("Slow/Gamma.wqtp"));
        EXPECT_FLOAT_EQ (reader.getParameter (ParameterIndex::depth), 0.9f);
        EXPECT_EQ (processor.getCurrentPresetPath(), "Slow\\Gamma.wqtp");
    }

    // Nothing may be saved outside the preset folder: the folder above, a neighbour whose
    // name extends the folder's, typed paths and a link that leads out.
    TEST_F (BrowserFixture, SelectionsOutsideThePresetFolderCannotBeSaved)
    {
        const auto above = folder.getParentDirectory();
        // The neighbour's path begins with the whole path of the preset folder, so comparing just
        // the beginnings of the two paths would count it as inside.
        const auto neighbour = above.getChildFile (folder.getFileName() + "2");
        neighbour.createDirectory();
        ASSERT_TRUE (neighbour.createSymbolicLink (folder.getChildFile ("Away"), true)); // Away leads to the neighbour

        // A place and a typed name that together must be refused. newFolder tells whether that
        // place still allows a new folder, which depends on the root and not on the name.
        struct Case
        {
            juce::File root;
            juce::String name;
            bool newFolder;
        };
        // The first three rows move the root outside, the third by way of the link. The others
        // keep a valid root and type a path; Sub/Escaped would stay inside, yet it is refused like
        // the rest.
        const Case cases[] = {
            { above, "Escaped", false },
            { neighbour, "Escaped", false },
            { folder.getChildFile ("Away"), "Escaped", false },
            { folder, "../Escaped", true },
            { folder, "Sub/Escaped", true },
            { folder, above.getChildFile ("Escaped.wqtp").getFullPathName(), true },
            { folder, "..", true },
        };

        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetAsItem);

        for (const auto& c : cases)
        {
            browser->getBrowser().setRoot (c.root);
            type (c.name);
            EXPECT_FALSE (saveEnabled()) << c.root.getFullPathName() << " " << c.name;
            EXPECT_EQ (newFolderEnabled(), c.newFolder) << c.root.getFullPathName();
            // Calls the save directly, because a disabled button alone would not show that the
            // save makes its own check.
            EXPECT_FALSE (browser->saveSelection()) << c.name; // the save refuses it too
        }

        for (const auto& place : { above, neighbour })
        {
            // Both spellings are looked for, with the extension added and without it.
            EXPECT_FALSE (place.getChildFile ("Escaped.wqtp").exists());
            EXPECT_FALSE (place.getChildFile ("Escaped").exists());
        }
        // A refused save must leave the current preset as it was.
        EXPECT_EQ (processor.getCurrentPresetPath(), "Init.wqtp");
    }

    TEST_F (BrowserFixture, FileMenu)
    {
        // The items, with their separators.
        std::vector<std::pair<int, juce::String>> items;
        // The menu is kept in a variable because the iterator refers to it and does not hold a
        // copy.
        const auto menu = editor->createFileMenu();
        juce::PopupMenu::MenuItemIterator it (menu);
        while (it.next())
            items.emplace_back (it.getItem().itemID, it.getItem().isSeparator ? juce::String ("-") : it.getItem().text);
        EXPECT_EQ (items,
                   (std::vector<std::pair<int, juce::String>> { { 1, "Save Preset" },
                                                                { 2, "Save Preset As..." },
                                                                { 0, "-" },
                                                                { 3, "User Manual" },
                                                                { 0, "-" },
                                                                { 4, "Sorvan Website" } }));

        // Records what would be opened, in order, so that no viewer or web browser starts during
        // the test.
        std::vector<juce::String> opened;
        SystemLauncher::get().openFile = [&] (const juce::File& f) {
            opened.push_back (f.getFullPathName());
            return true;
        };
        SystemLauncher::get().openUrl = [&] (const juce::URL& u) {
            opened.push_back (u.toString (false));
            return true;
        };

        // A popup menu gives 0 as its result when it is closed without a choice.
        editor->menuAction (0); // dismissed: nothing
        for (auto* c : editor->getChildren())
            EXPECT_FALSE (c->isCurrentlyModal()) << c->getName();

        // "Save Preset" with the current preset's file there: the confirmation, exactly.
        writePreset ("Slow/Gamma.wqtp", 0.3f);
        processor.setCurrentPresetPath ("Slow\\Gamma.wqtp");
        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetItem);
        auto& confirm = child<SorvanOverwriteComponent> (*editor, "overwritePresetComponent_");
        EXPECT_TRUE (confirm.isVisible());
        EXPECT_EQ (confirm.getMessageLabel().getText(),
                   "Are you sure you want to overwrite this preset?\n\n\"Slow\\Gamma.wqtp\"");
        // The message shows the relative path with a backslash, while the panel keeps the full
        // path in the system's own form.
        EXPECT_EQ (confirm.targetPath, folder.getChildFile ("Slow/Gamma.wqtp").getFullPathName());
        click (child (confirm, "CANCEL"));

        // Without the file it becomes "Save Preset As...", which makes the folder first.
        folder.deleteRecursively();
        // The current path still names Slow\Gamma.wqtp, but its file has gone with the folder, so
        // there is nothing to overwrite.
        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetItem);
        EXPECT_TRUE (folder.isDirectory());
        EXPECT_TRUE (browser->isVisible());
        click (child (*browser, "CANCEL"));

        // The manual: missing, then there.
        auto& alert = child<SorvanAlertComponent> (*editor, "alert_");
        const auto manual = WendrelQT2090AudioProcessorEditor::userManual();
        EXPECT_EQ (manual,
                   juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                       .getChildFile ("Sorvan/User Manuals/WendrelQT2090 Manual.pdf"));
        // This attempt must not reach the launcher either: the list compared at the end holds the
        // manual once, from the second attempt.
        editor->menuAction (WendrelQT2090AudioProcessorEditor::userManualItem);
        EXPECT_TRUE (alert.isVisible());
        EXPECT_EQ (alert.getIconKind(), SorvanAlertComponent::errorIcon);
        EXPECT_EQ (alert.getMessageLabel().getText(), "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
        click (child (alert, "OK"));
        manual.create();
        editor->menuAction (WendrelQT2090AudioProcessorEditor::userManualItem);
        editor->menuAction (WendrelQT2090AudioProcessorEditor::websiteItem);
        EXPECT_EQ (opened, (std::vector<juce::String> { manual.getFullPathName(), "https://www.sorvan.com" }));
    }

    TEST_F (BrowserFixture, APresetFromANewerVersionLoadsWithAMessage)
    {
        WendrelQT2090AudioProcessor writer;
        writer.setParameter (ParameterIndex::depth, 0.6f);
        auto document = writer.createPatchXml (true);
        // Raises the version in the document before it is written, so the rest of the preset is an
        // ordinary one.
        document->getChildByName ("Properties")->setAttribute ("presetVersion", "2.0");
        ASSERT_TRUE (PresetLibrary::writeDocument (*document, folder.getChildFile ("Future.wqtp")));

        editor->timerCallback(); // the display reads the folder
        // The folder holds a single preset, so one step forward loads it.
        click (child (*editor, "presetIncButton_"));
        // The message is a notice and not a refusal: the value is taken over all the same.
        EXPECT_FLOAT_EQ (processor.getParameter (ParameterIndex::depth), 0.6f);
        auto& alert = child<SorvanAlertComponent> (*editor, "alert_");
        EXPECT_TRUE (alert.isVisible());
        EXPECT_EQ (alert.getMessageLabel().getText(),
                   "\"Future.wqtp\"\nwas made using a newer version of Wendrel QT2090.\nTo use this preset correctly, please "
                   "install the newest "
                   "version from: https://www.sorvan.com/downloads");
    }

    // Each panel open over the editor, written into the build tree for review; each must
    // cover the pedal with its own picture.
    TEST_F (BrowserFixture, PanelSnapshots)
    {
        writePreset ("Slow/Gamma.wqtp", 0.3f);
        // Taken before any panel opens, as the picture that each later snapshot is compared with.
        const auto background = editor->createComponentSnapshot (editor->getLocalBounds());

        const auto snapshot = [this, &background] (const juce::String& name) {
            const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
            const auto file = juce::File (WENDREL_SNAPSHOT_DIR).getChildFile ("panel-" + name + ".png");
            file.getParentDirectory().createDirectory();
            // FileOutputStream appends to an existing file, so an older picture must be removed
            // first.
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);

            int changed = 0; // pixels of the middle of the window that differ from the bare pedal
            // Every fourth pixel each way gives 45 rows of 60, or 2700 samples. More than 1000
            // must differ, so a panel that covers just a small part fails.
            for (int y = 120; y < 300; y += 4)
                for (int x = 40; x < 280; x += 4)
                    changed += image.getPixelAt (x, y) != background.getPixelAt (x, y) ? 1 : 0;
            EXPECT_GT (changed, 1000) << name;
        };

        auto& alert = child<SorvanAlertComponent> (*editor, "alert_");
        for (const auto& [name, icon] : { std::pair<const char*, int> { "message-warning", SorvanAlertComponent::warningIcon },
                                          { "message-success", SorvanAlertComponent::successIcon },
                                          { "message-error", SorvanAlertComponent::errorIcon } })
        {
            alert.setMessage (juce::String ("A message with the ") + name + " icon.");
            alert.showPanel (1, icon);
            snapshot (name);
            // Closed again so that the next icon is drawn over the bare editor.
            alert.closePanel();
        }

        // This preset's file was written at the start; without it the action would open the save
        // browser instead of the confirmation.
        processor.setCurrentPresetPath ("Slow\\Gamma.wqtp");
        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetItem);
        snapshot ("overwrite");
        click (child (child (*editor, "overwritePresetComponent_"), "CANCEL"));

        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetAsItem);
        snapshot ("save-browser");
        // Enabled by hand, so the click below does not depend on the browser's own rule for this
        // button.
        browser->getNewFolderButton().setEnabled (true);
        click (browser->getNewFolderButton());
        snapshot ("new-folder");
        // The inner panel closes first, which returns the modal state to the browser before that
        // is closed in turn.
        click (child (browser->getNewFolderPanel(), "CANCEL"));
        click (child (*browser, "CANCEL"));

        click (child (*editor, "aboutShowButton_"));
        snapshot ("about");
    }
}
