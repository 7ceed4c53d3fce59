#include "SorvanKnob.h"

#include "FilmStrip.h"
#include "plugin/ParameterTable.h"

SorvanKnob::SorvanKnob (const juce::String& name)
    : juce::Slider (name)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
}

void SorvanKnob::setFilmStrip (const juce::Image& image, int frames)
{
    filmStrip = image;
    if (filmStrip.isValid() && frames > 0)
    {
        numFrames = frames;
        frameHeight = filmStrip.getHeight() / frames;
        frameWidth = filmStrip.getWidth();
    }
    else
    {
        numFrames = 0;
    }
    repaint();
}

int SorvanKnob::getFrameIndex() const noexcept
{
    const auto range = getRange();
    return FilmStrip::frameAt ((getValue() - range.getStart()) / range.getLength(), numFrames);
}

void SorvanKnob::paint (juce::Graphics& g)
{
    if (! filmStrip.isValid() || numFrames == 0)
        return;

    FilmStrip::drawFrame (g, filmStrip, getFrameIndex(), frameWidth, frameHeight, getLocalBounds());
}

SorvanModDelaySyncKnob::SorvanModDelaySyncKnob (const juce::String& name)
    : SorvanKnob (name)
{
    setRange (0.0, 1.0, interval);
}

juce::String SorvanModDelaySyncKnob::getTextFromValue (double value)
{
    return editorValueText (ParameterIndex::rateSync, value);
}

juce::String SorvanDelay10MSKnob::getTextFromValue (double value)
{
    return editorValueText (ParameterIndex::delay, value);
}

juce::String SorvanModDelayFreq20HzMaxLog10Knob::getTextFromValue (double value)
{
    return editorValueText (ParameterIndex::rate, value);
}
