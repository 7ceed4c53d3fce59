#include "gui/WendrelQT2090AudioProcessorEditor.h"

#include "gui/EditorLayout.h"
#include "gui/SystemLauncher.h"
#include "plugin/PluginIdentity.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

namespace
{
    template <typename Widget>
    std::unique_ptr<Widget> makeChild (const char* name, const EditorLayout::Bounds& bounds)
    {
        auto child = std::make_unique<Widget> (name);
        child->setBounds (bounds.x, bounds.y, bounds.width, bounds.height);
        return child;
    }

    int framesOf (Picture picture) { return pictureInfo (picture).frames; }
}

WendrelQT2090AudioProcessorEditor::WendrelQT2090AudioProcessorEditor (WendrelQT2090AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , flanger (owner)
{
    using namespace EditorLayout;

    setLookAndFeel (&lookAndFeel);

    background = SharpPicture (Picture::background);

    fileButton_ = makeChild<Sorvan2StateKickButton> ("fileButton_", fileButton);
    presetDecButton_ = makeChild<Sorvan2StateKickButton> ("presetDecButton_", presetDecButton);
    presetIncButton_ = makeChild<Sorvan2StateKickButton> ("presetIncButton_", presetIncButton);
    presetMenu_ = makeChild<SorvanPresetMenu> ("presetMenu_", presetMenu);
    abButton_ = makeChild<Sorvan2StateButton> ("abButton_", abButton);
    abCopyButton_ = makeChild<Sorvan2StateKickButton> ("abCopyButton_", abCopyButton);
    bypassButton_ = makeChild<Sorvan4StateButton3PDT> ("bypassButton_", bypassButton);
    stereoSpreadButton_ = makeChild<Sorvan2StateButton> ("stereoSpreadButton_", stereoSpreadButton);
    syncButton_ = makeChild<Sorvan2StateButton> ("syncButton_", syncButton);
    typeKnob_ = makeChild<SorvanVerticalSwitch2> ("typeKnob_", typeKnob);
    type1ShortcutButton_ = makeChild<Sorvan2StateKickButton> ("type1ShortcutButton_", type1ShortcutButton);
    type2ShortcutButton_ = makeChild<Sorvan2StateKickButton> ("type2ShortcutButton_", type2ShortcutButton);
    type3ShortcutButton_ = makeChild<Sorvan2StateKickButton> ("type3ShortcutButton_", type3ShortcutButton);
    rateKnob_ = makeChild<SorvanModDelayFreq20HzMaxLog10Knob> ("rateKnob_", rateKnob);
    rateSyncKnob_ = makeChild<SorvanModDelaySyncKnob> ("rateSyncKnob_", rateSyncKnob);
    depthKnob_ = makeChild<SorvanKnob> ("depthKnob_", depthKnob);
    delayKnob_ = makeChild<SorvanDelay10MSKnob> ("delayKnob_", delayKnob);
    feedbackKnob_ = makeChild<SorvanKnob> ("feedbackKnob_", feedbackKnob);
    mixKnob_ = makeChild<SorvanKnob> ("mixKnob_", mixKnob);
    levelKnob_ = makeChild<SorvanKnob> ("levelKnob_", levelKnob);

    // Creation order is the z-order: later children lie on top.
    for (juce::Component* child : std::initializer_list<juce::Component*> {
             fileButton_.get(), presetDecButton_.get(), presetIncButton_.get(), presetMenu_.get(), abButton_.get(),
             abCopyButton_.get(), bypassButton_.get(), stereoSpreadButton_.get(), syncButton_.get(), typeKnob_.get(),
             type1ShortcutButton_.get(), type2ShortcutButton_.get(), type3ShortcutButton_.get() })
        addAndMakeVisible (child);

    for (juce::Component* child : std::initializer_list<juce::Component*> { rateKnob_.get(), rateSyncKnob_.get() })
        addChildComponent (child);

    for (juce::Component* child : std::initializer_list<juce::Component*> {
             depthKnob_.get(), delayKnob_.get(), feedbackKnob_.get(), mixKnob_.get(), levelKnob_.get() })
        addAndMakeVisible (child);

    fileButton_->setFilmStrip (SharpPicture (Picture::fileButton));
    presetDecButton_->setFilmStrip (SharpPicture (Picture::presetPrevious));
    presetIncButton_->setFilmStrip (SharpPicture (Picture::presetNext));
    abButton_->setFilmStrip (SharpPicture (Picture::abLever));
    abCopyButton_->setFilmStrip (SharpPicture (Picture::copyAToB));
    bypassButton_->setFilmStrip (SharpPicture (Picture::footSwitch));
    stereoSpreadButton_->setFilmStrip (SharpPicture (Picture::stereoButton));
    syncButton_->setFilmStrip (SharpPicture (Picture::syncButton));
    typeKnob_->setFilmStrip (SharpPicture (Picture::typeLever));

    for (juce::Button* button : std::initializer_list<juce::Button*> {
             fileButton_.get(), presetDecButton_.get(), presetIncButton_.get(), abButton_.get(), abCopyButton_.get(),
             bypassButton_.get(), stereoSpreadButton_.get(), syncButton_.get(), type1ShortcutButton_.get(),
             type2ShortcutButton_.get(), type3ShortcutButton_.get() })
        button->addListener (this);

    presetMenu_->setPresetFolder (PresetPaths::presetFolder());
    presetMenu_->setWildcard (juce::String ("*") + PresetPaths::extension);
    presetMenu_->setCurrentPreset (flanger.getCurrentPresetPath());
    presetMenu_->setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    presetMenu_->addListener (this);

    bypassButton_->setToggleState (flanger.getParameter (ParameterIndex::onBypass) > 0.0f, juce::dontSendNotification);
    stereoSpreadButton_->setToggleState (flanger.getParameter (ParameterIndex::stereo) > 0.0f, juce::dontSendNotification);
    syncButton_->setToggleState (flanger.getParameter (ParameterIndex::sync) > 0.0f, juce::dontSendNotification);

    typeKnob_->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    typeKnob_->setDragRange (45.0);
    typeKnob_->setValue (flanger.getParameter (ParameterIndex::flangerType), juce::dontSendNotification);
    typeKnob_->addListener (this);

    struct KnobSetup
    {
        SorvanKnob* knob;
        Picture picture;
        int parameter;
        bool popupDisplay;
    };

    const KnobSetup knobs[] = {
        { rateKnob_.get(), Picture::smallKnob, ParameterIndex::rate, true },
        { rateSyncKnob_.get(), Picture::syncKnob, ParameterIndex::rateSync, true },
        { depthKnob_.get(), Picture::smallKnob, ParameterIndex::depth, false },
        { delayKnob_.get(), Picture::smallKnob, ParameterIndex::delay, true },
        { feedbackKnob_.get(), Picture::smallKnob, ParameterIndex::feedback, false },
        { mixKnob_.get(), Picture::largeKnob, ParameterIndex::mix, false },
        { levelKnob_.get(), Picture::largeKnob, ParameterIndex::level, false },
    };

    for (const auto& k : knobs)
    {
        k.knob->setFilmStrip (SharpPicture (k.picture), framesOf (k.picture));
        k.knob->setValue (flanger.getParameter (k.parameter), juce::dontSendNotification);
        // Double-clicking returns a knob to the parameter's default.
        k.knob->setDoubleClickReturnValue (true, flanger.getParameterDefaultValue (k.parameter));
        k.knob->setPopupDisplayEnabled (k.popupDisplay, false, this);
        k.knob->addListener (this);
    }

    showRateKnobForSync();

    // The name plate's hot spot and the about screen behind it.
    aboutShowButton_ = makeChild<Sorvan2StateKickButton> ("aboutShowButton_", aboutShowButton);
    addAndMakeVisible (*aboutShowButton_);
    aboutShowButton_->addListener (this);
    aboutContainer_ = std::make_unique<SorvanSplashScreen> ("aboutContainer_");
    aboutContainer_->setTopLeftPosition (0, 0);
    addChildComponent (*aboutContainer_);

    // The panels of the FILE menu, over everything else.
    savePresetBrowser_ =
        std::make_unique<SorvanPresetBrowser> ("savePresetBrowser_", PresetPaths::presetFolder(),
                                               juce::String ("*") + PresetPaths::extension, &flanger, presetMenu_.get());
    overwritePresetComponent_ =
        std::make_unique<SorvanOverwriteComponent> ("overwritePresetComponent_", &flanger, presetMenu_.get());
    alert_ = std::make_unique<SorvanAlertComponent> ("alert_");

    for (juce::Component* panel :
         std::initializer_list<juce::Component*> { savePresetBrowser_.get(), overwritePresetComponent_.get(), alert_.get() })
    {
        addChildComponent (panel);
        panel->setBounds (0, 0, width, height);
    }

    savePresetBrowser_->setParentModal (false);
    overwritePresetComponent_->setParentModal (false);
    alert_->setParentModal (false);

    // The first tick brings every control, the A/B controls and the preset display up to date.
    flanger.presetChanged = true;
    flanger.parametersChanged = true;
    flanger.slotChanged = true;
    menuResyncPending = true;
    menuResyncCount = 0;
    startTimer (timerIntervalMs);

    setZoom (EditorZoom::load());
}

WendrelQT2090AudioProcessorEditor::~WendrelQT2090AudioProcessorEditor()
{
    stopTimer();
    presetMenu_->removeListener (this);

    // Every child goes before the preset selector, which goes last.
    alert_.reset();
    overwritePresetComponent_.reset();
    savePresetBrowser_.reset();
    aboutContainer_.reset();
    aboutShowButton_.reset();
    type3ShortcutButton_.reset();
    type2ShortcutButton_.reset();
    type1ShortcutButton_.reset();
    syncButton_.reset();
    stereoSpreadButton_.reset();
    levelKnob_.reset();
    mixKnob_.reset();
    feedbackKnob_.reset();
    delayKnob_.reset();
    depthKnob_.reset();
    rateSyncKnob_.reset();
    rateKnob_.reset();
    typeKnob_.reset();
    bypassButton_.reset();
    abCopyButton_.reset();
    abButton_.reset();
    presetIncButton_.reset();
    presetDecButton_.reset();
    fileButton_.reset();
    presetMenu_.reset();

    setLookAndFeel (nullptr);
}

void WendrelQT2090AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.addTransform (juce::AffineTransform::scale (zoomScale()));
    background.drawAt (g, 0, 0);
}

void WendrelQT2090AudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;

    createZoomMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                                    [editor = SafePointer (this)] (int id) {
                                        if (editor != nullptr)
                                            editor->zoomMenuAction (id);
                                    });
}

//==============================================================================
void WendrelQT2090AudioProcessorEditor::setZoom (int percent)
{
    zoomPercent = EditorZoom::validated (percent);
    const auto scale = zoomScale();

    // At 100 % the scale is exactly 1, which JUCE takes as no transform at all.
    for (auto* child : getChildren())
        child->setTransform (juce::AffineTransform::scale (scale));

    setSize (juce::roundToInt ((float) width * scale), juce::roundToInt ((float) height * scale));
    repaint();
}

juce::PopupMenu WendrelQT2090AudioProcessorEditor::createZoomMenu() const { return EditorZoom::menu (zoomPercent); }

void WendrelQT2090AudioProcessorEditor::zoomMenuAction (int id)
{
    if (EditorZoom::validated (id) != id)
        return;

    setZoom (id);
    EditorZoom::save (id);
}

//==============================================================================
int WendrelQT2090AudioProcessorEditor::parameterOf (const juce::Slider* slider) const noexcept
{
    if (slider == typeKnob_.get())
        return ParameterIndex::flangerType;
    if (slider == rateKnob_.get())
        return ParameterIndex::rate;
    if (slider == rateSyncKnob_.get())
        return ParameterIndex::rateSync;
    if (slider == depthKnob_.get())
        return ParameterIndex::depth;
    if (slider == delayKnob_.get())
        return ParameterIndex::delay;
    if (slider == feedbackKnob_.get())
        return ParameterIndex::feedback;
    if (slider == mixKnob_.get())
        return ParameterIndex::mix;
    if (slider == levelKnob_.get())
        return ParameterIndex::level;
    return -1;
}

void WendrelQT2090AudioProcessorEditor::changeFromUser (int index, float value)
{
    auto* parameter = flanger.getParameters()[index];
    parameter->beginChangeGesture();
    flanger.setParameterNotifyingHost (index, value);
    parameter->endChangeGesture();
}

void WendrelQT2090AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (const int index = parameterOf (slider); index >= 0)
        flanger.setParameterNotifyingHost (index, (float) slider->getValue());
}

// A drag (and a double-click or a wheel step, which the slider announces the same way) is
// one gesture for the host, so that touch automation and undo see it as one.
void WendrelQT2090AudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (const int index = parameterOf (slider); index >= 0)
        flanger.getParameters()[index]->beginChangeGesture();
}

void WendrelQT2090AudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    if (const int index = parameterOf (slider); index >= 0)
        flanger.getParameters()[index]->endChangeGesture();
}

void WendrelQT2090AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    const auto toggle = [button] { return button->getToggleState() ? 1.0f : 0.0f; };

    if (button == bypassButton_.get())
    {
        changeFromUser (ParameterIndex::onBypass, toggle());
    }
    else if (button == stereoSpreadButton_.get())
    {
        changeFromUser (ParameterIndex::stereo, toggle());
    }
    else if (button == syncButton_.get())
    {
        changeFromUser (ParameterIndex::sync, toggle());
        showRateKnobForSync();
    }
    else if (button == type1ShortcutButton_.get())
    {
        changeFromUser (ParameterIndex::flangerType, 0.0f);
    }
    else if (button == type2ShortcutButton_.get())
    {
        changeFromUser (ParameterIndex::flangerType, 0.5f);
    }
    else if (button == type3ShortcutButton_.get())
    {
        changeFromUser (ParameterIndex::flangerType, 1.0f);
    }
    else if (button == presetDecButton_.get())
    {
        presetMenu_->selectPrevious();
        presetSelected();
    }
    else if (button == presetIncButton_.get())
    {
        presetMenu_->selectNext();
        presetSelected();
    }
    else if (button == abButton_.get())
    {
        abSwitched();
    }
    else if (button == abCopyButton_.get())
    {
        // The active slot over the other: the sound stays, the slots' preset paths stay.
        const bool slotB = abButton_->getToggleState();
        flanger.copySlot (slotB ? 1 : 0, slotB ? 0 : 1);
    }
    else if (button == fileButton_.get())
    {
        juce::Component::SafePointer<WendrelQT2090AudioProcessorEditor> self (this);
        createFileMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (fileButton_.get()), [self] (int id) {
            if (self != nullptr)
                self->menuAction (id);
        });
    }
    else if (button == aboutShowButton_.get())
    {
        aboutContainer_->versionLabel_->setText (juce::String (PluginIdentity::versionText) + " (64bit)",
                                                 juce::dontSendNotification);
        aboutContainer_->showPanel();
    }
}

void WendrelQT2090AudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    if (label == presetMenu_.get())
        presetSelected();
}

void WendrelQT2090AudioProcessorEditor::presetSelected()
{
    flanger.setCurrentPresetPath (presetMenu_->getCurrentPreset());
    const int result = presetMenu_->loadPreset (flanger, flanger.getCurrentPresetPath());

    if (result == WendrelQT2090AudioProcessor::patchFromNewerVersion)
        showNewerVersionMessage (flanger.getCurrentPresetPath());

    flanger.presetChanged = true;
    flanger.parametersChanged = true;
    flanger.updateHostDisplay();
}

void WendrelQT2090AudioProcessorEditor::abSwitched()
{
    const int slot = abButton_->getToggleState() ? 1 : 0;
    flanger.setActiveSlot (slot);
    presetMenu_->setCurrentPreset (flanger.getSlotPresetPath (slot));
    showCopyDirection (slot == 1);

    // The newly active slot's values become live, and the host hears each of them.
    for (int i = 0; i < numHostParameters; ++i)
        changeFromUser (i, flanger.getParameter (i));

    flanger.presetChanged = true;
    flanger.parametersChanged = true;
    flanger.updateHostDisplay();
}

//==============================================================================
juce::PopupMenu WendrelQT2090AudioProcessorEditor::createFileMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (savePresetItem, "Save Preset");
    menu.addItem (savePresetAsItem, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (userManualItem, "User Manual");
    menu.addSeparator();
    menu.addItem (websiteItem, "Sorvan Website");
    return menu;
}

juce::File WendrelQT2090AudioProcessorEditor::userManual()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Sorvan")
        .getChildFile ("User Manuals")
        .getChildFile ("WendrelQT2090 Manual.pdf");
}

void WendrelQT2090AudioProcessorEditor::ensurePresetFolder()
{
    const auto folder = PresetPaths::presetFolder();

    if (! folder.isDirectory())
        folder.createDirectory(); // if that fails, the browser opens all the same with SAVE disabled
}

void WendrelQT2090AudioProcessorEditor::menuAction (int id)
{
    switch (id)
    {
        case savePresetItem:
        {
            const auto folder = PresetPaths::presetFolder();
            const auto file = PresetLibrary::resolve (folder, flanger.getCurrentPresetPath());

            if (file != juce::File() && file.existsAsFile() && PresetLibrary::isInsideFolder (folder, file))
            {
                overwritePresetComponent_->confirmOverwrite (file);
                break;
            }

            menuAction (savePresetAsItem); // no current preset file: save it as a new one
            break;
        }

        case savePresetAsItem:
            ensurePresetFolder();
            savePresetBrowser_->showPanel();
            break;

        case userManualItem:
        {
            const auto manual = userManual();

            if (manual.existsAsFile())
            {
                SystemLauncher::get().openFile (manual);
            }
            else
            {
                alert_->setMessage ("User manual on: \"" + manual.getFullPathName() + "\" is not available.");
                alert_->showPanel (1, SorvanAlertComponent::errorIcon);
            }
            break;
        }

        case websiteItem: SystemLauncher::get().openUrl (juce::URL (PluginIdentity::website)); break;

        default: break;
    }
}

void WendrelQT2090AudioProcessorEditor::showNewerVersionMessage (const juce::String& presetPath)
{
    alert_->setMessage ("\"" + presetPath + "\"\nwas made using a newer version of " + juce::String (PluginIdentity::name)
                        + ".\nTo use this preset correctly, please install the newest version from: " + downloadPage);
    alert_->showPanel (1, SorvanAlertComponent::warningIcon);
}

//==============================================================================
void WendrelQT2090AudioProcessorEditor::showRateKnobForSync()
{
    const bool synced = flanger.getParameter (ParameterIndex::sync) > 0.0f;
    rateKnob_->setVisible (! synced);
    rateSyncKnob_->setVisible (synced);
}

void WendrelQT2090AudioProcessorEditor::showCopyDirection (bool slotBIsActive)
{
    abCopyButton_->setFilmStrip (SharpPicture (slotBIsActive ? Picture::copyBToA : Picture::copyAToB));
}

void WendrelQT2090AudioProcessorEditor::mirrorParameters()
{
    const auto value = [this] (int index) { return (double) flanger.getParameter (index); };
    const auto on = [this] (int index) { return flanger.getParameter (index) > 0.0f; };

    bypassButton_->setToggleState (on (ParameterIndex::onBypass), juce::dontSendNotification);
    typeKnob_->setValue (value (ParameterIndex::flangerType), juce::dontSendNotification);
    rateKnob_->setValue (value (ParameterIndex::rate), juce::dontSendNotification);
    rateSyncKnob_->setValue (value (ParameterIndex::rateSync), juce::dontSendNotification);
    showRateKnobForSync();
    depthKnob_->setValue (value (ParameterIndex::depth), juce::dontSendNotification);
    delayKnob_->setValue (value (ParameterIndex::delay), juce::dontSendNotification);
    feedbackKnob_->setValue (value (ParameterIndex::feedback), juce::dontSendNotification);
    mixKnob_->setValue (value (ParameterIndex::mix), juce::dontSendNotification);
    levelKnob_->setValue (value (ParameterIndex::level), juce::dontSendNotification);
    stereoSpreadButton_->setToggleState (on (ParameterIndex::stereo), juce::dontSendNotification);
    syncButton_->setToggleState (on (ParameterIndex::sync), juce::dontSendNotification);
}

// Each flag is read and cleared in one step, before the work it asks for: a change that
// arrives meanwhile raises it again and shows at the next tick.
void WendrelQT2090AudioProcessorEditor::timerCallback()
{
    if (flanger.parametersChanged.exchange (false))
    {
        mirrorParameters();

        if (flanger.slotChanged.exchange (false))
        {
            const bool slotB = flanger.getActiveSlot() != 0;
            abButton_->setToggleState (slotB, juce::dontSendNotification);
            showCopyDirection (slotB);
        }

        if (flanger.presetChanged.exchange (false))
        {
            menuResyncPending = true;
            menuResyncCount = 0;
        }
        else
        {
            // Any change that is not part of a preset change leaves the shown preset behind.
            presetMenu_->markModified();
        }
    }

    // After a preset change the display settles over three ticks.
    if (menuResyncPending && menuResyncCount < 3)
    {
        presetMenu_->setCurrentPreset (flanger.getCurrentPresetPath());
        presetMenu_->checkModified (flanger);
        ++menuResyncCount;
    }
}
