#include "gui/WendrelQT2090AudioProcessorEditor.h"

#include "plugin/PluginIdentity.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

WendrelQT2090AudioProcessorEditor::WendrelQT2090AudioProcessorEditor (WendrelQT2090AudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    setSize (width, height);
}

void WendrelQT2090AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff4a2a6e));
    g.setColour (juce::Colours::white);
    g.setFont (20.0f);
    g.drawText (PluginIdentity::name, getLocalBounds().removeFromTop (80), juce::Justification::centred);
}
