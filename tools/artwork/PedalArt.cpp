/*
 * Paints one picture in layers, back to front: background() makes a canvas, and the drawing
 * functions add to its Graphics in turn, each covering part of what is already there. The
 * enclosure has to come first because it fills the whole canvas. Positions are in 1x units. Those
 * of controls and their labels come from EditorLayout, the same table the editor preview uses,
 * while decorations such as the logo and the maker's line have fixed coordinates here. The
 * functions share no state apart from the Graphics, so a colour, font or clip left in it carries
 * over to the next one.
 */
#include "tools/artwork/PedalArt.h"

#include "gui/EditorLayout.h"
#include "tools/artwork/ControlArt.h"

namespace PedalArt
{
    namespace
    {
        using namespace ArtStyle;
        using EditorLayout::Bounds;

        // Lower edge of the top strip in 1x units. Two one-unit lines follow it at y 30 and 31,
        // and background() clips the second row of seats to start at 32, so these places must move
        // together.
        constexpr float topStripHeight = 30.0f;

        juce::Rectangle<float> toRect (const Bounds& b)
        {
            // The layout is in whole units. Converting to float lets callers inset or shift by
            // fractions such as 1.5, which still land on whole pixels at scale 2.
            return { (float) b.x, (float) b.y, (float) b.width, (float) b.height };
        }

        void drawEnclosure (juce::Graphics& g, juce::Rectangle<float> area)
        {
            // Covers the four corners that the rounded body leaves free, so the finished picture
            // has no transparent pixels there.
            g.fillAll (juce::Colour (0xff0e0d11));
            // Half a unit in, so that the one-unit outline drawn last, centred on this edge, spans
            // 0 to 1 and isn't cut off by the picture's border.
            const auto body = area.reduced (0.5f);

            juce::ColourGradient enamel (Colours::enamelLight, body.getX(), body.getY(), Colours::enamelDark, body.getRight(),
                                         body.getBottom(), false);
            // Puts the plain enamel a little before the middle of the diagonal, so the dark end
            // gets the longer fade.
            enamel.addColour (0.45, Colours::enamel);
            g.setGradientFill (enamel);
            g.fillRoundedRectangle (body, 12.0f);

            // Metal flake in the lacquer, from a fixed seed so the picture never changes by itself.
            juce::Random flake (2090);
            for (int i = 0; i < 3200; ++i)
            {
                // Each flake takes four values from the generator in a fixed order: x, y, light or
                // dark, then opacity. Adding, dropping or reordering a draw changes all the flakes
                // after it. Positions are in 1x units, so a larger scale shows the same pattern
                // and not a finer one.
                const auto x = body.getX() + flake.nextFloat() * body.getWidth();
                const auto y = body.getY() + flake.nextFloat() * body.getHeight();
                const auto bright = flake.nextBool();
                // Opacity runs from 0.03 to just under 0.10, faint enough for the enamel to show
                // through.
                g.setColour (
                    (bright ? juce::Colours::white : juce::Colours::black).withAlpha (0.03f + 0.07f * flake.nextFloat()));
                g.fillRect (juce::Rectangle<float> (x, y, 1.0f, 1.0f));
            }

            // A soft sheen across the upper left, darker corners.
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), body.getX() + 60.0f,
                                                     body.getY() + 80.0f, juce::Colours::black.withAlpha (0.18f), body.getRight(),
                                                     body.getBottom(), true));
            // Laid over the flakes, so the sheen and the darkening tint them together with the
            // enamel.
            g.fillRoundedRectangle (body, 12.0f);

            // The bevelled rim: lit along the top and left, shaded along the bottom and right.
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.45f), body.getX(), body.getY(),
                                                     juce::Colours::black.withAlpha (0.55f), body.getRight(), body.getBottom(),
                                                     false));
            // The edge moves in by 1 and the radius drops from 12 to 11, which keeps the corners
            // concentric. The two-unit stroke then covers the band from the body's edge to 2 units
            // inside it, and the dark outline afterwards overlaps its outer half unit.
            g.drawRoundedRectangle (body.reduced (1.0f), 11.0f, 2.0f);
            g.setColour (juce::Colours::black.withAlpha (0.8f));
            g.drawRoundedRectangle (body, 12.0f, 1.0f);
        }

        void drawTopStrip (juce::Graphics& g, juce::Rectangle<float> area)
        {
            // Insets the strip by 1.5 at the sides and top, so the rim stays visible around it.
            // The height loses the same 1.5, which puts the lower edge at 1.5 + 28.5 = 30, exactly
            // topStripHeight.
            auto strip = area.reduced (1.5f, 0.0f).withTrimmedTop (1.5f).withHeight (topStripHeight - 1.5f);
            juce::Path shape;
            // The four flags round the two upper corners, to follow the enclosure, and keep the
            // lower two square, where the strip meets the face.
            shape.addRoundedRectangle (strip.getX(), strip.getY(), strip.getWidth(), strip.getHeight(), 10.5f, 10.5f, true, true,
                                       false, false);
            g.setGradientFill (
                juce::ColourGradient::vertical (juce::Colour (0xff2a2730), strip.getY(), Colours::topStrip, strip.getBottom()));
            g.fillPath (shape);
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            // A dark line with a light one right below it reads as a groove between strip and
            // face.
            g.drawHorizontalLine ((int) topStripHeight, strip.getX(), strip.getRight());
            g.setColour (juce::Colours::white.withAlpha (0.16f));
            g.drawHorizontalLine ((int) topStripHeight + 1, strip.getX(), strip.getRight());

            drawSeat (g, toRect (EditorLayout::fileButton).expanded (1.0f), 5.0f);
            drawSeat (g, toRect (EditorLayout::presetDecButton).expanded (1.0f), 5.0f);
            drawSeat (g, toRect (EditorLayout::presetIncButton).expanded (1.0f), 5.0f);

            // The display: a light yellow window in a dark bezel, shaded under its upper edge.
            const auto field = toRect (EditorLayout::presetMenu);
            drawSeat (g, field.expanded (1.0f), 4.0f);
            // The bezel reaches 1 unit outside the field and the glass starts 1.5 inside it,
            // leaving a dark frame 2.5 units wide.
            const auto glass = field.reduced (1.5f);
            g.setGradientFill (juce::ColourGradient::vertical (Colours::display.darker (0.12f), glass.getY(),
                                                               Colours::display.brighter (0.08f), glass.getBottom()));
            g.fillRoundedRectangle (glass, 3.0f);
            g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.25f), glass.getY(),
                                                               juce::Colours::black.withAlpha (0.0f), glass.getY() + 5.0f));
            // The shade's height equals the length of its gradient, which has faded to nothing at
            // 5 units, so no lower edge shows on the glass.
            g.fillRoundedRectangle (glass.withHeight (5.0f), 3.0f);
        }

        void drawLogo (const Fonts& fonts, juce::Graphics& g)
        {
            // Centred on the editor's width and not on the width given to background(), as are the
            // swash and the line below.
            const float centreX = EditorLayout::editorWidth * 0.5f;
            const juce::Rectangle<float> logo (centreX - 70.0f, 62.0f, 140.0f, 30.0f);
            const auto font = fonts.serifBoldItalic (27.0f);

            // Embossed: a light edge above, a shadow below, cream face.
            g.setFont (font);
            // The three copies overlap almost fully, so their order matters: the cream face goes
            // last and leaves just slivers of shadow and light showing around the letters.
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.drawText ("Sorvan", logo.translated (0.5f, 1.5f), juce::Justification::centred, false);
            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.drawText ("Sorvan", logo.translated (0.0f, -0.8f), juce::Justification::centred, false);
            g.setColour (Colours::print);
            g.drawText ("Sorvan", logo, juce::Justification::centred, false);

            // An orange swash under the name.
            juce::Path swash;
            swash.startNewSubPath (centreX - 46.0f, 95.0f);
            // The control point lies above both ends, so the line arches: halfway along, y is 0.25
            // * 95 + 0.5 * 90 + 0.25 * 93.5, about 92.1. The curve doesn't reach 90 itself.
            swash.quadraticTo (centreX, 90.0f, centreX + 48.0f, 93.5f);
            g.setColour (Colours::pointer);
            g.strokePath (swash, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

            printText (g, "STEREO FLANGER", fonts.condensedBold (8.5f), { centreX - 60.0f, 98.0f, 120.0f, 10.0f },
                       Colours::print.withAlpha (0.75f), juce::Justification::centred, 0.3f);
        }

        // Draws the ticks around one knob and its name below. Radius and angles are asked of
        // ControlArt instead of being repeated here, so a change there moves the scale too.
        void drawKnobScale (const Fonts& fonts, juce::Graphics& g, const EditorLayout::PrintedLabel& seat)
        {
            const auto bounds = toRect (seat.bounds);
            const auto centre = bounds.getCentre();
            const auto radius = ControlArt::knobRadius (seat.bounds.width);

            constexpr int ticks = 11;
            for (int i = 0; i < ticks; ++i)
            {
                // With 11 ticks the long ones are 0, 5 and 10: both ends and the middle of the
                // travel.
                const bool major = i == 0 || i == ticks / 2 || i == ticks - 1;
                // Dividing by ticks - 1 makes the last tick land on 1.0; tick 5 gives 0.5.
                const auto angle = ControlArt::knobAngle ((float) i / (float) (ticks - 1));
                const auto inner = centre.getPointOnCircumference (radius + 2.5f, angle);
                const auto outer = centre.getPointOnCircumference (radius + (major ? 7.5f : 5.5f), angle);
                g.setColour (juce::Colours::black.withAlpha (0.35f));
                // The shadow lies 0.8 lower and is 0.2 wider than the print drawn over it, so it
                // shows as a thin edge.
                g.drawLine ({ inner.translated (0.0f, 0.8f), outer.translated (0.0f, 0.8f) }, major ? 1.8f : 1.3f);
                g.setColour (Colours::print.withAlpha (0.9f));
                g.drawLine ({ inner, outer }, major ? 1.6f : 1.1f);
            }

            // Reaches 12 units past the seat on both sides, so a name may be wider than its knob,
            // and starts 2 units inside the seat's lower edge to sit close to the scale.
            const juce::Rectangle<float> label (bounds.getX() - 12.0f, bounds.getBottom() - 2.0f, bounds.getWidth() + 24.0f,
                                                12.0f);
            printText (g, seat.text, fonts.condensedBold (11.0f), label, Colours::print, juce::Justification::centred, 0.12f);
        }

        void drawTypeSelector (const Fonts& fonts, juce::Graphics& g)
        {
            // A dark oval plate behind the lever's nut, then a dot and a word for each position.
            const auto lever = toRect (EditorLayout::typeKnob);
            const auto plate = juce::Rectangle<float> (34.0f, 62.0f).withCentre (lever.getCentre().translated (0.0f, -2.0f));
            g.setColour (juce::Colours::black.withAlpha (0.3f));
            // A radius of 17 is half the plate's width of 34, which turns the short ends into half
            // circles.
            g.fillRoundedRectangle (plate, 17.0f);
            g.setColour (juce::Colours::white.withAlpha (0.15f));
            g.drawRoundedRectangle (plate.translated (0.0f, 0.7f), 17.0f, 1.0f);

            for (const auto& word : EditorLayout::typeWords)
            {
                const auto area = toRect (word.bounds);
                // The dot hangs to the left of the word's area, taking up 5.7 to 2.3 units before
                // it, so the layout must leave that space free.
                const juce::Point<float> dot (area.getX() - 4.0f, area.getCentreY());
                g.setColour (Colours::print);
                g.fillEllipse (juce::Rectangle<float> (3.4f, 3.4f).withCentre (dot));
                printText (g, word.text, fonts.condensedBold (11.0f), area.expanded (0.0f, 1.0f), Colours::print,
                           juce::Justification::centredLeft, 0.06f);
            }
        }

        void drawNamePlate (const Fonts& fonts, juce::Graphics& g)
        {
            // The plate is part of the background, placed by the about button's bounds, so moving
            // that button moves the plate with it.
            const auto plate = toRect (EditorLayout::aboutShowButton).reduced (1.0f);
            juce::Path shape;
            shape.addRoundedRectangle (plate, 5.0f);
            drawShadow (g, shape, 3.0f, { 1, 2 }, 0.6f);

            g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2b2930), plate.getY(), juce::Colour (0xff121115),
                                                               plate.getBottom()));
            g.fillPath (shape);
            g.setGradientFill (chrome (plate));
            g.strokePath (shape, juce::PathStrokeType (1.6f));

            // The 10 units at each side keep the text clear of the screws, whose centres are 6 in.
            // The name takes the upper 28 units and the model line starts at 29, so the two don't
            // overlap.
            const auto inner = plate.reduced (10.0f, 5.0f);
            printText (g, "Wendrel", fonts.serifBoldItalic (21.0f), inner.withHeight (28.0f), Colours::print);
            printText (g, "QT2090", fonts.condensedBold (13.0f), inner.withTrimmedTop (29.0f), Colours::pointer,
                       juce::Justification::centred, 0.35f);

            for (const auto x : { plate.getX() + 6.0f, plate.getRight() - 6.0f })
                drawScrew (g, { x, plate.getCentreY() }, 2.6f, 0.4f);
        }

        void drawSignalMarks (const Fonts& fonts, juce::Graphics& g, float width)
        {
            // Jacks on the sides: the signal enters on the right and leaves on the left.
            const float y = 322.0f;
            const auto font = fonts.condensedBold (9.0f);
            g.setColour (Colours::print.withAlpha (0.8f));
            // Measured back from the right edge: the arrow starts 14 before it and the word's box
            // ends 16 before it, the same gap of 2 that OUT has on the left.
            g.fillPath (arrow ({ width - 14.0f, y - 3.0f, 6.0f, 6.0f }, false));
            printText (g, "IN", font, { width - 34.0f, y - 5.0f, 18.0f, 10.0f }, Colours::print.withAlpha (0.8f),
                       juce::Justification::centredRight);
            g.setColour (Colours::print.withAlpha (0.8f));
            g.fillPath (arrow ({ 8.0f, y - 3.0f, 6.0f, 6.0f }, false));
            printText (g, "OUT", font, { 16.0f, y - 5.0f, 24.0f, 10.0f }, Colours::print.withAlpha (0.8f),
                       juce::Justification::centredLeft);
        }
    } // namespace

    // The width and height size the canvas and place the right-hand marks and the screws, while
    // the controls follow EditorLayout. The parts line up when the size given is the editor's own.
    juce::Image background (const Fonts& fonts, int width, int height, int scale)
    {
        Canvas canvas (width, height, scale);
        auto& g = canvas.g;
        const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);

        drawEnclosure (g, area);
        drawTopStrip (g, area);

        {
            // The second row's seats stop at the top strip's edge.
            juce::Graphics::ScopedSaveState state (g);
            // Starts at 32, just under the groove. The saved state ends with this block, so the
            // clip doesn't cut the drawing that follows.
            g.reduceClipRegion (0, (int) topStripHeight + 2, width, height);
            for (const auto* bounds : { &EditorLayout::abButton, &EditorLayout::abCopyButton, &EditorLayout::syncButton,
                                        &EditorLayout::stereoSpreadButton })
                drawSeat (g, toRect (*bounds).expanded (1.5f), 5.0f);
        }

        drawLogo (fonts, g);
        for (const auto& seat : EditorLayout::knobSeats)
            drawKnobScale (fonts, g, seat);
        drawTypeSelector (fonts, g);
        drawNamePlate (fonts, g);
        drawSignalMarks (fonts, g, (float) width);

        // The maker's line between the name plate and the foot switch.
        printText (g, "THREE CIRCUITS", fonts.condensedBold (8.5f), { 124.0f, 398.0f, 98.0f, 10.0f },
                   Colours::print.withAlpha (0.6f), juce::Justification::centred, 0.25f);
        printText (g, "BUCKET BRIGADE", fonts.condensedBold (8.5f), { 124.0f, 409.0f, 98.0f, 10.0f },
                   Colours::print.withAlpha (0.6f), juce::Justification::centred, 0.25f);

        // The last argument is worked out from the position, so it differs between screws yet
        // repeats on each run: the upper left one gets 0.5 + 0.84 = 1.34.
        for (const auto& screw : { juce::Point<float> (10.0f, 42.0f),
                                   { (float) width - 10.0f, 42.0f },
                                   { 10.0f, (float) height - 9.0f },
                                   { (float) width - 10.0f, (float) height - 9.0f } })
            drawScrew (g, screw, 4.5f, screw.x * 0.05f + screw.y * 0.02f);

        return canvas.image;
    }
} // namespace PedalArt
