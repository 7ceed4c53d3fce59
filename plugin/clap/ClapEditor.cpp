#include "plugin/clap/ClapEditor.h"

#include <cmath>

ClapEditor::ClapEditor (juce::AudioProcessor& p, std::unique_ptr<ClapHostDrivenLoop> l, ResizeRequest request)
    : processor (p)
    , loop (std::move (l))
    , window (std::make_unique<juce::Component>())
    , requestResize (std::move (request))
{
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
    if (editor != nullptr)
    {
        editor->removeComponentListener (this);
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    window.reset();
}

bool ClapEditor::setParent (unsigned long x11Window)
{
    if (editor == nullptr || x11Window == 0)
        return false;

    window->setVisible (false);
    window->removeFromDesktop();
    window->addToDesktop (0, reinterpret_cast<void*> (x11Window));
    window->setVisible (true);
    return window->isOnDesktop();
}

void ClapEditor::setScale (double scale)
{
    if (editor != nullptr && std::isfinite (scale) && scale > 0.0)
    {
        editor->setScaleFactor ((float) scale);
        fitToEditor();
    }
}

void ClapEditor::size (std::uint32_t& width, std::uint32_t& height) const
{
    width = (std::uint32_t) std::max (0, window->getWidth());
    height = (std::uint32_t) std::max (0, window->getHeight());
}

void ClapEditor::setVisible (bool shouldBeVisible) { window->setVisible (shouldBeVisible); }

void ClapEditor::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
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
    editor->setTopLeftPosition (0, 0);
    window->setSize (area.getWidth(), area.getHeight());
}
