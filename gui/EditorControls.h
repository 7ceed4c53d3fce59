#pragma once

#include "gui/EditorLayout.h"
#include "plugin/ParameterTable.h"
#include "resources/PictureCatalog.h"

#include <array>
#include <string_view>

// Every control of the editor, one row each: what it is, where it sits, what it shows and
// what it does. The editor creates, binds and mirrors its controls from this table alone, in
// the table's order, which is also their z-order (later rows lie on top).
namespace EditorControls
{
    // The widget class a row creates.
    enum class Widget
    {
        kickButton,     // Sorvan2StateKickButton (without a picture: an invisible hot spot)
        toggleButton,   // Sorvan2StateButton
        footSwitch,     // Sorvan4StateButton3PDT
        typeLever,      // SorvanVerticalSwitch2
        knob,           // SorvanKnob
        rateKnob,       // SorvanModDelayFreq20HzMaxLog10Knob
        syncKnob,       // SorvanModDelaySyncKnob
        delayKnob,      // SorvanDelay10MSKnob
        presetSelector, // the editor's SorvanPresetMenu, which outlives the other controls
    };

    // What a control does.
    enum class Action
    {
        parameter,      // sets its parameter: a knob or lever by its value, a switch by its state
        parameterBand,  // sets its parameter to one band (the type words on the lever)
        fileMenu,       // pops up the FILE menu
        previousPreset, // steps the preset selector
        nextPreset,
        presetSelection, // the preset selector itself
        slotSwitch,      // the A/B lever
        slotCopy,        // copies the active slot over the other
        about,           // shows the about screen
    };

    // When a control is visible: the two rate knobs share one seat and take turns with SYNC.
    enum class Shown
    {
        always,
        whenSyncOff,
        whenSyncOn,
    };

    inline constexpr Picture noPicture = Picture::count;
    inline constexpr int noParameter = -1;

    struct Control
    {
        const char* name; // the component name
        Widget widget;
        EditorLayout::Bounds bounds;
        Picture picture; // its film strip, or noPicture
        Action action;
        int parameter = noParameter;
        int band = 0;            // the band an Action::parameterBand control sets
        bool valuePopup = false; // a knob shows its value while dragged
        Shown shown = Shown::always;
    };

    namespace P = ParameterIndex;
    using W = Widget;
    using A = Action;
    namespace L = EditorLayout;

    // clang-format off
    inline constexpr std::array controls {
        Control { "fileButton_",          W::kickButton,     L::fileButton,          Picture::fileButton,     A::fileMenu },
        Control { "presetDecButton_",     W::kickButton,     L::presetDecButton,     Picture::presetPrevious, A::previousPreset },
        Control { "presetIncButton_",     W::kickButton,     L::presetIncButton,     Picture::presetNext,     A::nextPreset },
        Control { "presetMenu_",          W::presetSelector, L::presetMenu,          noPicture,               A::presetSelection },
        Control { "abButton_",            W::toggleButton,   L::abButton,            Picture::abLever,        A::slotSwitch },
        Control { "abCopyButton_",        W::kickButton,     L::abCopyButton,        Picture::copyAToB,       A::slotCopy },
        Control { "bypassButton_",        W::footSwitch,     L::bypassButton,        Picture::footSwitch,     A::parameter,     P::onBypass },
        Control { "stereoSpreadButton_",  W::toggleButton,   L::stereoSpreadButton,  Picture::stereoButton,   A::parameter,     P::stereo },
        Control { "syncButton_",          W::toggleButton,   L::syncButton,          Picture::syncButton,     A::parameter,     P::sync },
        Control { "typeKnob_",            W::typeLever,      L::typeKnob,            Picture::typeLever,      A::parameter,     P::flangerType },
        Control { "type1ShortcutButton_", W::kickButton,     L::type1ShortcutButton, noPicture,               A::parameterBand, P::flangerType, 0 },
        Control { "type2ShortcutButton_", W::kickButton,     L::type2ShortcutButton, noPicture,               A::parameterBand, P::flangerType, 1 },
        Control { "type3ShortcutButton_", W::kickButton,     L::type3ShortcutButton, noPicture,               A::parameterBand, P::flangerType, 2 },
        Control { "rateKnob_",            W::rateKnob,       L::rateKnob,            Picture::smallKnob,      A::parameter,     P::rate,     0, true,  Shown::whenSyncOff },
        Control { "rateSyncKnob_",        W::syncKnob,       L::rateSyncKnob,        Picture::syncKnob,       A::parameter,     P::rateSync, 0, true,  Shown::whenSyncOn },
        Control { "depthKnob_",           W::knob,           L::depthKnob,           Picture::smallKnob,      A::parameter,     P::depth },
        Control { "delayKnob_",           W::delayKnob,      L::delayKnob,           Picture::smallKnob,      A::parameter,     P::delay,    0, true },
        Control { "feedbackKnob_",        W::knob,           L::feedbackKnob,        Picture::smallKnob,      A::parameter,     P::feedback },
        Control { "mixKnob_",             W::knob,           L::mixKnob,             Picture::largeKnob,      A::parameter,     P::mix },
        Control { "levelKnob_",           W::knob,           L::levelKnob,           Picture::largeKnob,      A::parameter,     P::level },
        Control { "aboutShowButton_",     W::kickButton,     L::aboutShowButton,     noPicture,               A::about },
    };
    // clang-format on

    // The row of a component name, or nullptr.
    constexpr const Control* find (std::string_view name) noexcept
    {
        for (const auto& control : controls)
            if (name == control.name)
                return &control;
        return nullptr;
    }
} // namespace EditorControls
