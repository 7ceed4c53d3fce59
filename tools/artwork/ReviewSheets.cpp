#include "tools/artwork/ReviewSheets.h"

#include "gui/EditorLayout.h"

#include <vector>

namespace ReviewSheets
{
    namespace
    {
        constexpr int sheetWidth = 1400;
        constexpr int margin = 16;
        constexpr int gap = 6;
        constexpr int captionHeight = 20;

        const juce::Image& imageOf (const PictureSet& pictures, Picture picture)
        {
            return pictures[static_cast<std::size_t> (picture)];
        }

        juce::Rectangle<int> frameArea (const PictureInfo& info, int frame)
        {
            return { 0, frame * info.frameHeight(), info.width, info.frameHeight() };
        }

        // Where each frame of a picture goes on the sheet, wrapping into rows; returns the section's height.
        int placeFrames (const PictureInfo& info, int top, std::vector<juce::Point<int>>* positions)
        {
            int x = margin;
            int y = top + captionHeight;
            for (int frame = 0; frame < info.frames; ++frame)
            {
                if (x > margin && x + info.width > sheetWidth - margin)
                {
                    x = margin;
                    y += info.frameHeight() + gap;
                }
                if (positions != nullptr)
                    positions->push_back ({ x, y });
                x += info.width + gap;
            }
            return y + info.frameHeight() + 2 * gap - top;
        }

        void checkerboard (juce::Graphics& g, juce::Rectangle<int> area)
        {
            g.setColour (juce::Colour (0xff3a3a3a));
            g.fillRect (area);
            g.setColour (juce::Colour (0xff4a4a4a));
            constexpr int cell = 8;
            for (int y = area.getY(); y < area.getBottom(); y += cell)
                for (int x = area.getX() + (((y - area.getY()) / cell) % 2) * cell; x < area.getRight(); x += 2 * cell)
                    g.fillRect (juce::Rectangle<int> (x, y, cell, cell).getIntersection (area));
        }

        void drawFrame (juce::Graphics& g, const juce::Image& picture, const PictureInfo& info, int frame, juce::Point<int> at)
        {
            const auto source = frameArea (info, frame);
            g.setOpacity (1.0f); // images are drawn with the current colour's opacity
            g.drawImage (picture, at.x, at.y, source.getWidth(), source.getHeight(), source.getX(), source.getY(),
                         source.getWidth(), source.getHeight());
        }
    } // namespace

    juce::Image contactSheet (const PictureSet& pictures, const juce::Font& captionFont)
    {
        int height = margin;
        for (const auto& info : pictureCatalog)
            height += placeFrames (info, height, nullptr);

        juce::Image sheet (juce::Image::ARGB, sheetWidth, height + margin, true);
        juce::Graphics g (sheet);
        checkerboard (g, sheet.getBounds());
        g.setFont (captionFont);

        int top = margin;
        for (const auto& info : pictureCatalog)
        {
            std::vector<juce::Point<int>> positions;
            const auto sectionHeight = placeFrames (info, top, &positions);
            g.setColour (juce::Colours::white);
            g.drawText (juce::String (info.fileName) + "   " + juce::String (info.width) + " x " + juce::String (info.height)
                            + ", " + juce::String (info.frames) + (info.frames == 1 ? " frame" : " frames"),
                        margin, top, sheetWidth - 2 * margin, captionHeight - 4, juce::Justification::bottomLeft, false);

            const auto& picture = imageOf (pictures, info.picture);
            for (int frame = 0; frame < info.frames; ++frame)
            {
                drawFrame (g, picture, info, frame, positions[(std::size_t) frame]);
                g.setColour (juce::Colours::white.withAlpha (0.25f));
                g.drawRect (juce::Rectangle<int> (positions[(std::size_t) frame].x, positions[(std::size_t) frame].y, info.width,
                                                  info.frameHeight())
                                .expanded (1));
            }
            top += sectionHeight;
        }
        return sheet;
    }

    juce::Image layoutPreview (const PictureSet& pictures)
    {
        using namespace EditorLayout;
        juce::Image preview (juce::Image::ARGB, editorWidth, editorHeight, true);
        juce::Graphics g (preview);
        g.drawImageAt (imageOf (pictures, Picture::background), 0, 0);

        // In the editor's z-order, later ones on top; the synced rate knob shares the rate knob's place.
        const std::pair<Bounds, Picture> controls[] = {
            { fileButton, Picture::fileButton },
            { presetDecButton, Picture::presetPrevious },
            { presetIncButton, Picture::presetNext },
            { abButton, Picture::abLever },
            { abCopyButton, Picture::copyAToB },
            { bypassButton, Picture::footSwitch },
            { stereoSpreadButton, Picture::stereoButton },
            { syncButton, Picture::syncButton },
            { typeKnob, Picture::typeLever },
            { rateKnob, Picture::smallKnob },
            { depthKnob, Picture::smallKnob },
            { delayKnob, Picture::smallKnob },
            { feedbackKnob, Picture::smallKnob },
            { mixKnob, Picture::largeKnob },
            { levelKnob, Picture::largeKnob },
        };
        for (const auto& [bounds, picture] : controls)
            drawFrame (g, imageOf (pictures, picture), pictureInfo (picture), 0, { bounds.x, bounds.y });

        g.setColour (juce::Colour (0xff00e0ff).withAlpha (0.8f));
        for (const auto& spot : { presetMenu, type1ShortcutButton, type2ShortcutButton, type3ShortcutButton, aboutShowButton })
            g.drawRect (spot.x, spot.y, spot.width, spot.height);
        return preview;
    }
} // namespace ReviewSheets
