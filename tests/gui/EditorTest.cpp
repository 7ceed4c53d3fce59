#include "gui/EditorLayout.h"
#include "gui/FilmStrip.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "resources/Pictures.h"
#include "tests/gui/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <typeinfo>

namespace
{
    struct EditorFixture : testing::Test
    {
        WendrelQT2090AudioProcessor processor;
        std::unique_ptr<WendrelQT2090AudioProcessorEditor> editor;
        HostRecorder host;

        void SetUp() override
        {
            PresetPaths::presetFolder().deleteRecursively();
            EditorZoom::settingsFile().deleteFile();
            editor.reset (static_cast<WendrelQT2090AudioProcessorEditor*> (processor.createEditor()));
            editor->timerCallback(); // the first tick brings everything up to date
            processor.addListener (&host);
        }

        void TearDown() override
        {
            processor.removeListener (&host);
            editor.reset();
            PresetPaths::presetFolder().deleteRecursively();
            EditorZoom::settingsFile().deleteFile();
        }

        template <typename Widget = juce::Component>
        Widget& get (const juce::String& name)
        {
            return child<Widget> (*editor, name);
        }

        void tick() { editor->timerCallback(); }
        juce::String shownPreset() { return get<juce::Label> ("presetMenu_").getText(); }
    };

    juce::Rectangle<int> boundsOf (const EditorLayout::Bounds& b) { return { b.x, b.y, b.width, b.height }; }

    TEST_F (EditorFixture, ChildrenHaveTheirNamesClassesBoundsVisibilityAndZOrder)
    {
        using namespace EditorLayout;
        struct Row
        {
            const char* name;
            std::function<bool (juce::Component*)> isOfClass;
            EditorLayout::Bounds bounds;
            bool visible;
        };
        const auto is = [] (auto* type) {
            return [] (juce::Component* c) { return dynamic_cast<std::remove_pointer_t<decltype (type)>*> (c) != nullptr; };
        };
        const auto exactly = [] (auto* type) {
            return [] (juce::Component* c) { return typeid (*c) == typeid (std::remove_pointer_t<decltype (type)>); };
        };

        // In z-order, bottom first.
        const Row rows[] = {
            { "fileButton_", exactly ((Sorvan2StateKickButton*) nullptr), fileButton, true },
            { "presetDecButton_", exactly ((Sorvan2StateKickButton*) nullptr), presetDecButton, true },
            { "presetIncButton_", exactly ((Sorvan2StateKickButton*) nullptr), presetIncButton, true },
            { "presetMenu_", exactly ((SorvanPresetMenu*) nullptr), presetMenu, true },
            { "abButton_", exactly ((Sorvan2StateButton*) nullptr), abButton, true },
            { "abCopyButton_", exactly ((Sorvan2StateKickButton*) nullptr), abCopyButton, true },
            { "bypassButton_", exactly ((Sorvan4StateButton3PDT*) nullptr), bypassButton, true },
            { "stereoSpreadButton_", exactly ((Sorvan2StateButton*) nullptr), stereoSpreadButton, true },
            { "syncButton_", exactly ((Sorvan2StateButton*) nullptr), syncButton, true },
            { "typeKnob_", exactly ((SorvanVerticalSwitch2*) nullptr), typeKnob, true },
            { "type1ShortcutButton_", exactly ((Sorvan2StateKickButton*) nullptr), type1ShortcutButton, true },
            { "type2ShortcutButton_", exactly ((Sorvan2StateKickButton*) nullptr), type2ShortcutButton, true },
            { "type3ShortcutButton_", exactly ((Sorvan2StateKickButton*) nullptr), type3ShortcutButton, true },
            { "rateKnob_", exactly ((SorvanModDelayFreq20HzMaxLog10Knob*) nullptr), rateKnob, true },
            { "rateSyncKnob_", exactly ((SorvanModDelaySyncKnob*) nullptr), rateSyncKnob, false },
            { "depthKnob_", exactly ((SorvanKnob*) nullptr), depthKnob, true },
            { "delayKnob_", exactly ((SorvanDelay10MSKnob*) nullptr), delayKnob, true },
            { "feedbackKnob_", exactly ((SorvanKnob*) nullptr), feedbackKnob, true },
            { "mixKnob_", exactly ((SorvanKnob*) nullptr), mixKnob, true },
            { "levelKnob_", exactly ((SorvanKnob*) nullptr), levelKnob, true },
            { "aboutShowButton_", exactly ((Sorvan2StateKickButton*) nullptr), aboutShowButton, true },
            { "aboutContainer_", is ((SorvanSplashScreen*) nullptr), { 0, 0, 325, 455 }, false },
            { "savePresetBrowser_", exactly ((SorvanPresetBrowser*) nullptr), { 0, 0, 325, 454 }, false },
            { "overwritePresetComponent_", exactly ((SorvanOverwriteComponent*) nullptr), { 0, 0, 325, 454 }, false },
            { "alert_", exactly ((SorvanAlertComponent*) nullptr), { 0, 0, 325, 454 }, false },
        };

        EXPECT_EQ (editor->getWidth(), 325);
        EXPECT_EQ (editor->getHeight(), 454);
        ASSERT_EQ (editor->getNumChildComponents(), (int) std::size (rows));

        for (int i = 0; i < (int) std::size (rows); ++i)
        {
            auto* c = editor->getChildComponent (i);
            const auto& row = rows[i];
            EXPECT_EQ (c->getName(), row.name) << "z-order " << i;
            EXPECT_TRUE (row.isOfClass (c)) << row.name;
            EXPECT_EQ (c->getBounds(), boundsOf (row.bounds)) << row.name;
            EXPECT_EQ (c->isVisible(), row.visible) << row.name;
        }

        // Every picture decoded at its size: the knobs carry their strips' frames, and the
        // preset name is black on the display field.
        EXPECT_EQ (get<SorvanKnob> ("rateKnob_").getNumFrames(), 101);
        EXPECT_EQ (get<SorvanKnob> ("rateSyncKnob_").getNumFrames(), 19);
        EXPECT_EQ (get<SorvanKnob> ("mixKnob_").getNumFrames(), 101);
        EXPECT_EQ (get<Sorvan4StateButton> ("bypassButton_").getFrameHeight(), 99);
        EXPECT_EQ (get<juce::Slider> ("typeKnob_").getInterval(), 0.5);
        EXPECT_EQ (get<juce::Label> ("presetMenu_").findColour (juce::Label::textColourId), juce::Colour (0xff000000));
        EXPECT_EQ (get<SorvanSplashScreen> ("aboutContainer_").picture.getHeight(), 455);
    }

    // Automation, program changes and slot changes from the host show after one tick.
    TEST_F (EditorFixture, FollowsTheHostAfterOneTick)
    {
        processor.setParameter (ParameterIndex::depth, 0.73f);
        processor.setParameter (ParameterIndex::flangerType, 1.0f);
        processor.setParameter (ParameterIndex::onBypass, 0.0f);
        processor.setParameter (ParameterIndex::stereo, 1.0f);
        EXPECT_NE (get<juce::Slider> ("depthKnob_").getValue(), 0.73f); // not before the tick
        tick();
        EXPECT_FLOAT_EQ ((float) get<juce::Slider> ("depthKnob_").getValue(), 0.73f);
        EXPECT_EQ (get<SorvanVerticalSwitch2> ("typeKnob_").getFrameIndex(), 2);
        EXPECT_FALSE (get<juce::Button> ("bypassButton_").getToggleState());
        EXPECT_TRUE (get<juce::Button> ("stereoSpreadButton_").getToggleState());
        EXPECT_EQ (shownPreset(), "Init*"); // no Init.wqtp in the folder

        // Host sync flips the two rate knobs at the next tick.
        processor.setParameter (ParameterIndex::sync, 1.0f);
        tick();
        EXPECT_FALSE (get ("rateKnob_").isVisible());
        EXPECT_TRUE (get ("rateSyncKnob_").isVisible());

        // Another program: its values, and the slot switch follows the program's slot.
        processor.setCurrentProgram (3);
        processor.setActiveSlot (1);
        processor.setCurrentProgram (3);
        tick();
        EXPECT_FLOAT_EQ ((float) get<juce::Slider> ("depthKnob_").getValue(), 0.2f);
        EXPECT_TRUE (get ("rateKnob_").isVisible());
        EXPECT_TRUE (get<juce::Button> ("abButton_").getToggleState());
        EXPECT_EQ (shownPreset(), "Init*"); // no Init.wqtp in the folder
    }

    TEST_F (EditorFixture, TheMiddleShortcutSetsExactlyHalf)
    {
        // Init.wqtp holds the defaults: the display shows it unmarked.
        ASSERT_TRUE (
            PresetLibrary::saveFile (processor.getPatchDocuments(), PresetPaths::presetFolder().getChildFile ("Init.wqtp")));
        processor.presetChanged = true;
        processor.parametersChanged = true;
        tick();
        EXPECT_EQ (shownPreset(), "Init");

        click (get ("type2ShortcutButton_"));
        EXPECT_EQ (processor.getParameter (ParameterIndex::flangerType), 0.5f);
        EXPECT_TRUE (host.changesOfIndexAreOneGesture (ParameterIndex::flangerType));
        EXPECT_EQ (get<SorvanVerticalSwitch2> ("typeKnob_").getFrameIndex(), 0); // the lever follows at the tick
        tick();
        EXPECT_EQ (get<SorvanVerticalSwitch2> ("typeKnob_").getFrameIndex(), 1);
        EXPECT_EQ (shownPreset(), "Init*");
        tick();
        tick(); // the re-synchronisations after the preset change keep the mark
        EXPECT_EQ (shownPreset(), "Init*");
    }

    // Every user action reaches the host as one gesture per parameter.
    TEST_F (EditorFixture, UserActionsReachTheHostAsGestures)
    {
        struct Action
        {
            const char* control;
            std::function<void (juce::Component&)> act;
            int parameter;
            float expected; // < 0: only that it changed
        };
        const Action actions[] = {
            { "depthKnob_", [] (juce::Component& c) { drag (c, -40.0f); }, ParameterIndex::depth, -1.0f },
            { "levelKnob_", [] (juce::Component& c) { drag (c, 30.0f); }, ParameterIndex::level, -1.0f },
            { "typeKnob_", [] (juce::Component& c) { drag (c, 40.0f); }, ParameterIndex::flangerType, 1.0f },
            { "bypassButton_", [] (juce::Component& c) { click (c); }, ParameterIndex::onBypass, 0.0f },
            { "stereoSpreadButton_", [] (juce::Component& c) { click (c); }, ParameterIndex::stereo, 1.0f },
            { "syncButton_", [] (juce::Component& c) { click (c); }, ParameterIndex::sync, 1.0f },
            { "type3ShortcutButton_", [] (juce::Component& c) { click (c); }, ParameterIndex::flangerType, 1.0f },
            { "type1ShortcutButton_", [] (juce::Component& c) { click (c); }, ParameterIndex::flangerType, 0.0f },
        };

        for (const auto& a : actions)
        {
            host.events.clear();
            const float before = processor.getParameter (a.parameter);
            a.act (get (a.control));
            const float after = processor.getParameter (a.parameter);

            if (a.expected >= 0.0f)
                EXPECT_EQ (after, a.expected) << a.control;
            else
                EXPECT_NE (after, before) << a.control;

            EXPECT_TRUE (host.changesOfIndexAreOneGesture (a.parameter)) << a.control;
            ASSERT_FALSE (host.events.empty());
            EXPECT_EQ (host.events.back().kind, HostRecorder::Event::end) << a.control;
        }

        // Sync on: the synced rate knob took the rate knob's place at once.
        EXPECT_TRUE (get ("rateSyncKnob_").isVisible());
        EXPECT_FALSE (get ("rateKnob_").isVisible());

        // A double-click returns a knob to its default, as one gesture too.
        host.events.clear();
        auto& depth = get ("depthKnob_");
        const auto centre = depth.getLocalBounds().getCentre().toFloat();
        depth.mouseDoubleClick (mouseEventAt (depth, centre, centre, 2));
        EXPECT_FLOAT_EQ (processor.getParameter (ParameterIndex::depth), 0.2f);
        EXPECT_TRUE (host.changesOfIndexAreOneGesture (ParameterIndex::depth));
    }

    TEST_F (EditorFixture, SwitchingSlotsResendsEveryValueAndCopyingChangesNothingHeard)
    {
        processor.setParameter (ParameterIndex::depth, 0.9f); // slot A
        processor.setCurrentPresetPath ("A.wqtp");
        processor.setActiveSlot (1);
        processor.setCurrentPresetPath ("Sub\\B.wqtp");
        processor.setActiveSlot (0);
        tick();

        click (get ("abButton_")); // to B
        EXPECT_EQ (processor.getActiveSlot(), 1);
        EXPECT_EQ (host.stateChanges, 1); // the project changed: the host must know
        EXPECT_EQ (host.changedIndices(), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
        for (int i = 0; i < numHostParameters; ++i)
            EXPECT_TRUE (host.changesOfIndexAreOneGesture (i)) << i;
        EXPECT_EQ (processor.getParameterText (ParameterIndex::depth), "2.00"); // B's value is live
        EXPECT_EQ (shownPreset(), "B*");

        // B over A: A's values become B's, the sound and both paths stay.
        host.events.clear();
        click (get ("abCopyButton_"));
        EXPECT_TRUE (host.events.empty()); // nothing heard changes,
        EXPECT_EQ (host.stateChanges, 2);  // but the project does
        EXPECT_EQ (processor.getParameterText (ParameterIndex::depth), "2.00");
        EXPECT_EQ (processor.getSlotPresetPath (0), "A.wqtp");
        EXPECT_EQ (processor.getSlotPresetPath (1), "Sub\\B.wqtp");
        click (get ("abButton_")); // back to A, which now holds B's values
        EXPECT_FLOAT_EQ (processor.getParameter (ParameterIndex::depth), 0.2f);
    }

    TEST_F (EditorFixture, ArrowsStepThroughThePresetsAndLoadThem)
    {
        const auto folder = PresetPaths::presetFolder();
        for (const auto& [path, depth] : { std::pair<const char*, float> { "Alpha.wqtp", 0.1f }, { "Slow/Gamma.wqtp", 0.3f } })
        {
            WendrelQT2090AudioProcessor writer;
            writer.setParameter (ParameterIndex::depth, depth);
            ASSERT_TRUE (PresetLibrary::saveFile (writer.getPatchDocuments(), folder.getChildFile (path)));
        }
        tick(); // the display's re-synchronisation reads the folder anew

        click (get ("presetIncButton_")); // Gamma is item 1: sub-folders come first
        EXPECT_EQ (processor.getCurrentPresetPath(), "Slow\\Gamma.wqtp");
        EXPECT_EQ (host.stateChanges, 1);
        EXPECT_FLOAT_EQ (processor.getParameter (ParameterIndex::depth), 0.3f);
        tick();
        EXPECT_EQ (shownPreset(), "Gamma");
        EXPECT_FLOAT_EQ ((float) get<juce::Slider> ("depthKnob_").getValue(), 0.3f);

        click (get ("presetIncButton_"));
        click (get ("presetIncButton_")); // wraps to the first
        EXPECT_EQ (processor.getCurrentPresetPath(), "Slow\\Gamma.wqtp");
        click (get ("presetDecButton_")); // wraps to the last
        EXPECT_EQ (processor.getCurrentPresetPath(), "Alpha.wqtp");
        tick();
        tick();
        EXPECT_EQ (shownPreset(), "Alpha");
        EXPECT_EQ (processor.getProgramName (0), "Alpha");
    }

    // With the factory presets installed, a new instance shows "Init" unmarked (its values are
    // the file's), and the arrows step through every factory preset, each loading cleanly.
    TEST_F (EditorFixture, WithTheFactoryPresetsANewInstanceShowsInitAndTheArrowsReachEveryOne)
    {
        const juce::File shipped { WENDREL_FACTORY_PRESET_DIR };
        ASSERT_TRUE (shipped.copyDirectoryTo (PresetPaths::presetFolder()));

        WendrelQT2090AudioProcessor fresh;
        std::unique_ptr<juce::AudioProcessorEditor> freshEditor (fresh.createEditor());
        static_cast<WendrelQT2090AudioProcessorEditor&> (*freshEditor).timerCallback();
        auto& display = child<juce::Label> (*freshEditor, "presetMenu_");
        EXPECT_EQ (display.getText(), "Init");

        std::set<juce::String> reached;
        const auto count = PresetLibrary::enumerate (shipped).size();
        for (int step = 0; step < count; ++step)
        {
            click (child (*freshEditor, "presetIncButton_"));
            static_cast<WendrelQT2090AudioProcessorEditor&> (*freshEditor).timerCallback();
            reached.insert (fresh.getCurrentPresetPath());
            EXPECT_FALSE (display.getText().endsWith ("*")) << fresh.getCurrentPresetPath();
            EXPECT_EQ (display.getText(), PresetPaths::presetName (fresh.getCurrentPresetPath()));
        }
        EXPECT_EQ ((int) reached.size(), count);
        EXPECT_TRUE (reached.count (PresetPaths::defaultPresetPath) == 1);
    }

    TEST_F (EditorFixture, TheNamePlateOpensTheAboutScreenAndAClickClosesIt)
    {
        auto& about = get<SorvanSplashScreen> ("aboutContainer_");
        click (get ("aboutShowButton_"));
        click (get ("aboutShowButton_")); // twice: open and modal once
        EXPECT_TRUE (about.isVisible());
        EXPECT_TRUE (about.isCurrentlyModal());
        EXPECT_EQ (about.versionLabel_->getText(), "1.0.1 (64bit)");
        EXPECT_EQ (about.versionLabel_->getBounds(), boundsOf (EditorLayout::aboutVersionLabel));

        const juce::Point<float> margin { 3.0f, 440.0f }; // outside the dark box
        about.mouseDown (mouseEventAt (about, margin, margin));
        EXPECT_FALSE (about.isVisible());
        EXPECT_FALSE (about.isCurrentlyModal());
    }

    //==============================================================================
    // Snapshots: what the editor draws, written into the build tree for review.
    juce::Image snapshotOf (juce::Component& editor, const juce::String& name)
    {
        auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        const auto file = juce::File (WENDREL_SNAPSHOT_DIR).getChildFile (name + ".png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
        return image;
    }

    // The background with one frame of a strip drawn over it at bounds, as the editor should show
    // it; at scale 2, from the 2x pictures, bounds given in 2x pixels.
    juce::Image expectedControl (Picture strip, int frame, juce::Rectangle<int> bounds, int scale = 1)
    {
        juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
        juce::Graphics g (image);
        g.drawImageAt (loadPicture (Picture::background, scale), -bounds.getX(), -bounds.getY());
        const auto picture = loadPicture (strip, scale);
        const int frameHeight = picture.getHeight() / pictureInfo (strip).frames;
        g.drawImage (picture, 0, 0, bounds.getWidth(), bounds.getHeight(), 0, frame * frameHeight, picture.getWidth(),
                     frameHeight);
        return image;
    }

    double meanDifference (const juce::Image& snapshot, juce::Rectangle<int> bounds, const juce::Image& expected)
    {
        double sum = 0.0;
        for (int y = 0; y < bounds.getHeight(); ++y)
            for (int x = 0; x < bounds.getWidth(); ++x)
            {
                const auto a = snapshot.getPixelAt (bounds.getX() + x, bounds.getY() + y), b = expected.getPixelAt (x, y);
                sum += std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                    + std::abs (a.getBlue() - b.getBlue());
            }
        return sum / (bounds.getWidth() * bounds.getHeight() * 3.0);
    }

    // The region shows that frame, and clearly not the other.
    void expectShowsFrame (const juce::Image& snapshot, const EditorLayout::Bounds& layout, Picture strip, int frame,
                           int otherFrame)
    {
        const auto bounds = boundsOf (layout);
        EXPECT_LT (meanDifference (snapshot, bounds, expectedControl (strip, frame, bounds)), 1.0) << "frame " << frame;
        EXPECT_GT (meanDifference (snapshot, bounds, expectedControl (strip, otherFrame, bounds)), 2.0) << "frame " << otherFrame;
    }

    TEST_F (EditorFixture, SnapshotsShowTheValues)
    {
        const auto defaults = snapshotOf (*editor, "editor-defaults");
        const int atDefault = FilmStrip::frameAt ((double) 0.2f, 101); // 0.2f lies a hair above 0.2: frame 21
        expectShowsFrame (defaults, EditorLayout::depthKnob, Picture::smallKnob, atDefault, 60);
        expectShowsFrame (defaults, EditorLayout::rateKnob, Picture::smallKnob, atDefault, 60);
        expectShowsFrame (defaults, EditorLayout::bypassButton, Picture::footSwitch, 2, 0); // engaged: LED lit

        // Every parameter automated.
        const float values[] = { 0.0f, 0.5f, 0.9f, 0.5f, 0.85f, 0.33f, 1.0f, 0.1f, 0.77f, 1.0f, 1.0f };
        for (int i = 0; i < numHostParameters; ++i)
            processor.setParameter (i, values[i]);
        tick();

        const auto automated = snapshotOf (*editor, "editor-automated");
        expectShowsFrame (automated, EditorLayout::depthKnob, Picture::smallKnob, FilmStrip::frameAt ((double) 0.85f, 101), 20);
        expectShowsFrame (automated, EditorLayout::mixKnob, Picture::largeKnob, FilmStrip::frameAt ((double) 0.1f, 101), 50);
        expectShowsFrame (automated, EditorLayout::rateSyncKnob, Picture::syncKnob, 9,
                          3); // the synced rate in the rate knob's place
        expectShowsFrame (automated, EditorLayout::bypassButton, Picture::footSwitch, 0, 2); // bypassed: LED dark
        expectShowsFrame (automated, EditorLayout::syncButton, Picture::syncButton, 1, 0);
    }

    //==============================================================================
    // The zoom: the window, the pictures and every hit area scale together.
    TEST_F (EditorFixture, AtEveryZoomTheWindowAndEveryHitAreaScale)
    {
        struct Zoom
        {
            int percent, width, height;
        };
        const Zoom zooms[] = { { 100, 325, 454 }, { 125, 406, 568 }, { 150, 488, 681 }, { 200, 650, 908 } };
        editor->setVisible (true); // only a shown component finds what lies under a point

        // A click on the control flips its parameter from before to after.
        struct Target
        {
            const char* name;
            EditorLayout::Bounds bounds;
            int parameter;
            float before, after;
        };
        const Target targets[] = {
            { "bypassButton_", EditorLayout::bypassButton, ParameterIndex::onBypass, 1.0f, 0.0f },
            { "syncButton_", EditorLayout::syncButton, ParameterIndex::sync, 0.0f, 1.0f },
            { "stereoSpreadButton_", EditorLayout::stereoSpreadButton, ParameterIndex::stereo, 0.0f, 1.0f },
            { "type3ShortcutButton_", EditorLayout::type3ShortcutButton, ParameterIndex::flangerType, 0.5f, 1.0f },
        };

        for (const auto& zoom : zooms)
        {
            editor->setZoom (zoom.percent);
            EXPECT_EQ (editor->getZoom(), zoom.percent);
            EXPECT_EQ (editor->getWidth(), zoom.width) << zoom.percent;
            EXPECT_EQ (editor->getHeight(), zoom.height) << zoom.percent;
            const auto scale = (float) zoom.percent / 100.0f;

            // The logo is bare face: the editor itself takes a click there.
            EXPECT_EQ (editor->getComponentAt ((juce::Point<float> (162.0f, 78.0f) * scale).roundToInt()), editor.get());

            for (const auto& target : targets)
            {
                processor.setParameter (target.parameter, target.before);
                tick();
                auto& control = get (target.name);
                const auto at = boundsOf (target.bounds).toFloat().getCentre() * scale;
                EXPECT_EQ (editor->getComponentAt (at.roundToInt()), &control) << target.name << " at " << zoom.percent;

                const auto local = control.getLocalPoint (editor.get(), at);
                control.mouseDown (mouseEventAt (control, local, local));
                control.mouseUp (mouseEventAt (control, local, local));
                EXPECT_EQ (processor.getParameter (target.parameter), target.after) << target.name << " at " << zoom.percent;
            }
        }
    }

    // The choice from the right-click menu is the user's: it outlives the editor, and neither
    // the project's state nor a preset carries it.
    TEST_F (EditorFixture, TheChosenZoomIsRememberedForTheUserOutsideTheState)
    {
        juce::MemoryBlock stateBefore;
        processor.getStateInformation (stateBefore);

        editor->zoomMenuAction (0); // the menu dismissed
        EXPECT_EQ (editor->getZoom(), 100);
        EXPECT_FALSE (EditorZoom::settingsFile().exists());

        editor->zoomMenuAction (150);
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 488, 681));
        EXPECT_EQ (EditorZoom::load(), 150);

        editor.reset (static_cast<WendrelQT2090AudioProcessorEditor*> (processor.createEditor()));
        EXPECT_EQ (editor->getZoom(), 150);
        EXPECT_EQ (editor->getWidth(), 488);

        juce::MemoryBlock stateAfter;
        processor.getStateInformation (stateAfter);
        EXPECT_EQ (stateAfter, stateBefore);

        // A broken settings file: the next editor opens at 100 %.
        ASSERT_TRUE (EditorZoom::settingsFile().replaceWithText ("<WendrelQT2090Editor zoom="));
        editor.reset (static_cast<WendrelQT2090AudioProcessorEditor*> (processor.createEditor()));
        EXPECT_EQ (editor->getZoom(), 100);
        EXPECT_EQ (editor->getWidth(), 325);
    }

    // At 200 % the pedal is drawn from the 2x pictures: the face and each control pixel for
    // pixel, clearly unlike the 1x pictures enlarged. The two snapshots side by side are kept
    // for review.
    TEST_F (EditorFixture, At200PercentThePedalIsDrawnFromThe2xPictures)
    {
        const auto atOne = snapshotOf (*editor, "editor-zoom-100");
        editor->setZoom (200);
        const auto atTwo = snapshotOf (*editor, "editor-zoom-200");
        ASSERT_EQ (atTwo.getBounds(), juce::Rectangle<int> (0, 0, 650, 908));

        const juce::Rectangle<int> logo { 220, 120, 200, 70 };
        const auto face = loadPicture (Picture::background, 2);
        const auto enlargedFace = loadPicture (Picture::background).rescaled (650, 908, juce::Graphics::lowResamplingQuality);
        EXPECT_LT (meanDifference (atTwo, logo, face.getClippedImage (logo)), 0.5);
        EXPECT_GT (meanDifference (atTwo, logo, enlargedFace.getClippedImage (logo)), 2.0);

        const int atDefault = FilmStrip::frameAt ((double) 0.2f, 101);
        const auto depth = boundsOf (EditorLayout::depthKnob) * 2;
        EXPECT_LT (meanDifference (atTwo, depth, expectedControl (Picture::smallKnob, atDefault, depth, 2)), 1.0);
        EXPECT_GT (meanDifference (atTwo, depth, expectedControl (Picture::smallKnob, 60, depth, 2)), 2.0);

        juce::Image sideBySide (juce::Image::ARGB, 650 * 2 + 10, 908, true);
        {
            juce::Graphics g (sideBySide);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImage (atOne, 0, 0, 650, 908, 0, 0, 325, 454);
            g.drawImageAt (atTwo, 660, 0);
        }
        const auto file = juce::File (WENDREL_SNAPSHOT_DIR).getChildFile ("editor-1x-enlarged-and-2x.png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (sideBySide, out);

        // The save browser over the zoomed pedal, for review: the panel and the list in it scale too.
        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetAsItem);
        const auto browser = snapshotOf (*editor, "editor-zoom-200-save-browser");
        EXPECT_GT (meanDifference (browser, logo, atTwo.getClippedImage (logo)), 10.0); // the panel covers the face
    }

    // A VST3 host's content scale reaches the editor as a scale factor, which its wrapper applies
    // as a transform of the whole editor: the host's window is the product of both, and the
    // pictures are drawn from their 2x versions at that product.
    TEST_F (EditorFixture, AHostsContentScaleComposesWithTheZoom)
    {
        juce::Component hostWindow;
        hostWindow.addAndMakeVisible (*editor);
        editor->setZoom (150);
        editor->setScaleFactor (2.0f);
        const auto area = hostWindow.getLocalArea (editor.get(), editor->getLocalBounds());
        EXPECT_EQ (area.getWidth(), 976);
        EXPECT_EQ (area.getHeight(), 1362);

        hostWindow.setSize (area.getWidth(), area.getHeight());
        const auto shown = hostWindow.createComponentSnapshot (hostWindow.getLocalBounds(), true, 1.0f);

        // The face as the 2x and as the 1x background look at a scale of 3.
        const auto faceAt = [] (int pictureScale) {
            juce::Image image (juce::Image::ARGB, 976, 1362, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (3.0f));
            const auto face = loadPicture (Picture::background, pictureScale);
            g.drawImage (face, 0, 0, 325, 454, 0, 0, face.getWidth(), face.getHeight());
            return image;
        };
        const juce::Rectangle<int> logo { 330, 180, 300, 105 };
        EXPECT_LT (meanDifference (shown, logo, faceAt (2).getClippedImage (logo)), 0.5);
        EXPECT_GT (meanDifference (shown, logo, faceAt (1).getClippedImage (logo)), 1.0);
        hostWindow.removeChildComponent (editor.get());
    }
}
