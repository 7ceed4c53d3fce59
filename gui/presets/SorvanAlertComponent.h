#pragma once

#include "gui/SorvanButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The message panel: a dark box over the window with an icon, a message and one button (OK)
// or two (OK and CANCEL). Modal while shown; either button closes it.
class SorvanAlertComponent : public juce::Component, public juce::Button::Listener
{
public:
    // Icon kinds of showPanel.
    static constexpr int warningIcon = 1, successIcon = 3, errorIcon = 4;

    explicit SorvanAlertComponent (const juce::String& nameOfComponent);
    ~SorvanAlertComponent() override;

    virtual void setMessage (const juce::String& text);
    // buttonMode 1: OK alone, 2: OK and CANCEL; any other mode shows nothing.
    virtual void showPanel (int buttonMode, int iconKind);
    virtual void closePanel();
    virtual void firstButtonClicked();
    virtual void secondButtonClicked();
    virtual void setParentModal (bool isParentModal);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

    int getIconKind() const noexcept { return iconKind; }
    juce::Label& getMessageLabel() noexcept { return *titleText_; }

protected:
    SharpPicture panelPicture;
    SharpPicture iconPicture;
    bool parentModal = false;
    int iconKind = warningIcon;
    int firstButtonKind = 1;
    int secondButtonKind = 3;
    std::unique_ptr<juce::Label> titleText_;
    std::unique_ptr<Sorvan2StateKickButton> firstButton;
    std::unique_ptr<Sorvan2StateKickButton> secondButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvanAlertComponent)
};
