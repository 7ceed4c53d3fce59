/*
 * Builds the pedal's controls from the table in EditorControls and carries changes both ways
 * between them and the processor. A control with a parameter gets an attachment, which the
 * listener callbacks find by component; a button without one runs its row's action. Changes in the
 * processor come back through three flags that the timer polls: parametersChanged opens the gate,
 * and slotChanged and presetChanged are looked at only behind it. Bounds are kept in 1x pixels
 * throughout, and the zoom is laid over them as a transform.
 */
#include "gui/WendrelQT2090AudioProcessorEditor.h"

#include "gui/EditorLayout.h"
#include "gui/EditorMenu.h"
#include "gui/SystemLauncher.h"
#include "plugin/PluginIdentity.h"
#include "plugin/PresetLibrary.h"
#include "plugin/PresetPaths.h"
#include "plugin/SystemInstallation.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

namespace
{
    int framesOf (Picture picture) { return pictureInfo (picture).frames; }

    // What the host hears of a change the user made on the pedal beyond the values (a preset, a
    // slot, a copy): besides the display's, that the project changed, so that the host asks to
    // save it.
    juce::AudioProcessor::ChangeDetails changedByTheUser()
    {
        return juce::AudioProcessor::ChangeDetails::getDefaultFlags().withNonParameterStateChanged (true);
    }

    template <typename Knob>
    std::unique_ptr<juce::Component> makeKnob (const EditorControls::Control& row, float defaultValue,
                                               juce::Component* popupParent)
    {
        auto knob = std::make_unique<Knob> (row.name);
        knob->setFilmStrip (SharpPicture (row.picture), framesOf (row.picture));
        // Double-clicking returns a knob to the parameter's default.
        knob->setDoubleClickReturnValue (true, defaultValue);
        // The value bubble shows during a drag but not on hover, and it is a child of popupParent
        // instead of a desktop window of its own.
        knob->setPopupDisplayEnabled (row.valuePopup, false, popupParent);
        return knob;
    }

    template <typename Button>
    std::unique_ptr<juce::Component> makeButton (const EditorControls::Control& row)
    {
        auto button = std::make_unique<Button> (row.name);
        // A row without a picture leaves the strip empty, so the button is an unseen hot spot.
        if (row.picture != EditorControls::noPicture)
            button->setFilmStrip (SharpPicture (row.picture));
        return button;
    }
}

WendrelQT2090AudioProcessorEditor::WendrelQT2090AudioProcessorEditor (WendrelQT2090AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , flanger (owner)
{
    using namespace EditorControls;

    setLookAndFeel (&lookAndFeel);

    background = SharpPicture (Picture::background);

    // A system-wide installation's factory presets join the user's folder before the menu reads it.
    SystemInstallation::seedFactoryPresets (SystemInstallation::factoryPresetFolder(), PresetPaths::presetFolder(),
                                            SystemInstallation::seedMarker(), PluginIdentity::versionText);

    // Made before the loop, which places it as one of the table's rows, and before the panels,
    // which are given a pointer to it.
    presetMenu_ = std::make_unique<SorvanPresetMenu> ("presetMenu_");
    presetMenu_->setPresetFolder (PresetPaths::presetFolder());
    presetMenu_->setWildcard (juce::String ("*") + PresetPaths::extension);
    presetMenu_->setCurrentPreset (flanger.getCurrentPresetPath());
    presetMenu_->setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    presetMenu_->addListener (this);

    // Every control of the table, in its order (the z-order), bound to what it does.
    controls.reserve (EditorControls::controls.size());
    attachments.reserve (EditorControls::controls.size());

    for (const auto& row : EditorControls::controls)
    {
        // The preset selector already exists and belongs to presetMenu_, so its entry in controls
        // owns nothing; the other entries own their widgets.
        auto owned = row.widget == Widget::presetSelector ? nullptr : createWidget (row);
        auto* control = owned != nullptr ? owned.get() : static_cast<juce::Component*> (presetMenu_.get());
        control->setBounds (row.bounds.x, row.bounds.y, row.bounds.width, row.bounds.height);

        // Rows shown only with SYNC on or only with it off start hidden; mirrorParameters, called
        // after the loop, picks the ones to show.
        if (row.shown == Shown::always)
            addAndMakeVisible (control);
        else
            addChildComponent (control);

        auto* slider = dynamic_cast<juce::Slider*> (control);
        auto* button = dynamic_cast<juce::Button*> (control);

        // A row without a valid parameter index gets no attachment, and that is how buttonClicked
        // later tells an action button from a parameter button. A parameterBand button is given
        // one fixed value to send, so several buttons can serve one parameter; other buttons send
        // their toggle state.
        if (auto* parameter = isValidParameterIndex (row.parameter) ? flanger.getParameters()[row.parameter] : nullptr)
        {
            if (slider != nullptr)
                attachments.emplace_back (*parameter, *slider);
            else if (button != nullptr)
                attachments.emplace_back (
                    *parameter, *button,
                    row.action == Action::parameterBand ? std::optional (valueForBand (row.parameter, row.band)) : std::nullopt);
            else
                jassertfalse; // a parameter needs a control that can set it
        }

        // The editor is the listener for sliders and buttons alike, and passes each call on to the
        // attachment it finds for the component.
        if (slider != nullptr)
            slider->addListener (this);
        else if (button != nullptr)
            button->addListener (this);

        controls.push_back ({ &row, control, std::move (owned) });
    }

    mirrorParameters();

    // The about screen behind the name plate's hot spot.
    aboutContainer_ = std::make_unique<SorvanSplashScreen> ("aboutContainer_");
    aboutContainer_->setTopLeftPosition (0, 0);
    // Added after the controls, so it lies in front of them, and hidden until the about action
    // calls showPanel.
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
        // A child added later lies in front, so alert_, last in the list, comes up over the other
        // two. The bounds are in 1x pixels like those of the controls.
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

    // This has to come after the last child is added: setZoom puts its transform on the children
    // that exist when it runs, and one added later would stay at 1x until the next zoom change.
    setZoom (EditorZoom::load());
}

// The children go with the members that hold them: the panels first, the preset selector,
// which they refer to, last.
WendrelQT2090AudioProcessorEditor::~WendrelQT2090AudioProcessorEditor()
{
    stopTimer();
    presetMenu_->removeListener (this);
    // Detached before the members go, because a look-and-feel must not be destroyed while a
    // component still uses it.
    setLookAndFeel (nullptr);
}

// Makes the widget for a row but leaves bounds, visibility and listeners to the constructor. The
// result is null for the preset selector, which is not made here.
std::unique_ptr<juce::Component> WendrelQT2090AudioProcessorEditor::createWidget (const EditorControls::Control& row)
{
    using EditorControls::Widget;

    // Wrapped in a lambda so that the table is read only in the knob cases; a row without a
    // parameter may hold an index that is outside parameterTable.
    const auto defaultValue = [&row] { return parameterTable[(size_t) row.parameter].defaultValue; };

    switch (row.widget)
    {
        case Widget::kickButton: return makeButton<Sorvan2StateKickButton> (row);
        case Widget::toggleButton: return makeButton<Sorvan2StateButton> (row);
        case Widget::footSwitch: return makeButton<Sorvan4StateButton3PDT> (row);

        case Widget::typeLever:
        {
            auto lever = std::make_unique<SorvanVerticalSwitch2> (row.name);
            lever->setFilmStrip (SharpPicture (row.picture));
            lever->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            // The whole range takes 45 pixels of mouse travel, so neighbouring positions lie about
            // 22.5 pixels apart.
            lever->setDragRange (45.0);
            return lever;
        }

        case Widget::knob: return makeKnob<SorvanKnob> (row, defaultValue(), this);
        case Widget::rateKnob: return makeKnob<SorvanModDelayFreq20HzMaxLog10Knob> (row, defaultValue(), this);
        case Widget::syncKnob: return makeKnob<SorvanModDelaySyncKnob> (row, defaultValue(), this);
        case Widget::delayKnob: return makeKnob<SorvanDelay10MSKnob> (row, defaultValue(), this);
        case Widget::presetSelector: break;
    }

    return nullptr;
}

const WendrelQT2090AudioProcessorEditor::PlacedControl* WendrelQT2090AudioProcessorEditor::placedControlOf (
    const juce::Component* component) const noexcept
{
    for (const auto& control : controls)
        if (control.component == component)
            return &control;
    return nullptr;
}

// Null means that the component is bound to no parameter: the slider callbacks then do nothing,
// and buttonClicked goes on to the row's action.
ParameterAttachment* WendrelQT2090AudioProcessorEditor::attachmentOf (const juce::Component* component) noexcept
{
    for (auto& attachment : attachments)
        if (attachment.isFor (component))
            return &attachment;
    return nullptr;
}

void WendrelQT2090AudioProcessorEditor::paint (juce::Graphics& g)
{
    // The children carry the zoom as their own transforms, so only what is drawn here needs it
    // from the graphics context. The picture sees the resulting scale and picks its 2x version
    // above 1x.
    g.addTransform (juce::AffineTransform::scale (zoomScale()));
    background.drawAt (g, 0, 0);
}

void WendrelQT2090AudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // Only clicks on the bare face arrive here, as a click on a child goes to that child; of
    // these, just the pop-up click opens the zoom menu.
    if (! e.mods.isPopupMenu())
        return;

    // The callback can hold this because showEditorMenu drops it when the owner it was given, this
    // editor, no longer exists.
    showEditorMenu (createZoomMenu(), juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(), *this,
                    [this] (int id) { zoomMenuAction (id); });
}

//==============================================================================
void WendrelQT2090AudioProcessorEditor::setZoom (int percent)
{
    // A percentage that is not on offer becomes 100. The children keep their 1x bounds and are
    // only transformed, while the editor's own size is really scaled: 325 x 454 at 125 % is 406.25
    // x 567.5, rounded to 406 x 568.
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
    // This also catches a menu closed without a choice: its id is 0, validated (0) is 100, and the
    // two differ.
    if (EditorZoom::validated (id) != id)
        return;

    setZoom (id);
    // Stored after it is applied, so the pedal changes size even when the settings file cannot be
    // written.
    EditorZoom::save (id);
}

//==============================================================================
void WendrelQT2090AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (auto* attachment = attachmentOf (slider))
        attachment->sliderValueChanged();
}

// A drag (and a double-click or a wheel step, which the slider announces the same way) is
// one gesture for the host, so that touch automation and undo see it as one.
void WendrelQT2090AudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (auto* attachment = attachmentOf (slider))
        attachment->sliderDragStarted();
}

void WendrelQT2090AudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    if (auto* attachment = attachmentOf (slider))
        attachment->sliderDragEnded();
}

void WendrelQT2090AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (auto* attachment = attachmentOf (button))
    {
        // For a parameter button the attachment does the whole job, and the row's action is not
        // run.
        attachment->buttonClicked();
        showRateKnobForSync(); // SYNC turns the rate knobs over at once
    }
    else if (const auto* control = placedControlOf (button))
    {
        doAction (control->row->action, *button);
    }
}

void WendrelQT2090AudioProcessorEditor::doAction (EditorControls::Action action, juce::Button& button)
{
    using EditorControls::Action;

    switch (action)
    {
        case Action::previousPreset:
            // The step moves the selector, and presetSelected then reads the preset from it and
            // loads it; the order cannot be turned round.
            presetMenu_->selectPrevious();
            presetSelected();
            break;

        case Action::nextPreset:
            presetMenu_->selectNext();
            presetSelected();
            break;

        case Action::slotSwitch: abSwitched(); break;

        case Action::slotCopy:
        {
            // The active slot over the other: the sound stays, the slots' preset paths stay.
            const bool slotB = controlFor<juce::Button> (Action::slotSwitch).getToggleState();
            // The source comes first and the target second: with B active this is copySlot (1, 0),
            // with A active copySlot (0, 1).
            flanger.copySlot (slotB ? 1 : 0, slotB ? 0 : 1);
            flanger.updateHostDisplay (changedByTheUser());
            break;
        }

        case Action::fileMenu:
        {
            showEditorMenu (createFileMenu(), juce::PopupMenu::Options().withTargetComponent (&button), *this,
                            [this] (int id) { menuAction (id); });
            break;
        }

        case Action::about:
            aboutContainer_->versionLabel_->setText (juce::String (PluginIdentity::versionText) + " (64bit)",
                                                     juce::dontSendNotification);
            aboutContainer_->showPanel();
            break;

        // Nothing to do here: buttons bound to a parameter are served by their attachments, and
        // the preset selector is a label that reports through labelTextChanged.
        case Action::parameter:
        case Action::parameterBand:
        case Action::presetSelection: break;
    }
}

void WendrelQT2090AudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    if (label == presetMenu_.get())
        presetSelected();
}

void WendrelQT2090AudioProcessorEditor::presetSelected()
{
    // The path goes to the processor first, because the load below takes it back from there.
    flanger.setCurrentPresetPath (presetMenu_->getCurrentPreset());
    const int result = presetMenu_->loadPreset (flanger, flanger.getCurrentPresetPath());

    if (result == WendrelQT2090AudioProcessor::patchFromNewerVersion)
        showNewerVersionMessage (flanger.getCurrentPresetPath());

    // Both flags are needed. timerCallback looks at presetChanged only when parametersChanged is
    // set, and parametersChanged alone would mark the freshly chosen preset as modified. They are
    // raised whatever the load returned, so the controls are brought up to date after a failed
    // load too.
    flanger.presetChanged = true;
    flanger.parametersChanged = true;
    flanger.updateHostDisplay (changedByTheUser());
}

void WendrelQT2090AudioProcessorEditor::abSwitched()
{
    // The button's toggle state names the wanted slot: off is slot 0 (A), on is slot 1 (B).
    const int slot = controlFor<juce::Button> (EditorControls::Action::slotSwitch).getToggleState() ? 1 : 0;
    // This must precede the loop below, which reads the parameters' values to announce them;
    // before the switch they would still be the old slot's.
    flanger.setActiveSlot (slot);
    presetMenu_->setCurrentPreset (flanger.getSlotPresetPath (slot));
    showCopyDirection (slot == 1);

    // The newly active slot's values become live, and the host hears each of them.
    for (auto* parameter : flanger.getParameters())
    {
        parameter->beginChangeGesture();
        // The value written is the one just read: the call is made for its notification, and each
        // parameter gets a gesture of its own around it.
        parameter->setValueNotifyingHost (parameter->getValue());
        parameter->endChangeGesture();
    }

    // As in presetSelected, the pair makes the next tick refresh the preset display instead of
    // marking it modified.
    flanger.presetChanged = true;
    flanger.parametersChanged = true;
    flanger.updateHostDisplay (changedByTheUser());
}

//==============================================================================
juce::PopupMenu WendrelQT2090AudioProcessorEditor::createFileMenu() const
{
    // The chosen id comes back through menuAction, so a new item needs a case there. No id may be
    // 0, which a pop-up menu reports when it closes without a choice.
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

            // A path that resolves to nothing, to a file that is gone or to one outside the preset
            // folder fails this test and ends in the Save As branch. Overwriting is therefore
            // offered only for an existing file inside the folder, and goes through the
            // confirmation panel.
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
            // The folder is created before the browser opens, so that on a first save there is
            // somewhere to write.
            savePresetBrowser_->showPanel();
            break;

        case userManualItem:
        {
            const auto manual = userManual();
            // Both places are searched for the same file name, and the user's own copy wins when
            // both exist. If neither does, the message names the user's path.
            const auto systemManual = SystemInstallation::userManual (manual.getFileName());

            if (manual.existsAsFile())
            {
                SystemLauncher::get().openFile (manual);
            }
            else if (systemManual.existsAsFile()) // the copy a system-wide installation gives every user
            {
                SystemLauncher::get().openFile (systemManual);
            }
            else
            {
                alert_->setMessage ("User manual on: \"" + manual.getFullPathName() + "\" is not available.");
                alert_->showPanel (1, SorvanAlertComponent::errorIcon);
            }
            break;
        }

        case websiteItem: SystemLauncher::get().openUrl (juce::URL (PluginIdentity::website)); break;

        // A menu closed without a choice arrives here with id 0.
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
    using EditorControls::Shown;

    // The free and the synced rate knob have the same bounds in the layout, 19, 237, 55, 54, so
    // one must be hidden whenever the other shows. The state is read from the parameter and not
    // from the button, so a change made by the host counts as well. Any value above 0 is on: a
    // whenSyncOn row then compares true with true and is shown, and the other kind compares true
    // with false and is hidden.
    const bool synced = flanger.getParameters()[ParameterIndex::sync]->getValue() > 0.0f;

    for (const auto& control : controls)
        if (control.row->shown != Shown::always)
            control.component->setVisible (synced == (control.row->shown == Shown::whenSyncOn));
}

void WendrelQT2090AudioProcessorEditor::showCopyDirection (bool slotBIsActive)
{
    // The picture has to agree with the copy that doAction makes, from the active slot to the
    // other: B to A while B is active.
    controlFor<Sorvan2StateKickButton> (EditorControls::Action::slotCopy)
        .setFilmStrip (SharpPicture (slotBIsActive ? Picture::copyBToA : Picture::copyAToB));
}

void WendrelQT2090AudioProcessorEditor::showSlot()
{
    const bool slotB = flanger.getActiveSlot() != 0;
    // Set without notification, since a notified change would come back as a click and run
    // abSwitched, which would announce every parameter to the host again.
    controlFor<juce::Button> (EditorControls::Action::slotSwitch).setToggleState (slotB, juce::dontSendNotification);
    showCopyDirection (slotB);
}

void WendrelQT2090AudioProcessorEditor::mirrorParameters()
{
    for (auto& attachment : attachments)
        attachment.mirror();

    // SYNC itself may be among the changed parameters, so the visible rate knob is chosen anew
    // each time.
    showRateKnobForSync();
}

// Each flag is read and cleared in one step, before the work it asks for: a change that
// arrives meanwhile raises it again and shows at the next tick.
void WendrelQT2090AudioProcessorEditor::timerCallback()
{
    // This flag is the gate for the other two: code that raises slotChanged or presetChanged must
    // raise parametersChanged as well, or the change stays unseen until some parameter changes.
    if (flanger.parametersChanged.exchange (false))
    {
        mirrorParameters();

        if (flanger.slotChanged.exchange (false))
            showSlot();

        if (flanger.presetChanged.exchange (false))
        {
            menuResyncPending = true;
            // Starting again from 0 gives a preset change that arrives while the display is still
            // settling its full three ticks.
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
        // The path is read from the processor on each of the three ticks, so one that is set
        // slightly later is still picked up. When the count reaches 3 this rests until the next
        // preset change resets it.
        presetMenu_->setCurrentPreset (flanger.getCurrentPresetPath());
        presetMenu_->checkModified (flanger);
        ++menuResyncCount;
    }
}
