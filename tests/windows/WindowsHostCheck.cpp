// The Windows editions as a Windows host sees them (run under Wine, on a display): the VST3
// through JUCE's VST3 hosting, from the bundle's inner file as hosts find it, and the VST 2
// through LoadLibrary. Both play one session with automation and must give the bits the Linux
// editions give; each saves its state, and a new instance restores it; the VST3's editor opens
// in a window, paints, follows the host's automation, and a preset is saved through its FILE
// menu and save browser with the mouse and the keyboard; the VST 2's editor opens in the host's
// window, paints and follows the host.
//
//   wendrel_windows_host_check --vst3 FILE --vst2 DLL --layout FILE --screenshots FOLDER
//                              --vst3-presets FOLDER
//       --layout: the editor's component bounds (wendrel-editor-snapshot --layout)
//       --vst3-presets: the factory presets as VST3 preset files, as the installer ships them
//       --installed yes: the paths are an installation's; it is also checked as hosts and users
//                        meet it (tests/windows/installer-check.sh)
#include "tests/host/AutomatedSession.h"
#include "tests/host/Vst2Plugin.h"
#include "tests/host/Vst3PresetLoad.h"
#include "tests/windows/WindowsInput.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
    using namespace automatedSession;
    struct Paths
    {
        juce::String vst3, vst2, layout, screenshots, vst3Presets;
        bool installed = false;
    } paths;

    //==============================================================================
    std::unique_ptr<juce::AudioPluginInstance> loadVst3()
    {
        static juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, paths.vst3);

        if (found.size() != 1)
            return nullptr;

        juce::String error;
        auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
        EXPECT_TRUE (error.isEmpty()) << error;
        return instance;
    }

    //==============================================================================
    TEST (WindowsHosts, TheVst3AndTheVst2PlayASessionWithAutomationToLinuxsBits)
    {
        auto vst3 = loadVst3();
        ASSERT_NE (vst3, nullptr) << "no VST3 plug-in in " << paths.vst3;
        EXPECT_EQ (vst3->getName(), "Wendrel QT2090");
        EXPECT_EQ (vst3->getPluginDescription().manufacturerName, "Sorvan");

        Vst2Plugin vst2 (paths.vst2.toStdString());
        ASSERT_TRUE (vst2.isLoaded()) << vst2.getError();
        EXPECT_EQ (vst2.effectName(), "Wendrel QT2090");
        EXPECT_EQ (vst2.vendorString(), "Sorvan");

        const auto fromVst3 = play (*vst3, automation);
        const auto fromVst2 = play (vst2, automation);
        EXPECT_TRUE (isHeard (fromVst3));
        EXPECT_EQ (fromVst3, fromVst2) << "the VST3 and the VST 2 play the same session differently";
        EXPECT_EQ (digest (fromVst3), storedDigest()) << "the VST3 plays the session otherwise than on Linux";

        auto still = loadVst3();
        ASSERT_NE (still, nullptr);
        EXPECT_NE (play (*still, {}), fromVst3) << "the automation changed nothing";
    }

    TEST (WindowsHosts, EachFormatRestoresTheStateItSaved)
    {
        const std::vector<std::pair<const char*, float>> settings {
            { "depth", 0.35f }, { "flangerType", 0.5f }, { "stereo", 1.0f }, { "feedback", 0.65f }
        };
        {
            auto first = loadVst3();
            ASSERT_NE (first, nullptr);

            for (const auto& [name, value] : settings)
                first->getParameters()[parameterIndex (*first, name)]->setValueNotifyingHost (value);

            juce::MemoryBlock state;
            first->getStateInformation (state);
            ASSERT_GT (state.getSize(), 100u);

            auto second = loadVst3();
            ASSERT_NE (second, nullptr);
            second->setStateInformation (state.getData(), (int) state.getSize());

            for (int i = 0; i < first->getParameters().size(); ++i)
                EXPECT_EQ (second->getParameters()[i]->getValue(), first->getParameters()[i]->getValue())
                    << "VST3 " << first->getParameters()[i]->getName (100);

            EXPECT_EQ (play (*second, {}), play (*first, {})) << "the VST3 restored plays otherwise";
        }
        {
            Vst2Plugin first (paths.vst2.toStdString());
            ASSERT_TRUE (first.isLoaded()) << first.getError();

            for (const auto& [name, value] : settings)
                first.setParameter (parameterIndex (first, name), value);

            void* chunk = nullptr;
            const auto size = first.dispatch (Vst2Plugin::opcode ("getChunk"), 0, 0, &chunk);
            ASSERT_GT (size, 100);
            const std::vector<char> saved (static_cast<const char*> (chunk), static_cast<const char*> (chunk) + size);

            Vst2Plugin second (paths.vst2.toStdString());
            ASSERT_TRUE (second.isLoaded());
            second.dispatch (Vst2Plugin::opcode ("setChunk"), 0, (std::intptr_t) saved.size(), const_cast<char*> (saved.data()));

            for (int i = 0; i < first.numParameters(); ++i)
                EXPECT_EQ (second.getParameter (i), first.getParameter (i)) << "VST 2 " << first.parameterName (i);

            EXPECT_EQ (play (second, {}), play (first, {})) << "the VST 2 restored plays otherwise";
        }
    }

    TEST (WindowsHosts, TheVst3LoadsTheShippedVst3PresetFiles)
    {
        const auto file = juce::File (paths.vst3Presets).getChildFile ("Type 2 - Jet Take-Off.vstpreset");
        juce::MemoryBlock preset;
        ASSERT_TRUE (file.loadFileAsData (preset)) << "no preset file " << file.getFullPathName();

        auto instance = loadVst3();
        ASSERT_NE (instance, nullptr);
        ASSERT_TRUE (loadVst3Preset (*instance, preset));
        const auto value = [&] (const char* name) {
            return instance->getParameters()[parameterIndex (*instance, name)]->getValue();
        };

        // The plug-in tells the host of its new values once the load has returned.
        for (int wait = 0; wait < 50 && value ("flangerType") != 0.5f; ++wait)
            WindowsInput().pump (100);

        EXPECT_EQ (value ("flangerType"), 0.5f); // Type 2
        EXPECT_NEAR (value ("depth"), 0.85f, 1e-6f);
        EXPECT_NEAR (value ("feedback"), 0.95f, 1e-6f);
    }

    //==============================================================================
    // An installation as hosts and users meet it.
    TEST (WindowsHosts, AHostsSearchFindsTheInstalledVst3)
    {
        if (! paths.installed)
            GTEST_SKIP() << "not an installation";

        // JUCE 7's search on Windows goes into the bundle and finds the module inside it.
        static juce::VST3PluginFormat format;
        const auto found = format.searchPathsForPlugins (format.getDefaultLocationsToSearch(), true, false);
        EXPECT_EQ (found, juce::StringArray (juce::File (paths.vst3).getFullPathName()));
    }

    //==============================================================================
    // The editor's components and their bounds in its pixels, by name (the last path part).
    std::map<juce::String, juce::Rectangle<int>> readLayout()
    {
        std::map<juce::String, juce::Rectangle<int>> bounds;
        juce::StringArray lines;
        lines.addLines (juce::File (paths.layout).loadFileAsString());

        for (const auto& line : lines)
        {
            const auto fields = juce::StringArray::fromTokens (line, "\t", {});

            if (fields.size() == 5)
            {
                const auto name = fields[0].fromLastOccurrenceOf ("/", false, false);

                if (bounds.count (name) == 0)
                    bounds[name] = { fields[1].getIntValue(), fields[2].getIntValue(), fields[3].getIntValue(),
                                     fields[4].getIntValue() };
            }
        }

        return bounds;
    }

    TEST (WindowsHosts, TheVst3EditorFollowsTheHostAndItsSaveBrowserTakesTyping)
    {
        const auto layout = readLayout();
        ASSERT_TRUE (layout.count ("fileButton_") && layout.count ("TextEditor") && layout.count ("OK"))
            << "no editor layout in " << paths.layout;

        auto instance = loadVst3();
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (sampleRate, blockSize);

        juce::DocumentWindow window ("Host", juce::Colours::black, 0);
        window.setUsingNativeTitleBar (true);
        auto* editor = instance->createEditorIfNeeded();
        ASSERT_NE (editor, nullptr);
        window.setContentNonOwned (editor, true);
        window.setTopLeftPosition (100, 100);
        window.setVisible (true);
        window.toFront (true);
        WindowsInput input;
        input.pump (1500);
        EXPECT_EQ (editor->getWidth(), 325);
        EXPECT_EQ (editor->getHeight(), 454);

        const auto presets =
            juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Sorvan\\Presets\\WendrelQT2090");

        // From an installation, the editor gives the user the factory presets as it opens.
        if (paths.installed)
        {
            for (const auto* preset : { "Init.wqtp", "Type 2\\Jet Take-Off.wqtp", "Stereo\\Wide Sweep.wqtp" })
                EXPECT_TRUE (presets.getChildFile (preset).existsAsFile())
                    << preset << " is not in " << presets.getFullPathName();
        }

        const auto origin = editor->getScreenPosition();
        const auto width = editor->getWidth(), height = editor->getHeight();
        const auto shots = juce::File (paths.screenshots);
        const auto before = input.capture (origin, width, height);
        input.save (before, shots.getChildFile ("windows-vst3-editor.png"));
        EXPECT_GT (WindowsInput::distinctColours (before), 50) << "the editor did not paint";

        // Automation reaches the face.
        instance->getParameters()[parameterIndex (*instance, "depth")]->setValueNotifyingHost (1.0f);
        input.pump (500);
        const auto automated = input.capture (origin, width, height);
        input.save (automated, shots.getChildFile ("windows-vst3-automated.png"));
        EXPECT_GT (WindowsInput::differingPixels (before, automated), 100) << "the depth knob did not follow the host";

        // FILE, "Save Preset As..." (the menu's second item, below FILE), a name typed into the
        // browser's field, SAVE: the preset is written into the user's preset folder.
        const auto saved = presets.getChildFile ("Wine Check.wqtp");
        saved.deleteFile();
        const auto file = layout.at ("fileButton_");
        input.click (origin + file.getCentre());
        input.pump (500);
        input.save (input.capture (origin, width, height), shots.getChildFile ("windows-vst3-file-menu.png"));
        input.click (origin + juce::Point<int> (file.getX() + 74, file.getBottom() + 34));
        input.pump (500);
        input.click (origin + layout.at ("TextEditor").getCentre());
        input.type ("Wine Check");
        input.pump (300);
        input.save (input.capture (origin, width, height), shots.getChildFile ("windows-vst3-save-typed.png"));

        for (int attempt = 0; attempt < 10 && ! saved.existsAsFile(); ++attempt)
        {
            input.click (origin + layout.at ("OK").getCentre());
            input.pump (500);
        }

        input.save (input.capture (origin, width, height), shots.getChildFile ("windows-vst3-saved.png"));
        EXPECT_TRUE (saved.existsAsFile()) << "no preset at " << saved.getFullPathName();
        EXPECT_NE (juce::parseXML (saved), nullptr) << "the saved preset is not XML";
        // The typing done, the keyboard is the host's again (its shortcuts reach it).
        EXPECT_EQ (WindowsInput::focusedWindow(), window.getWindowHandle()) << "the editor kept the keyboard";

        window.clearContentComponent();
        delete editor;
        instance->releaseResources();
    }

    TEST (WindowsHosts, TheVst2EditorOpensInTheHostsWindowAndFollowsTheHost)
    {
        Vst2Plugin plugin (paths.vst2.toStdString());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getError();
        EXPECT_EQ (plugin.editorSize(), std::make_pair (325, 454));
        plugin.resume ((float) sampleRate, blockSize);

        juce::DocumentWindow window ("Host", juce::Colours::black, 0);
        window.setUsingNativeTitleBar (true);
        juce::Component area;
        area.setSize (325, 454);
        window.setContentNonOwned (&area, true);
        window.setTopLeftPosition (100, 100);
        window.setVisible (true);
        plugin.dispatch (Vst2Plugin::opcode ("editOpen"), 0, 0, window.getWindowHandle());
        WindowsInput input;
        input.pump (1500);

        const auto origin = area.getScreenPosition();
        const auto shown = input.capture (origin, 325, 454);
        input.save (shown, juce::File (paths.screenshots).getChildFile ("windows-vst2-editor.png"));
        EXPECT_GT (WindowsInput::distinctColours (shown), 50) << "the editor did not paint";

        // A value the host sets reaches the face, the host's idle calls going on.
        plugin.setParameter (parameterIndex (plugin, "depth"), 1.0f);

        for (int i = 0; i < 10; ++i)
        {
            plugin.dispatch (Vst2Plugin::opcode ("editIdle"));
            input.pump (50);
        }

        const auto automated = input.capture (origin, 325, 454);
        input.save (automated, juce::File (paths.screenshots).getChildFile ("windows-vst2-automated.png"));
        EXPECT_GT (WindowsInput::differingPixels (shown, automated), 100) << "the depth knob did not follow the host";

        plugin.dispatch (Vst2Plugin::opcode ("editClose"));
        plugin.suspend();
    }
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String option (argv[i]), value (argv[i + 1]);

        if (option == "--vst3")
            paths.vst3 = value;
        else if (option == "--vst2")
            paths.vst2 = value;
        else if (option == "--layout")
            paths.layout = value;
        else if (option == "--screenshots")
            paths.screenshots = value;
        else if (option == "--vst3-presets")
            paths.vst3Presets = value;
        else if (option == "--installed")
            paths.installed = value == "yes";
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::File (paths.screenshots).createDirectory();
    return RUN_ALL_TESTS();
}
