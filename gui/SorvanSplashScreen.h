#pragma once

#include "gui/SharpPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The about screen: the about picture (drawn unscaled at its own size, 325 x 455) with one
// label for the version, which the editor fills in when it opens the screen. The screen is
// modal while it is shown, and the first click anywhere on it closes it.
class SorvanSplashScreen : public juce::Component
{
public:
    explicit SorvanSplashScreen (const juce::String& nameOfComponent);
    ~SorvanSplashScreen() override;

    // Enters the modal state (once, however often it is called) and shows the screen.
    virtual void showPanel();
    // Leaves the modal state and hides the screen.
    virtual void closePanel();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;

    SharpPicture picture;
    std::unique_ptr<juce::Label> versionLabel_;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvanSplashScreen)
};
