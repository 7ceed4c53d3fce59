/*
 * Maps a slider's value to a film-strip frame, and gives the specialised knobs their value text
 * through editorValueText, keyed by parameter index.
 */
#include "gui/SorvanKnob.h"

#include "plugin/ParameterTable.h"

SorvanKnob::SorvanKnob (const juce::String& name)
    : juce::Slider (name)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
}

void SorvanKnob::setFilmStrip (const SharpPicture& picture, int frames)
{
    filmStrip.set (picture, frames);
    repaint();
}

int SorvanKnob::getFrameIndex() const noexcept
{
    const auto range = getRange();
    // With 31 frames, 0.5 gives 0.5 * 30 = frame 15, while 0.51 gives 15.3 and so frame 16.
    return FilmStrip::frameAt ((getValue() - range.getStart()) / range.getLength(), filmStrip.getNumFrames());
}

void SorvanKnob::paint (juce::Graphics& g) { filmStrip.draw (g, getFrameIndex(), getLocalBounds()); }

SorvanModDelaySyncKnob::SorvanModDelaySyncKnob (const juce::String& name)
    : SorvanKnob (name)
{
    // The top position snaps to 18 / 18.1, about 0.994, not 1.0; on a 19-frame strip frameAt
    // rounds 17.9 up, so the last frame still shows.
    setRange (0.0, 1.0, interval);
}

juce::String SorvanModDelaySyncKnob::getTextFromValue (double value) { return editorValueText (ParameterIndex::rateSync, value); }

juce::String SorvanDelay10MSKnob::getTextFromValue (double value) { return editorValueText (ParameterIndex::delay, value); }

juce::String SorvanModDelayFreq20HzMaxLog10Knob::getTextFromValue (double value)
{
    return editorValueText (ParameterIndex::rate, value);
}
