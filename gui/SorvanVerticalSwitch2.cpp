/*
 * Turns a slider's value into one of three stacked frames, and shortens the mouse travel that
 * covers its range. The two conversion overrides undo each other and must change together.
 */
#include "gui/SorvanVerticalSwitch2.h"

#include <cmath>

SorvanVerticalSwitch2::SorvanVerticalSwitch2 (const juce::String& name)
    : juce::Slider (name)
{
    setSliderStyle (juce::Slider::LinearVertical);
    setRange (0.0, 1.0, 0.0);
}

void SorvanVerticalSwitch2::setFilmStrip (const SharpPicture& picture)
{
    filmStrip.set (picture, positions);

    // Only a valid picture brings the steps of 0.5; without one the range stays continuous.
    if (! filmStrip.isEmpty())
        setRange (0.0, 1.0, 1.0 / (positions - 1));

    repaint();
}

int SorvanVerticalSwitch2::getFrameIndex() const noexcept
{
    const auto range = getRange();
    const auto proportion = (getValue() - range.getStart()) / range.getLength();
    return FilmStrip::frameAt (frameFollowsValue ? proportion : 1.0 - proportion, filmStrip.getNumFrames());
}

void SorvanVerticalSwitch2::paint (juce::Graphics& g)
{
    // Drawn at its own size from the top-left corner, not scaled.
    filmStrip.draw (g, getFrameIndex(), { 0, 0, filmStrip.getFrameWidth(), filmStrip.getFrameHeight() });
}

double SorvanVerticalSwitch2::valueToProportionOfLength (double value)
{
    const auto range = getRange();
    auto proportion = (value - range.getStart()) / range.getLength();
    if (getSkewFactor() != 1.0)
        proportion = std::pow (proportion, getSkewFactor());

    // The slider's track is the component's height; the switch travels dragRangePixels of it.
    proportion /= getHeight() / dragRangePixels;
    return invertDrag ? 1.0 - proportion : proportion;
}

double SorvanVerticalSwitch2::proportionOfLengthToValue (double proportion)
{
    // For a lever 80 pixels high with a 45 pixel range the scale is 80 / 45, about 1.78:
    // proportion 0.4375 inverts to 0.5625 and gives 1, and valueToProportionOfLength (1) gives
    // 0.4375 again.
    const auto scale = getHeight() / dragRangePixels;
    return juce::Slider::proportionOfLengthToValue (invertDrag ? scale * (1.0 - proportion) : scale * proportion);
}
