/*
 * Builds two pictures from an already drawn set and changes none of them. The contact sheet goes
 * through the catalogue twice with the same placement function, first to learn the height the
 * image needs and then to draw, so measuring and drawing can't disagree. The layout preview puts
 * first frames on the background at the editor's coordinates. Both cut frames out of vertical
 * strips through drawFrame and find a picture by its enum value.
 */
#include "tools/artwork/ReviewSheets.h"

#include "gui/EditorLayout.h"

#include <vector>

namespace ReviewSheets
{
    namespace
    {
        // Multiplied by the scale for the sheet, unlike the margin, gap and caption height, which
        // stay the same number of pixels at any scale.
        constexpr int sheetWidth = 1400;
        constexpr int margin = 16;
        constexpr int gap = 6;
        constexpr int captionHeight = 20;

        const juce::Image& imageOf (const PictureSet& pictures, Picture picture)
        {
            // The enum value is the index, so a set must be filled in the order of Picture.
            return pictures[static_cast<std::size_t> (picture)];
        }

        // A picture's frame size in pixels at a scale.
        struct FrameSize
        {
            int width, height, frames;

            // Not explicit on purpose of use: callers pass { info, scale } where a FrameSize is
            // expected.
            FrameSize (const PictureInfo& info, int scale)
                : width (info.width * scale)
                , height (info.frameHeight() * scale)
                , frames (info.frames)
            {}
        };

        // Where each frame of a picture goes on the sheet, wrapping into rows; returns the section's height.
        int placeFrames (const FrameSize& size, int width, int top, std::vector<juce::Point<int>>* positions)
        {
            int x = margin;
            int y = top + captionHeight;
            for (int frame = 0; frame < size.frames; ++frame)
            {
                // The test for x > margin keeps a frame wider than the sheet from wrapping again
                // at the start of a row; it stays there and runs over the edge. For frames 100
                // wide on a 1400 sheet, the twelfth starts at 1182 and fits, while the next would
                // end at 1388, past 1384, and wraps.
                if (x > margin && x + size.width > width - margin)
                {
                    x = margin;
                    y += size.height + gap;
                }
                // The measuring pass gives no list and needs just the height.
                if (positions != nullptr)
                    positions->push_back ({ x, y });
                x += size.width + gap;
            }
            // Relative to top, so the result doesn't depend on where the section starts. One row
            // of frames 40 high gives 20 + 40 + 12 = 72.
            return y + size.height + 2 * gap - top;
        }

        // Fills the area dark, then adds light cells in every other place. Odd rows start one cell
        // further right, and cells are cut at the area's edges.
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

        void drawFrame (juce::Graphics& g, const juce::Image& picture, const FrameSize& size, int frame, juce::Point<int> at)
        {
            g.setOpacity (1.0f); // images are drawn with the current colour's opacity
            // Frames are stacked downwards in the strip, so frame 2 of height 40 starts at y 80.
            // Source and target sizes are equal, so pixels are copied without resampling; the
            // picture must have been drawn at the scale that size was made with.
            g.drawImage (picture, at.x, at.y, size.width, size.height, 0, frame * size.height, size.width, size.height);
        }
    } // namespace

    juce::Image contactSheet (const PictureSet& pictures, const juce::Font& captionFont, int scale)
    {
        const auto width = sheetWidth * scale;
        // Starts at the margin, as top does below, and grows by one section per picture; the lower
        // margin is added when the image is made.
        int height = margin;
        for (const auto& info : pictureCatalog)
            height += placeFrames ({ info, scale }, width, height, nullptr);

        juce::Image sheet (juce::Image::ARGB, width, height + margin, true);
        juce::Graphics g (sheet);
        checkerboard (g, sheet.getBounds());
        g.setFont (captionFont);

        int top = margin;
        for (const auto& info : pictureCatalog)
        {
            const FrameSize size (info, scale);
            std::vector<juce::Point<int>> positions;
            const auto sectionHeight = placeFrames (size, width, top, &positions);
            g.setColour (juce::Colours::white);
            // Gives the size of the whole strip, not of one frame: three frames of 40 x 40 read
            // "40 x 120, 3 frames". The scale is named when it isn't 1.
            g.drawText (juce::String (info.fileName) + "   " + juce::String (size.width) + " x "
                            + juce::String (size.height * size.frames) + ", " + juce::String (info.frames)
                            + (info.frames == 1 ? " frame" : " frames")
                            + (scale == 1 ? "" : ", at " + juce::String (scale) + "x"),
                        margin, top, width - 2 * margin, captionHeight - 4, juce::Justification::bottomLeft, false);

            const auto& picture = imageOf (pictures, info.picture);
            for (int frame = 0; frame < info.frames; ++frame)
            {
                const auto at = positions[(std::size_t) frame];
                drawFrame (g, picture, size, frame, at);
                g.setColour (juce::Colours::white.withAlpha (0.25f));
                // One pixel outside the frame, so the outline hides none of the artwork; the gap
                // of 6 has room for two neighbouring outlines.
                g.drawRect (juce::Rectangle<int> (at.x, at.y, size.width, size.height).expanded (1));
            }
            top += sectionHeight;
        }
        return sheet;
    }

    juce::Image layoutPreview (const PictureSet& pictures)
    {
        using namespace EditorLayout;
        // Uses the editor's 1x size, so the set must be the one drawn at scale 1.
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
        // Frame 0 stands for the control's first state, at the top left corner of its bounds. The
        // frame's size comes from the catalogue, not from the bounds, so a mismatch between the
        // two shows up here.
        for (const auto& [bounds, picture] : controls)
            drawFrame (g, imageOf (pictures, picture), { pictureInfo (picture), 1 }, 0, { bounds.x, bounds.y });

        // Drawn after the controls, so the outlines stay visible where they overlap.
        g.setColour (juce::Colour (0xff00e0ff).withAlpha (0.8f));
        for (const auto& spot : { presetMenu, type1ShortcutButton, type2ShortcutButton, type3ShortcutButton, aboutShowButton })
            g.drawRect (spot.x, spot.y, spot.width, spot.height);
        return preview;
    }
} // namespace ReviewSheets
