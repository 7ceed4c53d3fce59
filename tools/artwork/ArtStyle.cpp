/*
 * Loads the typefaces and paints the text, keys, seats, LEDs and screws that the pedal's pictures
 * are put together from. The drawing functions keep nothing between calls: they paint into the
 * caller's graphics context in its current coordinates, and leave their last colour, gradient or
 * font set there. Canvas provides such a context over a scaled image, and frameStrip calls back
 * once per frame on a single Canvas. Layers are painted from back to front, so the order of the
 * steps inside each function decides what stays visible.
 */
#include "tools/artwork/ArtStyle.h"

#include <cmath>
#include <stdexcept>

namespace ArtStyle
{
    Fonts::Fonts (const juce::File& folder)
        : sansRegular (load (folder, "DejaVuSans.ttf"))
        , sansHeavy (load (folder, "DejaVuSans-Bold.ttf"))
        , condensedHeavy (load (folder, "DejaVuSansCondensed-Bold.ttf"))
        , serifItalic (load (folder, "DejaVuSerif-BoldItalic.ttf"))
    {}

    // An unreadable or empty file and data that is not a usable font both throw, so a picture is
    // never drawn in a substitute face. The constructor loads all four faces while initialising
    // its members, so a Fonts object that exists is complete.
    juce::Typeface::Ptr Fonts::load (const juce::File& folder, const char* fileName)
    {
        juce::MemoryBlock data;
        const auto file = folder.getChildFile (fileName);
        if (! file.loadFileAsData (data) || data.isEmpty())
            throw std::runtime_error ("cannot read the font " + file.getFullPathName().toStdString());

        auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        if (typeface == nullptr)
            throw std::runtime_error ("cannot load the font " + file.getFullPathName().toStdString());
        return typeface;
    }

    juce::Font Fonts::withHeight (const juce::Typeface::Ptr& typeface, float height)
    {
        return juce::Font (typeface).withHeight (height);
    }

    void printText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                    juce::Colour colour, juce::Justification justification, float letterSpacing)
    {
        // The spacing is a proportion of the font height, so it scales with the text.
        const auto spaced = font.withExtraKerningFactor (letterSpacing);
        g.setFont (spaced);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        // The shadow is one unit lower in the context's coordinates, which is two pixels on a
        // Canvas of scale 2. The false turns off ellipses, so text that is too wide is not
        // shortened with dots.
        g.drawText (text, area.translated (0.0f, 1.0f), justification, false);
        g.setColour (colour);
        g.drawText (text, area, justification, false);
    }

    void drawKey (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, bool pressed)
    {
        // Drop edge under the key, then the face, then the bevel lines.
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRoundedRectangle (area.translated (0.0f, 1.0f), cornerSize);

        // The face is one unit shorter than the area and changes sides: in a key 20 high it covers
        // 0 to 19 when released and 1 to 20 when pressed, so it appears to sink. The gradient
        // turns round too, from light at the top to dark at the top.
        auto face = pressed ? area.withTrimmedTop (1.0f) : area.withTrimmedBottom (1.0f);
        const auto top = pressed ? juce::Colour (0xff1c1a21) : juce::Colour (0xff403b48);
        const auto bottom = pressed ? juce::Colour (0xff2a2730) : juce::Colour (0xff1f1c24);
        g.setGradientFill (juce::ColourGradient::vertical (top, face.getY(), bottom, face.getBottom()));
        g.fillRoundedRectangle (face, cornerSize);

        g.setColour (juce::Colours::black.withAlpha (0.85f));
        // A stroke is centred on its path, so insetting by half its width keeps the line inside
        // the face.
        g.drawRoundedRectangle (face.reduced (0.5f), cornerSize, 1.0f);

        if (! pressed)
        {
            g.setColour (juce::Colours::white.withAlpha (0.16f));
            // Stops short by the corner size at both ends, so the straight line does not run into
            // the rounded corners.
            g.drawHorizontalLine (juce::roundToInt (face.getY() + 1.5f), face.getX() + cornerSize, face.getRight() - cornerSize);
        }
    }

    void drawSeat (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
    {
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRoundedRectangle (area, cornerSize);
        // Light catches the lower edge of a recess, shadow its upper edge.
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        // Drawn lower and before the dark outline, so a thin light edge stays visible beneath the
        // bottom of the seat.
        g.drawRoundedRectangle (area.translated (0.0f, 0.7f), cornerSize, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.drawRoundedRectangle (area, cornerSize, 1.0f);
    }

    void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, bool lit)
    {
        // All sizes follow from the radius: for 10 the bezel is 28 across and the lens 20, leaving
        // a chrome ring 4 wide.
        const auto bezel = juce::Rectangle<float> (radius * 2.8f, radius * 2.8f).withCentre (centre);
        g.setGradientFill (chrome (bezel));
        g.fillEllipse (bezel);
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.drawEllipse (bezel.reduced (0.5f), 0.8f);

        const auto lens = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
        if (lit)
        {
            // For radius 10 the glow is 56 across. It fades to fully transparent exactly at its
            // rim, so no edge shows, and it goes over the bezel but under the lens.
            const auto glow = lens.expanded (radius * 1.8f);
            g.setGradientFill (juce::ColourGradient (Colours::ledLit.withAlpha (0.8f), centre, Colours::ledLit.withAlpha (0.0f),
                                                     { glow.getRight(), centre.y }, true));
            g.fillEllipse (glow);
            g.setGradientFill (
                juce::ColourGradient (juce::Colour (0xffffd0b0), centre, Colours::ledLit, { lens.getRight(), centre.y }, true));
        }
        else
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6a2020), centre.translated (0.0f, -radius * 0.3f),
                                                     Colours::ledDark.darker (0.6f), { lens.getRight(), centre.y }, true));
        }
        // Both branches above leave their gradient as the current fill, and this paints the lens
        // with it.
        g.fillEllipse (lens);

        // The lens' specular spot.
        g.setColour (juce::Colours::white.withAlpha (lit ? 0.8f : 0.35f));
        g.fillEllipse (juce::Rectangle<float> (radius * 0.7f, radius * 0.5f)
                           .withCentre (centre.translated (-radius * 0.3f, -radius * 0.45f)));
    }

    void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
    {
        const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
        juce::Path round;
        round.addEllipse (head);
        drawShadow (g, round, 2.0f, { 1, 1 }, 0.5f);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeeeef2), centre.translated (-radius * 0.5f, -radius * 0.5f),
                                                 juce::Colour (0xff77777f), { head.getRight(), head.getBottom() }, true));
        g.fillEllipse (head);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (head.reduced (0.4f), 0.8f);

        juce::Path cross;
        const auto slot = juce::Rectangle<float> (radius * 1.4f, radius * 0.32f).withCentre (centre);
        cross.addRectangle (slot);
        // The second bar is the first turned a quarter turn about the centre. The whole cross is
        // then turned by slotAngle, in radians.
        cross.addRectangle (
            slot.transformedBy (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi, centre.x, centre.y)));
        cross.applyTransform (juce::AffineTransform::rotation (slotAngle, centre.x, centre.y));
        g.setColour (juce::Colour (0xff3a3a40));
        g.fillPath (cross);
    }

    void drawShadow (juce::Graphics& g, const juce::Path& shape, float blurRadius, juce::Point<int> offset, float opacity)
    {
        // Paints the shadow alone and not the shape, so the caller fills the shape afterwards, as
        // drawScrew does.
        juce::DropShadow (juce::Colours::black.withAlpha (opacity), juce::roundToInt (blurRadius), offset).drawForPath (g, shape);
    }

    // The context draws into the image, so image must stay declared before g. A 100 by 50 canvas
    // at scale 2 holds 200 by 100 pixels.
    Canvas::Canvas (int width, int height, int scale)
        : image (juce::Image::ARGB, width * scale, height * scale, true)
        , g (image)
    {
        if (scale != 1)
            g.addTransform (juce::AffineTransform::scale ((float) scale));
    }

    juce::Image frameStrip (int frameWidth, int frameHeight, int frames, int scale, const DrawFrame& drawFrame)
    {
        Canvas canvas (frameWidth, frameHeight * frames, scale);
        auto& g = canvas.g;
        for (int frame = 0; frame < frames; ++frame)
        {
            // Restores origin and clip after each frame. Both calls below build on the current
            // state, so without this the offsets would add up and frame 2 would land three frames
            // down instead of two. The clip comes after the origin because it is measured from it.
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (0, frame * frameHeight);
            g.reduceClipRegion (0, 0, frameWidth, frameHeight);
            drawFrame (g, { 0.0f, 0.0f, (float) frameWidth, (float) frameHeight }, frame);
        }
        // An Image is a counted handle to its pixels, so they outlive the Canvas without being
        // copied.
        return canvas.image;
    }

    juce::ColourGradient chrome (juce::Rectangle<float> area)
    {
        // The gradient runs diagonally, from the top left corner to the bottom right, with bright
        // bands at 30% and 80% of the way.
        juce::ColourGradient gradient (juce::Colour (0xff8d8d96), area.getX(), area.getY(), juce::Colour (0xff6c6c74),
                                       area.getRight(), area.getBottom(), false);
        gradient.addColour (0.3, juce::Colour (0xfff4f4f8));
        gradient.addColour (0.55, juce::Colour (0xffa9a9b2));
        gradient.addColour (0.8, juce::Colour (0xffdcdce2));
        return gradient;
    }

    juce::Path arrow (juce::Rectangle<float> area, bool pointsRight)
    {
        const auto h = area.getHeight();
        // The width comes from the height alone: an area 10 high gives an arrow 9 wide, which
        // stays inside only if the area is at least that wide.
        const auto w = h * 0.9f;
        const auto box = juce::Rectangle<float> (w, h).withCentre (area.getCentre());
        juce::Path triangle;
        if (pointsRight)
            triangle.addTriangle (box.getX(), box.getY(), box.getRight(), box.getCentreY(), box.getX(), box.getBottom());
        else
            triangle.addTriangle (box.getRight(), box.getY(), box.getX(), box.getCentreY(), box.getRight(), box.getBottom());
        return triangle;
    }
} // namespace ArtStyle
