/*
 * Plays the user and the host for editor tests: it sends made-up mouse events to components and
 * records what a processor reports to its listener. click and drag call the component's own mouse
 * handlers directly, so no window or hit test takes part. A HostRecorder hears a processor only
 * while registered as its listener, and its records add up until the test clears them.
 */
#pragma once

#include "gui/WendrelQT2090AudioProcessorEditor.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Mouse events as a window would deliver them, at a position in the component's own pixels.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition,
                                      int clicks = 1)
{
    // One time serves as both event time and press time, so no event shows any time passing since
    // its press.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now, clicks, false);
}

inline void click (juce::Component& component)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    component.mouseDown (mouseEventAt (component, centre, centre));
    component.mouseUp (mouseEventAt (component, centre, centre));
}

// A vertical drag by dy pixels (upwards for negative dy), in a few steps.
inline void drag (juce::Component& component, float dy)
{
    const auto start = component.getLocalBounds().getCentre().toFloat();
    component.mouseDown (mouseEventAt (component, start, start));

    // Each position is measured from start, not from the last step: dy = -40 gives offsets -10,
    // -20, -30, -40. The release repeats the last one, so it adds no movement.
    for (int step = 1; step <= 4; ++step)
        component.mouseDrag (mouseEventAt (component, start.translated (0.0f, dy * (float) step / 4.0f), start));

    component.mouseUp (mouseEventAt (component, start.translated (0.0f, dy), start));
}

// What the host hears: each parameter change and each gesture, in order.
struct HostRecorder final : juce::AudioProcessorListener
{
    struct Event
    {
        enum Kind
        {
            change,
            begin,
            end
        } kind;
        int index;
        // Meaningful for change only; begin and end store 0.
        float value;
    };

    std::vector<Event> events;
    int stateChanges = 0; // what the host hears as its project changed besides the values

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ({ Event::change, index, value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Notifications without this flag are not counted.
        stateChanges += details.nonParameterStateChanged ? 1 : 0;
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ Event::begin, index, 0.0f });
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ Event::end, index, 0.0f });
    }

    // Whether every change of index lies inside one begin/end pair, and there was at least one.
    bool changesOfIndexAreOneGesture (int index) const
    {
        // Events of other parameters may be interleaved without effect. For index, begin, change,
        // change, end passes; a second begin/end pair fails the final count, as does a gesture
        // still open at the end (ends is 0).
        int begins = 0, ends = 0, changes = 0;
        bool open = false;

        for (const auto& e : events)
        {
            if (e.index != index)
                continue;
            if (e.kind == Event::begin)
            {
                if (open)
                    return false;
                open = true;
                ++begins;
            }
            else if (e.kind == Event::end)
            {
                if (! open)
                    return false;
                open = false;
                ++ends;
            }
            else
            {
                if (! open)
                    return false;
                ++changes;
            }
        }

        return begins == 1 && ends == 1 && changes > 0;
    }

    // Keeps order and repeats, so comparing with a full list also shows that no index was sent
    // twice.
    std::vector<int> changedIndices() const
    {
        std::vector<int> indices;
        for (const auto& e : events)
            if (e.kind == Event::change)
                indices.push_back (e.index);
        return indices;
    }
};

template <typename Widget = juce::Component>
Widget& child (juce::Component& parent, const juce::String& name)
{
    // Searches direct children only. A child with the right name but another type is passed over.
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            if (auto* widget = dynamic_cast<Widget*> (c))
                return *widget;

    // A reference cannot be null, so a failed search has to throw.
    throw std::runtime_error (("no child " + name).toStdString());
}
