#pragma once

#include "gui/FilmStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A three-position lever drawn from a three-frame strip (up, centre, down for 0, 0.5, 1).
// Dragging it covers the whole range over `dragRangePixels` of mouse travel; with the drag
// inverted the value grows as the mouse moves down.
class SorvanVerticalSwitch2 : public juce::Slider
{
public:
    static constexpr int positions = 3;

    explicit SorvanVerticalSwitch2 (const juce::String& name);

    // A valid image gives the switch its three positions 0, 0.5 and 1.
    void setFilmStrip (const SharpPicture& picture);
    void setDragRange (double pixels) noexcept { dragRangePixels = pixels; }

    void paint (juce::Graphics& g) override;
    double valueToProportionOfLength (double value) override;
    double proportionOfLengthToValue (double proportion) override;

    // The frame that the current value shows.
    int getFrameIndex() const noexcept;

private:
    FilmStrip::Strip filmStrip;
    double dragRangePixels = 1.0;
    bool frameFollowsValue = true;
    bool invertDrag = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvanVerticalSwitch2)
};
