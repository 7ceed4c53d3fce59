#pragma once

#include "gui/EditorControls.h"
#include "gui/EditorZoom.h"
#include "gui/HostKeyboard.h"
#include "gui/ParameterAttachment.h"
#include "gui/SharpPicture.h"
#include "gui/SorvanButtons.h"
#include "gui/SorvanKnob.h"
#include "gui/SorvanSplashScreen.h"
#include "gui/SorvanVerticalSwitch2.h"
#include "gui/presets/SorvanAlertComponent.h"
#include "gui/presets/SorvanFileBrowser.h"
#include "gui/presets/SorvanOverwriteComponent.h"
#include "gui/presets/SorvanPresetMenu.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class WendrelQT2090AudioProcessor;

// The pedal's window: a 325 x 454 picture with film-strip controls over it, the preset
// selector in the top strip and the about screen behind the name plate. A right-click on the
// face offers a zoom (100 to 200 %) that scales the window, the pictures and every hit area; it
// is remembered for the user, outside the plug-in's state. Every picture is drawn from its 2x
// version wherever the zoom, the host or the desktop scales the window up.
//
// Its controls come from one table (EditorControls): each row is created, placed, given its
// picture and bound to its parameter or action by the same code. User actions reach the
// processor as host-notified parameter changes, each drag or click one change gesture for the
// host. What changes elsewhere (automation, programs, presets, slots)
// reaches the controls through the processor's refresh flags, which a 50 ms timer reads and
// clears, mirroring the values without notification. Message thread only.
class WendrelQT2090AudioProcessorEditor : public juce::AudioProcessorEditor,
                                          public juce::Timer,
                                          public juce::Button::Listener,
                                          public juce::Slider::Listener,
                                          public juce::Label::Listener
{
public:
    static constexpr int width = EditorLayout::editorWidth;
    static constexpr int height = EditorLayout::editorHeight;
    static constexpr int timerIntervalMs = 50;

    explicit WendrelQT2090AudioProcessorEditor (WendrelQT2090AudioProcessor& owner);
    ~WendrelQT2090AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void labelTextChanged (juce::Label* label) override;

    // The FILE menu's items.
    enum MenuItem
    {
        savePresetItem = 1,
        savePresetAsItem = 2,
        userManualItem = 3,
        websiteItem = 4
    };

    // The FILE menu, as it pops up under the FILE button.
    juce::PopupMenu createFileMenu() const;
    // Carries out a FILE menu item; 0 (the menu dismissed) does nothing.
    void menuAction (int id);
    // The message after loading a preset written by a newer version; the loaded values stay.
    void showNewerVersionMessage (const juce::String& presetPath);

    // The user manual the FILE menu opens: "WendrelQT2090 Manual.pdf" in the user's documents
    // folder under "Sorvan\User Manuals".
    static juce::File userManual();
    static constexpr const char* downloadPage = "https://www.sorvan.com/downloads";

    WendrelQT2090AudioProcessor& getProcessor() noexcept { return flanger; }

    // The zoom in percent, one of EditorZoom::choices. Setting it scales every child about the
    // editor's origin (their bounds stay in 1x coordinates) and resizes the editor, which the
    // format wrappers pass on to the host's window.
    int getZoom() const noexcept { return zoomPercent; }
    void setZoom (int percent);

    // The zoom menu a right-click on the face pops up, and what a choice from it does: zoom
    // and remember it for the user (0, the menu dismissed, does nothing).
    juce::PopupMenu createZoomMenu() const;
    void zoomMenuAction (int id);

private:
    float zoomScale() const noexcept { return (float) zoomPercent / 100.0f; }

    // A control of the table as the editor placed it.
    struct PlacedControl
    {
        const EditorControls::Control* row;
        juce::Component* component;
        std::unique_ptr<juce::Component> owned; // empty for the preset selector, held apart
    };

    std::unique_ptr<juce::Component> createWidget (const EditorControls::Control& row);
    // The placed control of a component, the first control that does an action, the binding of
    // a control (nullptr when there is none).
    const PlacedControl* placedControlOf (const juce::Component* component) const noexcept;
    template <typename Widget>
    Widget& controlFor (EditorControls::Action action) const
    {
        for (const auto& control : controls)
            if (control.row->action == action)
                return dynamic_cast<Widget&> (*control.component);

        jassertfalse; // every action the editor asks for has its row
        return dynamic_cast<Widget&> (*controls.front().component);
    }
    ParameterAttachment* attachmentOf (const juce::Component* component) noexcept;

    // Mirrors every parameter into its control, without notification.
    void mirrorParameters();
    void showRateKnobForSync();
    void showCopyDirection (bool slotBIsActive);
    void showSlot();
    void doAction (EditorControls::Action action, juce::Button& button);
    // After the selector moved to another preset: load it and announce the change.
    void presetSelected();
    void abSwitched();
    // Creates the preset folder (and its parents) when it is not a folder yet.
    void ensurePresetFolder();

    WendrelQT2090AudioProcessor& flanger; // the base's processor, typed

    juce::LookAndFeel_V3 lookAndFeel;
    SharpPicture background;
    int zoomPercent = EditorZoom::standard;
    bool menuResyncPending = false;
    int menuResyncCount = 0;

    // The preset selector outlives every other child: the panels refer to it.
    std::unique_ptr<SorvanPresetMenu> presetMenu_;
    std::vector<PlacedControl> controls;          // the table's rows, in its order
    std::vector<ParameterAttachment> attachments; // the controls that set a parameter
    std::unique_ptr<SorvanSplashScreen> aboutContainer_;
    std::unique_ptr<SorvanPresetBrowser> savePresetBrowser_;
    std::unique_ptr<SorvanOverwriteComponent> overwritePresetComponent_;
    std::unique_ptr<SorvanAlertComponent> alert_;

    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    HostKeyboard hostKeyboard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendrelQT2090AudioProcessorEditor)
};
