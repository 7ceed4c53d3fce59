/*
 * Paints the film strips for the knobs, levers, foot switch and keys. Each strip function passes
 * the 1x frame size, a frame count and a callback to ArtStyle::frameStrip, and the callback paints
 * one frame from its rectangle and index. The index is what tells the frames apart, so their order
 * here has to match the order in which the strips are read. Sizes inside the callbacks are in 1x
 * units, and the scale goes to frameStrip alone. Painting runs from the bottom up, shadows before
 * the bodies that cover them, so the steps cannot be reordered freely.
 */
#include "tools/artwork/ControlArt.h"

#include <cmath>

namespace ControlArt
{
    namespace
    {
        // JUCE measures this angle clockwise from twelve o'clock, as knobAngle does, so the two
        // combine without conversion: radius 10 at a quarter turn lands 10 to the right of the
        // centre.
        juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
        {
            return centre.getPointOnCircumference (radius, angle);
        }

        // Paints one knob for a position from 0 to 1. The angle reaches just the ridges and the
        // pointer; the gradients are tied to the frame, so the lighting is the same in each frame
        // of the strip.
        void drawKnob (juce::Graphics& g, juce::Rectangle<float> frame, float position)
        {
            const auto centre = frame.getCentre();
            // A frame 60 wide gives a skirt radius of 21 and a cap radius of about 16, which
            // leaves 9 on either side for the shadow and the printed scale.
            const auto skirtRadius = knobRadius ((int) frame.getWidth());
            const auto capRadius = skirtRadius * 0.76f;
            const auto angle = knobAngle (position);
            const auto skirt = juce::Rectangle<float> (skirtRadius * 2.0f, skirtRadius * 2.0f).withCentre (centre);
            const auto cap = juce::Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (centre);

            juce::Path outline;
            outline.addEllipse (skirt);
            ArtStyle::drawShadow (g, outline, skirtRadius * 0.22f, { 2, 3 }, 0.6f);

            // The knurled skirt turns with the knob; the light stays where it is.
            g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff3b3a41), skirt.getY(), juce::Colour (0xff0e0e10),
                                                               skirt.getBottom()));
            g.fillEllipse (skirt);
            constexpr int ridges = 40;
            for (int i = 0; i < ridges; ++i)
            {
                // Ridge 0 lies under the pointer and the others follow at steps of 9 degrees.
                const auto a = angle + juce::MathConstants<float>::twoPi * (float) i / (float) ridges;
                // The cosine peaks where a is minus 45 degrees, the upper left, and bottoms out at
                // the lower right. The ridge's opacity so runs from 0.16 down to 0.04 by where it
                // stands now, not by its number.
                const auto lit = 0.5f + 0.5f * std::cos (a + juce::MathConstants<float>::pi * 0.25f);
                g.setColour (juce::Colours::white.withAlpha (0.04f + 0.12f * lit));
                // The ridges start just outside the cap, which is painted over this area next, and
                // stop short of the rim.
                g.drawLine ({ polar (centre, capRadius + 0.8f, a), polar (centre, skirtRadius - 0.6f, a) }, 0.8f);
            }
            g.setColour (juce::Colours::black.withAlpha (0.8f));
            g.drawEllipse (skirt.reduced (0.3f), 0.8f);

            // The cap: a dark dome lit from the upper left.
            juce::ColourGradient dome (juce::Colour (0xff5b5a63), centre.translated (-capRadius * 0.4f, -capRadius * 0.55f),
                                       ArtStyle::Colours::knob, { cap.getRight(), cap.getBottom() }, true);
            // The gradient is centred off the middle and about 2.09 cap radii long, but the
            // farthest point of the cap is about 1.68 away. The cap thus ends some 80 percent
            // along the ramp and does not quite reach the last colour.
            dome.addColour (0.45, juce::Colour (0xff2c2b31));
            g.setGradientFill (dome);
            g.fillEllipse (cap);
            // The highlight has faded out by the cap's centre line, so the ring shows on the upper
            // half alone.
            g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.28f), cap.getY(),
                                                               juce::Colours::white.withAlpha (0.0f), cap.getCentreY()));
            g.drawEllipse (cap.reduced (0.6f), 1.1f);
            const auto sheen = juce::Rectangle<float> (capRadius * 0.9f, capRadius * 0.55f)
                                   .withCentre (centre.translated (-capRadius * 0.3f, -capRadius * 0.5f));
            // The gradient is a circle as wide as the sheen, so it reaches zero at the left and
            // right ends. The ellipse is flatter than that circle, which leaves a faint edge of
            // about 0.06 at its top and bottom.
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.16f), sheen.getCentre(),
                                                     juce::Colours::white.withAlpha (0.0f),
                                                     { sheen.getRight(), sheen.getCentreY() }, true));
            g.fillEllipse (sheen);

            // The pointer: an orange line from near the centre to the skirt's edge.
            const auto width = skirtRadius * 0.13f;
            const juce::Line<float> pointer (polar (centre, capRadius * 0.28f, angle), polar (centre, skirtRadius - 1.5f, angle));
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            // A negative shortening lengthens the line, so the dark edging shows past the inner
            // end as well as 0.7 on either side of the orange.
            g.drawLine (pointer.withShortenedStart (-0.5f), width + 1.4f);
            g.setColour (ArtStyle::Colours::pointer);
            g.drawLine (pointer, width);
            g.setColour (juce::Colour (0xffffc27a).withAlpha (0.8f));
            // A thin bright core on the outer half of the pointer.
            g.drawLine (pointer.withShortenedStart (pointer.getLength() * 0.5f), width * 0.35f);
        }

        // A hexagon nut with a washer: the mount of the lever and the foot switch.
        void drawNut (juce::Graphics& g, juce::Point<float> centre, float radius)
        {
            juce::Path hexagon;
            // The start angle of 30 degrees puts corners at the far left and right and flat edges
            // at the top and bottom. With radius 12 the nut is 24 wide and about 20.8 high.
            hexagon.addPolygon (centre, 6, radius, juce::MathConstants<float>::pi / 6.0f);
            ArtStyle::drawShadow (g, hexagon, radius * 0.25f, { 1, 2 }, 0.6f);
            g.setGradientFill (ArtStyle::chrome (hexagon.getBounds()));
            g.fillPath (hexagon);
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            g.strokePath (hexagon, juce::PathStrokeType (0.8f));

            // The washer's radius is 0.7 of the nut's, inside the 0.87 at which the flats lie, so
            // a rim of the hexagon stays visible all round. Its shading runs from dark to light,
            // against that of the knob's cap.
            const auto washer = juce::Rectangle<float> (radius * 1.4f, radius * 1.4f).withCentre (centre);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6e6e76), washer.getTopLeft(), juce::Colour (0xffe6e6ec),
                                                     washer.getBottomRight(), false));
            g.fillEllipse (washer);
        }

        // Paints a tapered shaft from pivot to tip with a ball on its end. The two points must
        // differ, because the direction is divided by their distance; the shortest lever drawn
        // here keeps them 3 apart.
        void drawLeverShaft (juce::Graphics& g, juce::Point<float> pivot, juce::Point<float> tip, float tipRadius)
        {
            const auto direction = (tip - pivot) / pivot.getDistanceFrom (tip);
            // The direction turned by a quarter: for a lever pointing straight up, (0, -1), this
            // is (1, 0). The offsets along it make the shaft 7.2 wide at the pivot and 4.4 at the
            // tip.
            const juce::Point<float> across (-direction.y, direction.x);
            juce::Path shaft;
            shaft.startNewSubPath (pivot + across * 3.6f);
            shaft.lineTo (tip + across * 2.2f);
            shaft.lineTo (tip - across * 2.2f);
            shaft.lineTo (pivot - across * 3.6f);
            shaft.closeSubPath();
            const auto ball = juce::Rectangle<float> (tipRadius * 2.0f, tipRadius * 2.0f).withCentre (tip);
            // Shaft and ball cast one shadow together; cast separately, the ball's would fall on
            // the shaft.
            juce::Path whole (shaft);
            whole.addEllipse (ball);
            ArtStyle::drawShadow (g, whole, 2.5f, { 2, 2 }, 0.6f);

            g.setGradientFill (ArtStyle::chrome (shaft.getBounds().expanded (2.0f, 0.0f)));
            g.fillPath (shaft);
            g.setGradientFill (juce::ColourGradient (juce::Colours::white, tip.translated (-tipRadius * 0.35f, -tipRadius * 0.4f),
                                                     juce::Colour (0xff77777f), { ball.getRight(), ball.getBottom() }, true));
            g.fillEllipse (ball);
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.strokePath (whole, juce::PathStrokeType (0.6f));
        }
    } // namespace

    // Position 0 gives -150 degrees, 0.5 gives 0 and 1 gives +150, leaving a gap of 60 degrees at
    // the bottom. Nothing is clamped, so a position outside 0..1 turns past the ends.
    float knobAngle (float position) noexcept
    {
        constexpr float travel = juce::MathConstants<float>::pi * 5.0f / 3.0f; // 300 degrees
        return -travel * 0.5f + travel * position;
    }

    // drawKnob takes its skirt from here too, so a scale printed around this radius fits the
    // picture as long as both use the same frame width.
    float knobRadius (int frameWidth) noexcept { return (float) frameWidth * 0.35f; }

    juce::Image knobStrip (int frameWidth, int frameHeight, int frames, int scale)
    {
        return ArtStyle::frameStrip (frameWidth, frameHeight, frames, scale,
                                     [frames] (juce::Graphics& g, juce::Rectangle<float> frame, int index) {
                                         // Dividing by frames - 1 puts the first and last frames
                                         // exactly on the end stops: of 101 frames, number 50
                                         // points straight up. A strip of one frame shows position
                                         // 0 and avoids dividing by zero.
                                         drawKnob (g, frame, frames > 1 ? (float) index / (float) (frames - 1) : 0.0f);
                                     });
    }

    juce::Image typeLever (int frameWidth, int frameHeight, int scale)
    {
        return ArtStyle::frameStrip (
            frameWidth, frameHeight, 3, scale, [] (juce::Graphics& g, juce::Rectangle<float> frame, int index) {
                // The mount sits a little above the middle so the lowered bat stays clear of the knob below.
                const juce::Point<float> pivot (frame.getCentreX(), frame.getCentreY() - 2.0f);
                // The nut is the same in each frame and goes down first, since the shaft crosses
                // it.
                drawNut (g, pivot, 12.0f);
                // Frame 0 is up, 1 the middle and 2 down. The ball's radius of 4.6 leaves 4.4 free
                // above it when up and 7.4 below it when down.
                if (index == 0)
                    drawLeverShaft (g, pivot, { pivot.x, frame.getY() + 9.0f }, 4.6f);
                else if (index == 2)
                    drawLeverShaft (g, pivot, { pivot.x, frame.getBottom() - 12.0f }, 4.6f);
                else
                    drawLeverShaft (g, pivot, pivot.translated (0.0f, -3.0f), 6.0f); // pointing at the player
            });
    }

    juce::Image footSwitch (int frameWidth, int frameHeight, int scale)
    {
        return ArtStyle::frameStrip (
            frameWidth, frameHeight, 4, scale, [] (juce::Graphics& g, juce::Rectangle<float> frame, int index) {
                // The index is two bits: the upper one lights the LED and the lower one presses
                // the cap. The order is off, off and pressed, lit, lit and pressed.
                const bool lit = index >= 2;
                const bool pressed = (index % 2) == 1;
                ArtStyle::drawLed (g, { frame.getCentreX(), frame.getY() + 13.0f }, 5.5f, lit);

                // LED and switch hang at fixed distances from the frame's top. The nut spans 60
                // across and reaches about 86 down, so a smaller frame would cut it off.
                const juce::Point<float> centre (frame.getCentreX(), frame.getY() + 60.0f);
                drawNut (g, centre, 30.0f);
                // The pressed cap is 1.5 smaller and sits 1.5 lower, so its bottom edge stays 79.5
                // below the frame's top while its upper edge drops from 40.5 to 43.5.
                const auto capRadius = pressed ? 18.0f : 19.5f;
                const auto capCentre = centre.translated (0.0f, pressed ? 1.5f : 0.0f);
                const auto cap = juce::Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (capCentre);
                juce::Path round;
                round.addEllipse (cap);
                // The shadow draws in as the cap comes closer to the nut.
                ArtStyle::drawShadow (g, round, pressed ? 1.5f : 3.5f, { 1, pressed ? 1 : 3 }, 0.7f);

                juce::ColourGradient metal (pressed ? juce::Colour (0xffc9c9d0) : juce::Colours::white,
                                            capCentre.translated (-capRadius * 0.3f, -capRadius * 0.35f),
                                            pressed ? juce::Colour (0xff5d5d65) : juce::Colour (0xff74747c),
                                            { cap.getRight(), cap.getBottom() }, true);
                metal.addColour (0.6, pressed ? juce::Colour (0xff8e8e96) : juce::Colour (0xffb7b7bf));
                g.setGradientFill (metal);
                g.fillEllipse (cap);

                // Turned rings on the cap.
                for (float r = capRadius * 0.35f; r < capRadius; r += capRadius * 0.22f)
                {
                    // The radii are 0.35, 0.57 and 0.79 of the cap's; the next, 1.01, falls
                    // outside it and ends the loop. Both cap sizes so carry three rings.
                    g.setColour (juce::Colours::black.withAlpha (0.12f));
                    g.drawEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (capCentre), 0.7f);
                }
                g.setColour (juce::Colours::black.withAlpha (0.6f));
                g.drawEllipse (cap.reduced (0.4f), 0.8f);
            });
    }

    // The frames are LED off and LED on. The key is drawn unpressed in both, so this strip has no
    // picture for a held button.
    juce::Image ledButton (const ArtStyle::Fonts& fonts, const juce::String& word, int frameWidth, int frameHeight, int scale)
    {
        return ArtStyle::frameStrip (
            frameWidth, frameHeight, 2, scale, [&fonts, word] (juce::Graphics& g, juce::Rectangle<float> frame, int index) {
                const auto plate = frame.reduced (0.5f, 1.0f);
                ArtStyle::drawKey (g, plate, 4.0f, false);
                const auto ledCentre = juce::Point<float> (plate.getRight() - 8.0f, plate.getCentreY());
                // The LED covers the stretch from 4.8 to 11.2 in from the plate's right edge, so
                // trimming 14 keeps the word 2.8 clear of it.
                ArtStyle::printText (g, word, fonts.condensedBold (10.0f), plate.withTrimmedRight (14.0f).withTrimmedLeft (2.0f),
                                     ArtStyle::Colours::print, juce::Justification::centred);
                ArtStyle::drawLed (g, ledCentre, 3.2f, index == 1);
            });
    }

    juce::Image abLever (const ArtStyle::Fonts& fonts, int frameWidth, int frameHeight, int scale)
    {
        return ArtStyle::frameStrip (
            frameWidth, frameHeight, 2, scale, [&fonts] (juce::Graphics& g, juce::Rectangle<float> frame, int index) {
                const auto plate = frame.reduced (0.5f, 1.0f);
                ArtStyle::drawKey (g, plate, 5.0f, false);
                // Frame 0 has the lever at A and frame 1 at B; the active letter takes the
                // pointer's colour and the other is dimmed.
                const bool onB = index == 1;
                const auto letterFont = fonts.sansBold (13.0f);
                const auto dim = ArtStyle::Colours::print.withAlpha (0.45f);
                ArtStyle::printText (g, "A", letterFont, plate.withWidth (16.0f).translated (2.0f, 0.0f),
                                     onB ? dim : ArtStyle::Colours::pointer);
                ArtStyle::printText (g, "B", letterFont, plate.withTrimmedLeft (plate.getWidth() - 18.0f),
                                     onB ? ArtStyle::Colours::pointer : dim);

                // A slot between the letters with the lever's ball at the active end.
                const auto slot =
                    juce::Rectangle<float> (plate.getX() + 19.0f, plate.getCentreY() - 2.0f, plate.getWidth() - 38.0f, 4.0f);
                g.setColour (juce::Colours::black);
                g.fillRoundedRectangle (slot, 2.0f);
                g.setColour (juce::Colours::white.withAlpha (0.15f));
                g.drawHorizontalLine (juce::roundToInt (slot.getBottom()), slot.getX() + 2.0f, slot.getRight() - 2.0f);
                // The ball is wider than the slot and overhangs its end by 1. That brings it right
                // up to the letter's area, 18 in from the plate's edge, without covering it.
                const juce::Point<float> ball (onB ? slot.getRight() - 4.0f : slot.getX() + 4.0f, slot.getCentreY());
                const auto knob = juce::Rectangle<float> (10.0f, 10.0f).withCentre (ball);
                juce::Path round;
                round.addEllipse (knob);
                ArtStyle::drawShadow (g, round, 2.0f, { 1, 1 }, 0.7f);
                g.setGradientFill (juce::ColourGradient (juce::Colours::white, ball.translated (-1.5f, -2.0f),
                                                         juce::Colour (0xff6f6f77), { knob.getRight(), knob.getBottom() }, true));
                g.fillEllipse (knob);
            });
    }

    // The flag swaps the letters and nothing else: the arrow points right in both strips, so they
    // read A to B and B to A.
    juce::Image copyButton (const ArtStyle::Fonts& fonts, bool aToB, int frameWidth, int frameHeight, int scale)
    {
        return ArtStyle::frameStrip (
            frameWidth, frameHeight, 2, scale, [&fonts, aToB] (juce::Graphics& g, juce::Rectangle<float> frame, int index) {
                const bool pressed = index == 1;
                const auto key = frame.reduced (1.0f, 1.5f);
                ArtStyle::drawKey (g, key, 4.0f, pressed);
                // Letters and arrow are all placed from this shifted area, so they sink together
                // when the key is pressed.
                auto content = key.translated (0.0f, pressed ? 1.0f : 0.0f);
                const auto colour = ArtStyle::Colours::print.withAlpha (pressed ? 0.75f : 1.0f);
                const auto font = fonts.sansBold (12.0f);
                const auto middle = content.getCentreX();
                // Each letter stops 7 from the middle and the arrow takes up 5, which leaves a gap
                // of 2 on either side.
                ArtStyle::printText (g, aToB ? "A" : "B", font, content.withRight (middle - 7.0f).withTrimmedLeft (4.0f), colour,
                                     juce::Justification::centredRight);
                ArtStyle::printText (g, aToB ? "B" : "A", font, content.withLeft (middle + 7.0f).withTrimmedRight (4.0f), colour,
                                     juce::Justification::centredLeft);
                g.setColour (ArtStyle::Colours::pointer.withAlpha (pressed ? 0.75f : 1.0f));
                g.fillPath (
                    ArtStyle::arrow (juce::Rectangle<float> (10.0f, 8.0f).withCentre ({ middle, content.getCentreY() }), true));
            });
    }

    juce::Image fileButton (const ArtStyle::Fonts& fonts, int frameWidth, int frameHeight, int scale)
    {
        return ArtStyle::frameStrip (
            frameWidth, frameHeight, 2, scale, [&fonts] (juce::Graphics& g, juce::Rectangle<float> frame, int index) {
                const bool pressed = index == 1;
                const auto key = frame.reduced (1.0f, 1.5f);
                ArtStyle::drawKey (g, key, 4.0f, pressed);
                // The word sinks by 1 and fades when pressed, in step with the other keys.
                ArtStyle::printText (g, "FILE", fonts.sansBold (12.0f), key.translated (0.0f, pressed ? 1.0f : 0.0f),
                                     ArtStyle::Colours::keyText.withAlpha (pressed ? 0.75f : 1.0f), juce::Justification::centred,
                                     0.12f);
            });
    }

    juce::Image arrowButton (bool pointsRight, int frameWidth, int frameHeight, int scale)
    {
        return ArtStyle::frameStrip (
            frameWidth, frameHeight, 2, scale, [pointsRight] (juce::Graphics& g, juce::Rectangle<float> frame, int index) {
                const bool pressed = index == 1;
                const auto key = frame.reduced (1.0f, 1.5f);
                ArtStyle::drawKey (g, key, 4.0f, pressed);
                // The mark keeps its fixed size of 10 whatever the frame, and moves down by 1 with
                // the pressed key.
                const auto mark =
                    juce::Rectangle<float> (10.0f, 10.0f).withCentre (key.getCentre().translated (0.0f, pressed ? 1.0f : 0.0f));
                g.setColour (ArtStyle::Colours::keyText.withAlpha (pressed ? 0.75f : 1.0f));
                g.fillPath (ArtStyle::arrow (mark, pointsRight));
            });
    }
} // namespace ControlArt
