#pragma once

#include "plugin/clap/ClapAbi.h"
#include "plugin/clap/ClapEventLoop.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

// The plug-in's editor in a CLAP host's X11 window. It holds the editor at the host's scale,
// follows the editor's own size (the zoom menu changes it) and asks the host to resize for it.
// The host calls it on its main thread. With a host-driven loop that thread is JUCE's message
// thread; without one (a host that offers neither timers nor file descriptors) each call is
// carried out on JUCE's own message thread, the caller waiting for it.
class ClapEditor final : private juce::ComponentListener
{
public:
    // Sizes in the host's pixels. Called on JUCE's message thread.
    using ResizeRequest = std::function<void (std::uint32_t width, std::uint32_t height)>;

    // loop: null when the host cannot drive JUCE's loop.
    ClapEditor (juce::AudioProcessor& processor, std::unique_ptr<ClapHostDrivenLoop> loop, ResizeRequest requestResize);
    ~ClapEditor() override;

    bool setParent (unsigned long x11Window);
    void setScale (double scale);
    void size (std::uint32_t& width, std::uint32_t& height) const;
    void setVisible (bool shouldBeVisible);

    ClapHostDrivenLoop* eventLoop() { return loop.get(); }

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void fitToEditor();
    void open();

    juce::AudioProcessor& processor;
    std::unique_ptr<ClapHostDrivenLoop> loop; // before the components, which need the message thread
    std::unique_ptr<juce::Component> window;  // the host window's child
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    ResizeRequest requestResize;
};
