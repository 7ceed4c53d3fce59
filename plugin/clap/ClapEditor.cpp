/*
 * Shows a JUCE editor inside a window owned by the host: a plain opaque component becomes the
 * child of the host's X11 window and carries the processor's editor. The public calls do their
 * component work inside onMessageThread, so a caller on another thread waits until it is done.
 * Sizes travel both ways: setScale refits the window around the editor, while a resize that starts
 * in the editor arrives in componentMovedOrResized, refits the window and then asks the host to
 * follow.
 */
#include "plugin/clap/ClapEditor.h"

#include <cmath>
#include <type_traits>

namespace
{
    // Runs fn where JUCE's components may be touched: at once on JUCE's message thread, else on
    // that thread, the caller waiting.
    template <typename Fn>
    void onMessageThread (Fn&& fn)
    {
        auto* messages = juce::MessageManager::getInstance();

        if (messages->isThisTheMessageThread())
        {
            fn();
            return;
        }

        using Function = std::remove_reference_t<Fn>;
        // The call returns only once the function has run, so fn outlives its use although just
        // its address is passed.
        messages->callFunctionOnMessageThread (
            [] (void* f) -> void* {
                (*static_cast<Function*> (f))();
                return nullptr;
            },
            &fn);
    }
} // namespace

ClapEditor::ClapEditor (juce::AudioProcessor& p, std::unique_ptr<ClapHostDrivenLoop> l, ResizeRequest request)
    : processor (p)
    , loop (std::move (l))
    , requestResize (std::move (request))
{
    onMessageThread ([this] { open(); });
}

void ClapEditor::open()
{
    window = std::make_unique<juce::Component>();
    editor.reset (processor.createEditorIfNeeded());

    if (editor == nullptr)
        return;

    window->setOpaque (true);
    window->addAndMakeVisible (*editor);
    editor->addComponentListener (this);
    fitToEditor();
}

ClapEditor::~ClapEditor()
{
    onMessageThread ([this] {
        if (editor != nullptr)
        {
            // The processor has to forget the editor before it is deleted. The window goes last,
            // because the editor is its child.
            editor->removeComponentListener (this);
            processor.editorBeingDeleted (editor.get());
            editor.reset();
        }

        window.reset();
    });
}

bool ClapEditor::setParent (unsigned long x11Window)
{
    if (editor == nullptr || x11Window == 0)
        return false;

    bool attached = false;
    onMessageThread ([&] {
        window->setVisible (false);
        // Leaving the desktop first lets a later call move the window to another parent.
        window->removeFromDesktop();
        window->addToDesktop (0, reinterpret_cast<void*> (x11Window));
        window->setVisible (true);
        attached = window->isOnDesktop();
    });
    return attached;
}

void ClapEditor::setScale (double scale)
{
    if (editor != nullptr && std::isfinite (scale) && scale > 0.0)
        onMessageThread ([&] {
            editor->setScaleFactor ((float) scale);
            fitToEditor();
        });
}

void ClapEditor::size (std::uint32_t& width, std::uint32_t& height) const
{
    onMessageThread ([&] {
        width = (std::uint32_t) std::max (0, window->getWidth());
        height = (std::uint32_t) std::max (0, window->getHeight());
    });
}

void ClapEditor::setVisible (bool shouldBeVisible)
{
    onMessageThread ([&] { window->setVisible (shouldBeVisible); });
}

void ClapEditor::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // fitToEditor moves the editor itself; returning on a pure move keeps that from leading back
    // into it.
    if (! wasResized)
        return;

    const auto before = window->getBounds();
    fitToEditor();

    if (window->getBounds() != before && requestResize)
        requestResize ((std::uint32_t) window->getWidth(), (std::uint32_t) window->getHeight());
}

// The editor's area in the window (its scale is a transform), rounded up to whole pixels.
void ClapEditor::fitToEditor()
{
    const auto area = window->getLocalArea (editor.get(), editor->getLocalBounds()).getSmallestIntegerContainer();
    // Compared before setSize below overwrites the old size.
    const bool grows = area.getWidth() > window->getWidth() || area.getHeight() > window->getHeight();
    editor->setTopLeftPosition (0, 0);
    window->setSize (area.getWidth(), area.getHeight());

    // Grown while shown, the X window keeps only what was painted into its old area unless
    // painted again once the X server has resized it.
    if (grows && window->isOnDesktop())
        juce::Timer::callAfterDelay (100, [shown = juce::Component::SafePointer<juce::Component> (window.get())] {
            // Null when the window was deleted within those 100 milliseconds.
            if (shown != nullptr)
                shown->repaint();
        });
}
