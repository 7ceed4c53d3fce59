// Opens the built plug-ins' editors in real windows, the way hosts do, on the X display the
// check runs in (a virtual one in the test command): each format's editor opens and closes
// several times, and while it is open the host moves parameters and the editor follows on
// screen. Skipped without a display.
#include "plugin/ParameterTable.h"
#include "resources/Pictures.h"
#include "tests/host/ClapHost.h"
#include "tests/host/HostCheckSupport.h"
#include "tests/host/Vst2Plugin.h"
#include "tests/host/XWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <utility>

namespace
{
    bool hasDisplay() { return std::getenv ("DISPLAY") != nullptr; }

    // The screen's top left, where the editors open, as the user sees it (ImageMagick's import),
    // kept in the build tree. Only that corner: a smaller capture is quicker, so the editor gets
    // more time to run between captures.
    juce::Image captureScreen (const juce::String& name)
    {
        const auto file = juce::File (paths.screenshotFolder).getChildFile (name + ".png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::ChildProcess import;

        if (! import.start (
                juce::StringArray { "import", "-window", "root", "-crop", "700x960+0+0", "+repage", file.getFullPathName() })
            || ! import.waitForProcessToFinish (20000))
            return {};

        return juce::ImageFileFormat::loadFrom (file);
    }

    // Mean difference per colour channel of two captures over an area of the screen.
    double difference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        if (! a.isValid() || ! b.isValid())
            return -1.0;

        double sum = 0.0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                    + std::abs (p.getBlue() - q.getBlue());
            }
        return sum / (area.getWidth() * area.getHeight() * 3.0);
    }

    double brightness (const juce::Image& image, juce::Rectangle<int> area)
    {
        if (! image.isValid())
            return 0.0;

        double sum = 0.0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                sum += image.getPixelAt (x, y).getBrightness();
        return sum / (area.getWidth() * area.getHeight());
    }

    // Screen captures, letting the editor run in between, until the condition holds or thirty
    // seconds pass: a loaded machine may take a while to idle and paint a plug-in's window (a
    // CI run once saw an LV2 editor's first paint take more than ten).
    juce::Image captureWhen (const juce::String& name, const std::function<void()>& letRun,
                             const std::function<bool (const juce::Image&)>& condition, int timeoutMs = 30000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        juce::Image latest;

        do
        {
            letRun();
            latest = captureScreen (name);
        } while (! condition (latest) && juce::Time::getMillisecondCounter() < end);

        return latest;
    }

    // Where the editor's components lie, as the editor itself tells (wendrel-editor-snapshot
    // --layout, its path in WENDREL_EDITOR_SNAPSHOT, as for the click scripts): by component
    // path, in the pedal's pixels, which on screen are the editor's with its top left at the
    // origin.
    juce::Rectangle<int> boundsOf (const juce::String& path)
    {
        static const auto layout = [] {
            std::map<juce::String, juce::Rectangle<int>> table;
            juce::ChildProcess tool;
            const char* snapshotTool = std::getenv ("WENDREL_EDITOR_SNAPSHOT");

            if (snapshotTool != nullptr && tool.start (juce::StringArray { snapshotTool, "--layout" }))
                for (const auto& line : juce::StringArray::fromLines (tool.readAllProcessOutput()))
                {
                    const auto fields = juce::StringArray::fromTokens (line, "\t", "");
                    if (fields.size() == 5 && table.count (fields[0]) == 0) // the first of a path
                        table[fields[0]] = { fields[1].getIntValue(), fields[2].getIntValue(), fields[3].getIntValue(),
                                             fields[4].getIntValue() };
                }

            return table;
        }();

        const auto found = layout.find (path);
        EXPECT_NE (found, layout.end()) << "the editor's layout has no " << path << " (WENDREL_EDITOR_SNAPSHOT unset?)";
        return found != layout.end() ? found->second : juce::Rectangle<int>();
    }

    juce::Rectangle<int> depthKnobArea() { return boundsOf ("depthKnob_"); }
    // The logo's lettering on the face, where no control lies.
    const juce::Rectangle<int> logoArea { 110, 64, 100, 30 };

    // Lets the editor run until its face shows on screen (the logo lit), kept as NAME.png.
    juce::Image captureOncePainted (const juce::String& name, const std::function<void()>& letRun)
    {
        return captureWhen (name, letRun, [] (const juce::Image& i) { return brightness (i, logoArea) > 0.2; });
    }

    void playOneBlock (juce::AudioPluginInstance& instance)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        instance.prepareToPlay (48000.0, 512);
        instance.processBlock (buffer, midi);
        instance.releaseResources();
    }

    // The hosted editor in a window of its own at the screen's top left, shown and idled.
    std::unique_ptr<juce::AudioProcessorEditor> openOnDesktop (juce::AudioPluginInstance& instance)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditor());
        if (editor != nullptr)
        {
            editor->setTopLeftPosition (0, 0);
            editor->addToDesktop (0);
            editor->setVisible (true);
            pumpMessages (300);
        }
        return editor;
    }

    // Opens the hosted editor and waits until its window shows on screen. JUCE's LV2 host on
    // Linux gives the plug-in's editor a parent window that it sizes once it has seen the
    // editor's window appear in it; on a loaded machine it now and then misses that (about one
    // opening in ten with three busy processes on two cores), and the parent stays 1 x 1 pixel:
    // the editor's window is there, at its size, but hidden. Hosts that users run (suil's
    // embedding in jalv and Ardour) size the parent from the editor's request: such a parent is
    // given the size of the window it holds, as they would. An opening whose window still does
    // not show is closed and repeated, up to three times; the checks that follow then see it.
    std::unique_ptr<juce::AudioProcessorEditor> openShown (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        const auto painted = [] (const juce::Image& i) { return brightness (i, { 0, 0, 325, 454 }) > 0.1; };
        const auto letRun = [&instance, &name] {
            pumpMessages (100);
            if (instance.getPluginDescription().pluginFormatName == "LV2")
                for (const auto& size : { std::pair { 325, 454 }, std::pair { 650, 908 } })
                    if (XWindows::growCollapsedParents (size.first, size.second) > 0)
                        std::cerr << name << ": the host left the editor's parent window at 1 x 1" << std::endl;
        };

        for (int attempt = 1;; ++attempt)
        {
            auto editor = openOnDesktop (instance);
            if (editor == nullptr || attempt == 3 || painted (captureWhen (name + "-opening", letRun, painted, 10000)))
                return editor;

            std::cerr << name << ": the editor's window did not show (opening " << attempt << ")" << std::endl;
            juce::ChildProcess windows;
            if (windows.start (juce::StringArray { "xwininfo", "-root", "-tree" }))
                juce::File (paths.screenshotFolder)
                    .getChildFile (name + "-not-shown-" + juce::String (attempt) + ".txt")
                    .replaceWithText (windows.readAllProcessOutput());
            editor.reset();
            pumpMessages (300);
        }
    }

    // Opens the hosted editor several times; in the last round the host moves the depth knob
    // and switches sync on, and the screen must show it.
    void openAndFollow (juce::AudioPluginInstance& instance, const juce::String& formatName)
    {
        for (int round = 0; round < 4; ++round)
        {
            auto editor = round == 3 ? openShown (instance, formatName.toLowerCase() + "-editor") : openOnDesktop (instance);
            ASSERT_NE (editor, nullptr) << formatName;
            EXPECT_EQ (editor->getWidth(), 325) << formatName;
            EXPECT_EQ (editor->getHeight(), 454) << formatName;

            if (round == 3)
            {
                const auto name = formatName.toLowerCase();
                const auto letRun = [] { pumpMessages (100); };
                const auto before = captureOncePainted (name + "-editor-before", letRun);
                // A playing host hands changes over with each block (LV2 hosts only so); the
                // change is set again for each block played while the check waits.
                int blocksPlayed = 0;
                const auto playChanges = [&instance, &blocksPlayed] {
                    findParameter (instance, "depth")->setValueNotifyingHost (0.95f - 0.001f * (float) (blocksPlayed++ % 2));
                    findParameter (instance, "sync")->setValueNotifyingHost (1.0f);
                    playOneBlock (instance);
                    pumpMessages (100);
                };
                const auto after = captureWhen (name + "-editor-after", playChanges, [&before] (const juce::Image& i) {
                    return difference (before, i, depthKnobArea()) > 3.0;
                });
                EXPECT_GT (difference (before, after, depthKnobArea()), 3.0) << formatName << ": the depth knob did not follow";
                EXPECT_GE (difference (before, after, logoArea), 0.0) << formatName << ": no screen capture";
                EXPECT_LT (difference (before, after, logoArea), 0.5) << formatName;
                findParameter (instance, "depth")->setValueNotifyingHost (0.2f);
                findParameter (instance, "sync")->setValueNotifyingHost (0.0f);
            }

            editor.reset();
            pumpMessages (50);
        }
    }

    // A VST 2 host idles the editor from its message loop.
    void idleEditor (Vst2Plugin& plugin, int times)
    {
        for (int idle = 0; idle < times; ++idle)
        {
            plugin.dispatch (Vst2Plugin::opcode ("editIdle"));
            juce::Thread::sleep (10);
        }
    }

    //==============================================================================
    // The zoom the user chose (here 200 %, in the user's settings file) opens every format's
    // editor at that size, and the screen shows the 2x pictures: the logo's lettering is the 2x
    // background's, pixel for pixel, and clearly not the 1x one's enlarged.
    struct ZoomSetting
    {
        const juce::File file = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                    .getChildFile ("Sorvan/WendrelQT2090/Editor.settings");

        explicit ZoomSetting (int percent)
        {
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("<WendrelQT2090Editor zoom=\"" + juce::String (percent) + "\"/>");
        }
        ~ZoomSetting() { file.deleteFile(); }
    };

    // The logo and its lettering at 2x, where no control lies.
    const juce::Rectangle<int> zoomedLogoArea { 240, 125, 170, 90 };

    double differenceFromThe2xFace (const juce::Image& screen)
    {
        return difference (screen, loadPicture (Picture::background, 2), zoomedLogoArea);
    }

    // What a blurred pedal (the 1x face enlarged) would show there, which the check must tell apart.
    double differenceFromTheEnlarged1xFace (const juce::Image& screen)
    {
        const auto face = loadPicture (Picture::background);
        return difference (screen, face.rescaled (face.getWidth() * 2, face.getHeight() * 2), zoomedLogoArea);
    }

    // The screen shows the 2x face, kept as NAME.png once the window has painted.
    void expectThe2xFaceOnScreen (const juce::String& name, const std::function<void()>& letRun)
    {
        const auto shown = captureWhen (name, letRun, [] (const juce::Image& i) { return differenceFromThe2xFace (i) < 1.0; });
        EXPECT_LT (differenceFromThe2xFace (shown), 1.0) << name;
        EXPECT_GT (differenceFromTheEnlarged1xFace (shown), 3.0) << name;
    }

    // Opens the hosted editor at 650 x 908: the user's zoom times the host's content scale.
    void openAtTwiceTheSize (juce::AudioPluginInstance& instance, const juce::String& name, int zoomPercent, float contentScale)
    {
        const ZoomSetting zoom (zoomPercent);
        auto editor = openShown (instance, name);
        ASSERT_NE (editor, nullptr) << name;
        if (contentScale != 1.0f)
        {
            editor->setScaleFactor (contentScale); // the host's IPlugViewContentScaleSupport call
            pumpMessages (300);
        }
        EXPECT_EQ (editor->getWidth(), 650) << name;
        EXPECT_EQ (editor->getHeight(), 908) << name;
        expectThe2xFaceOnScreen (name, [] { pumpMessages (100); });
        editor.reset();
        pumpMessages (50);
    }

    // The VST3 editor at the user's zoom of 200 %; then at 100 % in a host with a content scale
    // of 2 (a HiDPI screen), which asks for a view twice the size that the plug-in fills from its
    // 2x pictures.
    // What a user does: a right-click on the bare face under the SYNC button, then a click on
    // the zoom menu's last item, 200 %. The menu opens at the pointer, its fourth row 109 pixels
    // below it, under the heading; the mouse rather than the keyboard, since an embedded
    // editor's menu need not have the keyboard focus.
    void chooseZoom200ByRightClick (const std::function<void()>& letRun)
    {
        const auto run = [&letRun] (const juce::StringArray& command) {
            juce::ChildProcess process;
            if (process.start (command))
                process.waitForProcessToFinish (5000);
            for (int i = 0; i < 5; ++i)
                letRun();
        };
        const auto sync = boundsOf ("syncButton_");
        const auto face = juce::Point<int> (sync.getCentreX(), sync.getBottom() + 16);
        const auto item200 = face + juce::Point<int> (40, 109);
        run ({ "xdotool", "mousemove", "--sync", juce::String (face.x), juce::String (face.y), "click", "3" });
        run ({ "xdotool", "mousemove", "--sync", juce::String (item200.x), juce::String (item200.y) });
        run ({ "xdotool", "click", "1" });
    }

    // Lets the editor run until the condition holds or thirty seconds pass.
    bool runUntil (const std::function<void()>& letRun, const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 30000;
        while (! condition() && juce::Time::getMillisecondCounter() < end)
            letRun();
        return condition();
    }

    void runXdotool (const juce::StringArray& arguments)
    {
        juce::StringArray command { "xdotool" };
        command.addArray (arguments);
        juce::ChildProcess process;
        if (process.start (command))
            process.waitForProcessToFinish (5000);
    }

    // A click at a point of the editor, its top left at the screen's origin.
    void clickAt (juce::Point<int> point, const std::function<void()>& letRun)
    {
        runXdotool ({ "mousemove", "--sync", juce::String (point.x), juce::String (point.y), "click", "1" });
        for (int i = 0; i < 5; ++i)
            letRun();
    }

    void clickOn (const juce::String& path, const std::function<void()>& letRun)
    {
        clickAt (boundsOf (path).getCentre(), letRun);
    }

    // "Save Preset As...", the FILE menu's second item, in the menu that drops from under FILE.
    juce::Point<int> saveAsItem()
    {
        const auto file = boundsOf ("fileButton_");
        return { file.getX() + 74, file.getBottom() + 34 };
    }

    // What a user does to name a preset in an embedded editor: FILE, "Save Preset As...", a
    // click into the name field, the name typed on the keyboard, SAVE. The preset file must
    // then be in the preset folder, and the keyboard back with the host's window (so that its
    // shortcuts work again). Screenshots of each step are kept as NAME-*.png.
    void saveAPresetByTyping (const juce::String& name, const std::function<void()>& letRun, unsigned long hostWindow)
    {
        const auto preset = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                                .getChildFile ("Sorvan/Presets/WendrelQT2090/" + name + ".wqtp");
        preset.deleteFile();

        clickOn ("fileButton_", letRun);
        captureScreen (name + "-1-file-menu");
        clickAt (saveAsItem(), letRun);
        captureScreen (name + "-2-save-browser");
        clickOn ("savePresetBrowser_/-/TextEditor", letRun); // the name field
        runXdotool ({ "type", "--delay", "50", name });
        for (int i = 0; i < 5; ++i)
            letRun();
        captureScreen (name + "-3-name-typed");

        // SAVE is enabled within a timer tick of the name.
        EXPECT_TRUE (runUntil (letRun,
                               [&] {
                                   if (! preset.existsAsFile())
                                       clickOn ("savePresetBrowser_/OK", letRun); // SAVE
                                   return preset.existsAsFile();
                               }))
            << name << ": no preset at " << preset.getFullPathName();
        captureScreen (name + "-4-saved");

        EXPECT_TRUE (runUntil (letRun, [hostWindow] { return XWindows::focusedWindow() == hostWindow; }))
            << name << ": the keyboard stayed with the plug-in's window";
        preset.deleteFile();
    }

    // The user zooms an open editor to 200 %: the plug-in asks its host for the larger window
    // and fills it from the 2x pictures. Unless the host leaves its embedded window as it was,
    // the screen shows them: JUCE's own LV2 host on Linux resizes its editor on the request but
    // not the X window it embeds the plug-in's in (real LV2 hosts resize that container).
    void zoomWhileOpen (juce::AudioPluginInstance& instance, const juce::String& name, bool hostResizesEmbeddedWindow)
    {
        const ZoomSetting zoom (100); // and removes what the user's choice writes
        auto editor = openShown (instance, name);
        ASSERT_NE (editor, nullptr) << name;
        const auto letRun = [] { pumpMessages (100); };
        chooseZoom200ByRightClick (letRun);
        EXPECT_TRUE (runUntil (letRun, [&editor] { return editor->getWidth() == 650 && editor->getHeight() == 908; }))
            << name << ": " << editor->getWidth() << " x " << editor->getHeight();
        if (hostResizesEmbeddedWindow)
            expectThe2xFaceOnScreen (name, letRun);
        else
            captureScreen (name);
        editor.reset();
        pumpMessages (50);
    }

    // The editors JUCE's hosting opens, a row per format: followed several times, at the user's
    // zoom of 200 % (and, where the host has one, at 100 % with a content scale of 2: a HiDPI
    // screen, which asks for a view twice the size that the plug-in fills from its 2x
    // pictures), zoomed by the user while open, and typed into: the host embeds the plug-in's
    // view in a window of its own, and typing reaches the editor.
    struct EditorHost
    {
        const char* name;  // as the screenshots' names begin
        const char* label; // as the messages name the format
        std::unique_ptr<juce::AudioPluginFormat> (*format)();
        juce::String (*identifier)();
        bool hasContentScale;
        bool resizesEmbeddedWindow; // the host follows the editor's new size
    };

    const EditorHost editorHosts[] = {
        { "vst3", "VST3", []() -> std::unique_ptr<juce::AudioPluginFormat> { return std::make_unique<juce::VST3PluginFormat>(); },
          [] { return paths.vst3Bundle; }, true, true },
        { "lv2", "LV2", []() -> std::unique_ptr<juce::AudioPluginFormat> { return std::make_unique<juce::LV2PluginFormat>(); },
          [] { return paths.lv2Uri; }, false, false },
    };

    void expectEditorFollowsZoomsAndTakesTyping (const EditorHost& row)
    {
        const juce::String name (row.name);
        const auto format = row.format();
        juce::PluginDescription description;
        auto instance = load (*format, row.identifier(), description);
        ASSERT_NE (instance, nullptr);
        openAndFollow (*instance, row.label);

        openAtTwiceTheSize (*instance, name + "-editor-200", 200, 1.0f);
        if (row.hasContentScale)
            openAtTwiceTheSize (*instance, name + "-editor-content-scale-2", 100, 2.0f);
        zoomWhileOpen (*instance, name + "-editor-zoomed-by-user", row.resizesEmbeddedWindow);

        auto editor = openShown (*instance, name + "-editor-typing");
        ASSERT_NE (editor, nullptr);
        saveAPresetByTyping (
            name + "-typed", [] { pumpMessages (100); }, (unsigned long) editor->getPeer()->getNativeHandle());
    }

    // Before the CLAP's editor, which runs a message thread of its own in the same process.
    TEST (EditorWindows, Vst3)
    {
        if (! hasDisplay())
            GTEST_SKIP() << "no display";
        expectEditorFollowsZoomsAndTakesTyping (editorHosts[0]);
    }

    TEST (EditorWindows, Lv2)
    {
        if (! hasDisplay())
            GTEST_SKIP() << "no display";
        expectEditorFollowsZoomsAndTakesTyping (editorHosts[1]);
    }

    // A VST 2 host: the plug-in loaded, its editor opened in an X window of the host's
    // (effEditOpen), idled from the host's loop, closed (effEditClose) and the window destroyed.
    class Vst2Editor : public testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! hasDisplay())
                GTEST_SKIP() << "no display";
            ASSERT_TRUE (plugin.isLoaded()) << plugin.getError();
        }

        void TearDown() override { closeWindow(); }

        unsigned long openWindow (int width, int height)
        {
            closeWindow();
            window = XWindows::createWindow (width, height);
            EXPECT_NE (window, 0u);
            return window;
        }

        void openEditor() { plugin.dispatch (Vst2Plugin::opcode ("editOpen"), 0, 0, reinterpret_cast<void*> (window)); }
        void closeEditor() { plugin.dispatch (Vst2Plugin::opcode ("editClose")); }

        void closeWindow()
        {
            if (window == 0)
                return;
            closeEditor();
            XWindows::destroyWindow (window);
            window = 0;
        }

        Vst2Plugin plugin { paths.vst2Binary.toStdString() };
        unsigned long window = 0;
        const std::function<void()> letRun = [this] { idleEditor (plugin, 10); };
    };

    // The host gives the editor a window of its own, idles it, and closes it, four times; the
    // last time the host moves the depth knob and switches sync on, and the screen shows it.
    TEST_F (Vst2Editor, OpensClosesAndFollows)
    {
        EXPECT_EQ (plugin.editorSize(), (std::pair<int, int> { 325, 454 }));

        for (int round = 0; round < 4; ++round)
        {
            ASSERT_NE (openWindow (325, 454), 0u);
            openEditor();
            idleEditor (plugin, 20);

            if (round == 3)
            {
                const auto before = captureOncePainted ("vst2-editor-before", letRun);
                plugin.setParameter (4, 0.95f);
                plugin.setParameter (10, 1.0f);
                const auto after = captureWhen ("vst2-editor-after", letRun, [&before] (const juce::Image& i) {
                    return difference (before, i, depthKnobArea()) > 3.0;
                });
                EXPECT_GT (difference (before, after, depthKnobArea()), 3.0) << "VST 2: the depth knob did not follow";
                EXPECT_LT (difference (before, after, logoArea), 0.5);
            }

            closeWindow();
        }
    }

    // The host's own window holds the editor; typing reaches it.
    TEST_F (Vst2Editor, TypingReachesTheEditor)
    {
        ASSERT_NE (openWindow (325, 454), 0u);
        openEditor();
        captureOncePainted ("vst2-editor-typing-opening", letRun);
        saveAPresetByTyping ("vst2-typed", letRun, window);
    }

    // At the user's zoom of 200 % the plug-in asks for 650 x 908 and fills it with the 2x face;
    // opened at 100 % and zoomed by the user, it then reports the larger size and fills it.
    TEST_F (Vst2Editor, AtTheUsersZoom)
    {
        ASSERT_NE (openWindow (650, 908), 0u);
        {
            const ZoomSetting zoom (200);
            EXPECT_EQ (plugin.editorSize(), (std::pair<int, int> { 650, 908 }));
            openEditor();
            expectThe2xFaceOnScreen ("vst2-editor-200", letRun);
            closeEditor();
        }
        {
            const ZoomSetting zoom (100);
            openEditor();
            for (int i = 0; i < 10; ++i)
                letRun();
            EXPECT_EQ (plugin.editorSize(), (std::pair<int, int> { 325, 454 }));

            chooseZoom200ByRightClick (letRun);
            EXPECT_TRUE (runUntil (letRun, [this] { return plugin.editorSize() == std::pair<int, int> { 650, 908 }; }));
            expectThe2xFaceOnScreen ("vst2-editor-zoomed-by-user", letRun);
        }
    }

    // CLAP: the host gives the editor its X11 window and drives JUCE's loop from its own main
    // loop (timers and file descriptors). The editor opens and closes, follows the host's
    // changes, sends a knob drag back as one gesture, asks for the larger window when the user
    // zooms, and takes typing.
    TEST (EditorWindows, Clap)
    {
        if (! hasDisplay())
            GTEST_SKIP() << "no display";

        ClapModule module (paths.clapModule.toStdString());
        ASSERT_TRUE (module.isLoaded()) << module.getError();
        ClapInstance instance (module);
        ASSERT_TRUE (instance.isCreated());
        const auto* gui = instance.extension<clap::PluginGui> (clap::extGui);
        ASSERT_NE (gui, nullptr);
        EXPECT_FALSE (gui->isApiSupported (instance.get(), clap::windowApiX11, true)); // embedded only
        EXPECT_FALSE (gui->isApiSupported (instance.get(), "cocoa", false));

        const ZoomSetting zoom (100); // and removes what the user's choice writes
        const auto window = XWindows::createWindow (650, 908);
        ASSERT_NE (window, 0u);
        const auto letRun = [&instance] { instance.pumpMainLoop (100); };

        for (int round = 0; round < 3; ++round)
        {
            // Round 1 at a host's scale of 2 (a HiDPI screen): twice the size, from the 2x pictures.
            const auto scale = round == 1 ? 2.0 : 1.0;
            ASSERT_TRUE (instance.openEditor (window, scale)) << "round " << round;
            std::uint32_t width = 0, height = 0;
            ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
            EXPECT_EQ (std::pair (width, height), (std::pair (std::uint32_t (325 * scale), std::uint32_t (454 * scale))));

            if (round == 2)
            {
                const auto before = captureOncePainted ("clap-editor-before", letRun);
                const auto depth = clapParamEvent (0, ParameterIndex::depth, 0.95);
                const auto sync = clapParamEvent (0, ParameterIndex::sync, 1.0);
                instance.flush ({ &depth.header, &sync.header });
                const auto after = captureWhen ("clap-editor-after", letRun, [&before] (const juce::Image& i) {
                    return difference (before, i, depthKnobArea()) > 3.0;
                });
                EXPECT_GT (difference (before, after, depthKnobArea()), 3.0) << "CLAP: the depth knob did not follow";
                EXPECT_LT (difference (before, after, logoArea), 0.5);
            }
            else if (round == 1)
            {
                expectThe2xFaceOnScreen ("clap-editor-host-scale-2", letRun);
            }
            else
            {
                // The host's scale changes while the editor shows (a window moved to another
                // screen): the larger window is painted in full.
                captureOncePainted ("clap-editor-before-scale", letRun);
                ASSERT_TRUE (gui->setScale (instance.get(), 2.0));
                ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
                EXPECT_EQ (std::pair (width, height), (std::pair<std::uint32_t, std::uint32_t> { 650, 908 }));
                expectThe2xFaceOnScreen ("clap-editor-scaled-while-open", letRun);
            }

            instance.closeEditor();
            letRun();
        }

        // At the user's zoom of 200 %: the size the host is told, and the 2x face.
        {
            const ZoomSetting at200 (200);
            ASSERT_TRUE (instance.openEditor (window));
            std::uint32_t width = 0, height = 0;
            ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
            EXPECT_EQ (std::pair (width, height), (std::pair<std::uint32_t, std::uint32_t> { 650, 908 }));
            expectThe2xFaceOnScreen ("clap-editor-200", letRun);
            instance.closeEditor();
            letRun();
        }

        // A drag of the depth knob: a gesture begins, values follow, it ends; the host is asked
        // to collect them (it is not processing) and flush hands them over, and hears that its
        // project changed.
        ASSERT_TRUE (instance.openEditor (window));
        captureOncePainted ("clap-editor-drag", letRun);
        const auto centre = depthKnobArea().getCentre();
        runXdotool ({ "mousemove", "--sync", juce::String (centre.x), juce::String (centre.y), "mousedown", "1" });
        letRun();
        for (int step = 1; step <= 4; ++step)
        {
            runXdotool ({ "mousemove", "--sync", juce::String (centre.x), juce::String (centre.y - 10 * step) });
            letRun();
        }
        runXdotool ({ "mouseup", "1" });
        letRun();
        EXPECT_GT (instance.told.flushRequests, 0);
        EXPECT_GT (instance.told.dirtyMarks, 0); // the project changed
        instance.told = {};
        instance.flush ({});
        ASSERT_GE (instance.lastSent.size(), 3u);
        EXPECT_EQ (instance.lastSent.front(),
                   (std::pair<std::uint16_t, clap::Id> { clap::eventParamGestureBegin, ParameterIndex::depth }));
        EXPECT_EQ (instance.lastSent.back(),
                   (std::pair<std::uint16_t, clap::Id> { clap::eventParamGestureEnd, ParameterIndex::depth }));
        ASSERT_FALSE (instance.told.values.empty());
        EXPECT_GT (instance.told.values.back().value, 0.3);
        EXPECT_EQ (instance.told.values.back().value, instance.value (ParameterIndex::depth));

        // The user zooms to 200 %: the plug-in asks for the larger window and fills it.
        chooseZoom200ByRightClick (letRun);
        EXPECT_TRUE (runUntil (letRun, [&instance] { return ! instance.told.resizeRequests.empty(); }));
        EXPECT_EQ (instance.told.resizeRequests, (std::vector<std::pair<std::uint32_t, std::uint32_t>> { { 650, 908 } }));
        std::uint32_t width = 0, height = 0;
        gui->getSize (instance.get(), &width, &height);
        EXPECT_EQ (std::pair (width, height), (std::pair<std::uint32_t, std::uint32_t> { 650, 908 }));
        expectThe2xFaceOnScreen ("clap-editor-zoomed-by-user", letRun);
        instance.closeEditor();
        letRun();

        // Typing into the save browser, the keyboard back with the host's window after.
        const ZoomSetting backTo100 (100);
        ASSERT_TRUE (instance.openEditor (window));
        captureOncePainted ("clap-editor-typing-opening", letRun);
        saveAPresetByTyping ("clap-typed", letRun, window);
        instance.closeEditor();

        // A host that never calls back (Qtractor 0.9.31), its project opened again: it sets the
        // values it saved, then loads the state, whose exact values differ a little. Shown, the
        // pedal leaves the project as it is (no rescan, on which Qtractor takes its project as
        // modified); the pedal's edits still reach the host, from the editor's timer.
        {
            ClapInstance saving (module);
            const auto depth = clapParamEvent (0, ParameterIndex::depth, 0.4880001);
            saving.flush ({ &depth.header });
            const auto saved = saving.saveState();
            ASSERT_TRUE (saved.has_value());

            ClapInstance qtractor (module, { true, false, false });
            const auto asWritten = clapParamEvent (0, ParameterIndex::depth, 0.488); // six digits
            qtractor.flush ({ &asWritten.header });
            ASSERT_TRUE (qtractor.loadState (*saved));
            ASSERT_TRUE (qtractor.openEditor (window));
            captureOncePainted ("clap-editor-host-without-callbacks", [&qtractor] { qtractor.pumpMainLoop (100); });
            EXPECT_EQ (qtractor.told.rescans, 0);
            EXPECT_EQ (qtractor.told.dirtyMarks, 0);

            runXdotool ({ "mousemove", "--sync", juce::String (centre.x), juce::String (centre.y), "mousedown", "1" });
            qtractor.pumpMainLoop (100);
            runXdotool ({ "mousemove", "--sync", juce::String (centre.x), juce::String (centre.y - 30), "mouseup", "1" });
            EXPECT_TRUE (
                runUntil ([&qtractor] { qtractor.pumpMainLoop (100); }, [&qtractor] { return qtractor.told.dirtyMarks > 0; }));
            qtractor.closeEditor();
        }

        // A host that offers neither timers nor file descriptors (as Qtractor's scan does): the
        // editor is still offered, and the plug-in's own message thread runs it.
        ClapInstance withoutLoop (module, { false });
        ASSERT_TRUE (withoutLoop.isCreated());
        ASSERT_TRUE (withoutLoop.openEditor (window));
        const auto shown = captureOncePainted ("clap-editor-without-host-loop", [] { juce::Thread::sleep (100); });
        EXPECT_GT (brightness (shown, logoArea), 0.2);
        withoutLoop.closeEditor();
        XWindows::destroyWindow (window);
    }
}
