/*
 * Paints the panels that open over the editor, with their title, status icons and buttons. All but
 * the buttons open a Canvas at the 1x size and scale, draw through its graphics context and return
 * its image; the buttons are strips of two frames made by frameStrip. Most positions are fixed
 * numbers in 1x units, so a change of picture size does not move the contents along. The about
 * text is the exception: its paragraphs flow, each starting from where the one before ended.
 */
#include "tools/artwork/PanelArt.h"

#include "gui/EditorLayout.h"

namespace PanelArt
{
    namespace
    {
        using namespace ArtStyle;

        const juce::Colour lightGrey (0xffd3d3d3);

        // The fill is about 95 percent opaque, so whatever lies beneath shows through faintly. The
        // outline is centred on the edge and reaches half a unit outside the box.
        void drawDarkBox (juce::Graphics& g, juce::Rectangle<float> box, float cornerSize)
        {
            juce::Path shape;
            shape.addRoundedRectangle (box, cornerSize);
            g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xf2323038), box.getY(), juce::Colour (0xf21c1b20),
                                                               box.getBottom()));
            g.fillPath (shape);
            g.setColour (juce::Colours::white.withAlpha (0.18f));
            g.strokePath (shape, juce::PathStrokeType (1.0f));
        }

        // y is the line's top edge, and left and right are both positions rather than a start and
        // a width.
        void rule (juce::Graphics& g, float y, float left, float right, float alpha = 0.45f)
        {
            g.setColour (lightGrey.withAlpha (alpha));
            g.fillRect (juce::Rectangle<float> (left, y, right - left, 1.0f));
        }

        // Lines of text, one under another, centred in a column.
        float textLines (juce::Graphics& g, const juce::StringArray& lines, const juce::Font& font, juce::Colour colour,
                         float left, float right, float top, float lineHeight)
        {
            g.setFont (font);
            g.setColour (colour);
            for (const auto& line : lines)
            {
                g.drawText (line, juce::Rectangle<float> (left, top, right - left, lineHeight), juce::Justification::centred,
                            false);
                // An empty string draws nothing but still takes up a line, which the about text
                // uses as a paragraph break.
                top += lineHeight;
            }
            // The position just below the last line, from which the caller places what follows:
            // six lines of 14 starting at 146 return 230.
            return top;
        }
    } // namespace

    juce::Image about (const Fonts& fonts, int width, int height, int scale)
    {
        Canvas canvas (width, height, scale);
        auto& g = canvas.g;
        // The box reaches to 312 across and 406 down, so the picture has to be larger than that to
        // show it whole.
        const juce::Rectangle<float> box (12.0f, 52.0f, 300.0f, 354.0f);
        drawDarkBox (g, box, 12.0f);
        const auto left = box.getX() + 14.0f;
        const auto right = box.getRight() - 14.0f;

        g.setFont (fonts.serifBoldItalic (28.0f));
        g.setColour (Colours::print);
        g.drawText ("Sorvan", juce::Rectangle<float> (left, 58.0f, right - left, 32.0f), juce::Justification::centred, false);
        g.setFont (fonts.sansBold (15.0f));
        g.setColour (Colours::pointer);
        g.drawText ("Wendrel QT2090", juce::Rectangle<float> (left, 90.0f, right - left, 20.0f), juce::Justification::centred,
                    false);

        // "Version:" ends just left of where the version text is written in.
        const auto& label = EditorLayout::aboutVersionLabel;
        g.setFont (fonts.sans (13.0f));
        g.setColour (lightGrey);
        // The label is set against the right end of its area, 3 before the version text. The area
        // starts at 26, so a version text placed at 160 would leave it from 26 to 157.
        g.drawText (
            "Version:", juce::Rectangle<float> (left, (float) label.y, (float) label.x - 3.0f - left, (float) label.height),
            juce::Justification::centredRight, false);

        // This rule and the paragraph under it do not follow the version label, which therefore
        // has to end above 136.
        rule (g, 136.0f, left, right);
        auto y = textLines (g,
                            { "Three vintage flanger circuits, modelled", "stage by stage: emphasis filters, bucket",
                              "brigade delay, triangle sweep, regeneration.", "",
                              "Circuit modelling, DSP and artwork:", "the Sorvan engineering team" },
                            fonts.sans (10.5f), lightGrey, left, right, 146.0f, 14.0f);
        rule (g, y + 8.0f, left, right);
        y = textLines (g,
                       { "VST is a registered trademark of", "Steinberg Media Technologies GmbH.",
                         "LV2 is an open plug-in standard of the", "LV2 project. Linux is a registered trademark",
                         "of Linus Torvalds. All other trademarks", "belong to their owners." },
                       fonts.sans (9.5f), lightGrey.withAlpha (0.8f), left, right, y + 18.0f, 13.0f);
        // The second paragraph runs from 248 to 326, so this rule lies at 334 and the last two
        // lines end at 370. The closing hint starts at 386, which leaves room for one more line of
        // 13 in all the text above.
        rule (g, y + 8.0f, left, right);
        textLines (g,
                   { juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 2026 Sorvan. All rights reserved.")),
                     "This software is licensed, not sold." },
                   fonts.sans (9.5f), lightGrey.withAlpha (0.8f), left, right, y + 18.0f, 13.0f);

        g.setFont (fonts.sans (8.5f));
        g.setColour (lightGrey.withAlpha (0.5f));
        // Placed from the bottom of the box, so it stays put when the text above grows.
        g.drawText ("click anywhere to close", juce::Rectangle<float> (left, box.getBottom() - 20.0f, right - left, 12.0f),
                    juce::Justification::centred, false);
        return canvas.image;
    }

    juce::Image browserPanel (int width, int height, int scale)
    {
        Canvas canvas (width, height, scale);
        auto& g = canvas.g;
        const juce::Rectangle<float> panel (0.0f, 0.0f, (float) width, (float) height);
        g.setGradientFill (
            juce::ColourGradient::vertical (juce::Colour (0xff34333a), 0.0f, Colours::panel.darker (0.3f), (float) height));
        g.fillRoundedRectangle (panel, 10.0f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        // Moving the outline in by half its thickness keeps all of it inside the picture; on the
        // edge itself, half would be cut off.
        g.drawRoundedRectangle (panel.reduced (0.5f), 10.0f, 1.0f);
        rule (g, 48.0f, 14.0f, (float) width - 14.0f, 0.6f);
        return canvas.image;
    }

    juce::Image saveAsTitle (const Fonts& fonts, int width, int height, int scale)
    {
        Canvas canvas (width, height, scale);
        auto& g = canvas.g;
        // The words are all this picture draws, with no backing of its own.
        printText (g, "SAVE AS", fonts.sansBold (15.0f), { 0.0f, 24.0f, (float) width, 13.0f }, lightGrey,
                   juce::Justification::centred, 0.2f);
        return canvas.image;
    }

    juce::Image messagePanel (int width, int height, int scale)
    {
        Canvas canvas (width, height, scale);
        auto& g = canvas.g;
        const auto box = juce::Rectangle<float> (6.0f, 88.0f, 312.0f, 280.0f);
        juce::Path shape;
        shape.addRoundedRectangle (box, 12.0f);
        // The shadow has to come before the box that covers it. The box keeps 6 clear of the
        // picture's left edge, which gives the shadow some room there.
        drawShadow (g, shape, 8.0f, { 0, 4 }, 0.6f);
        drawDarkBox (g, box, 12.0f);
        return canvas.image;
    }

    juce::Image icon (Icon kind, int width, int height, int scale)
    {
        Canvas canvas (width, height, scale);
        auto& g = canvas.g;
        // The symbol is centred across the picture but stands at a fixed height, from 114.5 to
        // 154.5; the height argument sizes the canvas and does not move it.
        const auto area = juce::Rectangle<float> (40.0f, 40.0f).withCentre ({ (float) width * 0.5f, 134.5f });

        juce::Path symbol;
        if (kind == Icon::warning)
        {
            symbol.addTriangle (area.getCentreX(), area.getY() + 1.0f, area.getRight(), area.getBottom() - 3.0f, area.getX(),
                                area.getBottom() - 3.0f);
            symbol = symbol.createPathWithRoundedCorners (4.0f);
        }
        else
        {
            symbol.addEllipse (area);
        }
        drawShadow (g, symbol, 3.0f, { 0, 2 }, 0.5f);

        // A kind that is neither warning nor success takes the red here and the cross below.
        const auto fill = kind == Icon::warning ? juce::Colour (0xfff5c518)
            : kind == Icon::success             ? juce::Colour (0xff2fb24c)
                                                : juce::Colour (0xffd9302a);
        g.setGradientFill (
            juce::ColourGradient::vertical (fill.brighter (0.25f), area.getY(), fill.darker (0.2f), area.getBottom()));
        g.fillPath (symbol);

        const juce::PathStrokeType stroke (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        const auto c = area.getCentre();
        juce::Path mark;
        if (kind == Icon::warning)
        {
            g.setColour (juce::Colour (0xff1d1b20));
            mark.startNewSubPath (c.x, c.y - 7.0f);
            mark.lineTo (c.x, c.y + 5.0f);
            // With its round ends the bar reaches 7 below the centre, and the dot begins at 9.3,
            // so a gap of 2.3 separates them.
            g.strokePath (mark, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.fillEllipse (juce::Rectangle<float> (4.4f, 4.4f).withCentre ({ c.x, c.y + 11.5f }));
            // The warning leaves here because its mark is dark and already drawn; the code below
            // strokes the other two in white.
            return canvas.image;
        }

        if (kind == Icon::success)
        {
            mark.startNewSubPath (c.x - 9.0f, c.y + 1.0f);
            mark.lineTo (c.x - 2.5f, c.y + 7.5f);
            mark.lineTo (c.x + 9.5f, c.y - 6.5f);
        }
        else
        {
            // Two separate subpaths, so the strokes cross without a line joining the end of one to
            // the start of the next.
            mark.startNewSubPath (c.x - 7.5f, c.y - 7.5f);
            mark.lineTo (c.x + 7.5f, c.y + 7.5f);
            mark.startNewSubPath (c.x + 7.5f, c.y - 7.5f);
            mark.lineTo (c.x - 7.5f, c.y + 7.5f);
        }
        g.setColour (juce::Colours::white);
        g.strokePath (mark, stroke);
        return canvas.image;
    }

    // Frame 0 is released and frame 1 pressed. The key stands in by 4 at the sides and 5 at the
    // top and bottom, so it is smaller than the frame, and a long word has to fit that narrower
    // width.
    juce::Image panelButton (const Fonts& fonts, const juce::String& word, int frameWidth, int frameHeight, int scale)
    {
        return frameStrip (frameWidth, frameHeight, 2, scale,
                           [&fonts, word] (juce::Graphics& g, juce::Rectangle<float> frame, int index) {
                               const bool pressed = index == 1;
                               const auto key = frame.reduced (4.0f, 5.0f);
                               drawKey (g, key, 8.0f, pressed);
                               printText (g, word, fonts.sansBold (14.0f), key.translated (0.0f, pressed ? 1.0f : 0.0f),
                                          lightGrey.withAlpha (pressed ? 0.75f : 1.0f), juce::Justification::centred, 0.12f);
                           });
    }
} // namespace PanelArt
