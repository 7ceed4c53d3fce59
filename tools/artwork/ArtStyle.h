#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// The pedal's palette, type faces and the drawing steps that several pictures share.
namespace ArtStyle
{
    namespace Colours
    {
        inline const juce::Colour enamel { 0xff5b2d8e };
        inline const juce::Colour enamelLight { 0xff7d4fb6 };
        inline const juce::Colour enamelDark { 0xff2f1448 };
        inline const juce::Colour topStrip { 0xff1b191f };
        inline const juce::Colour display { 0xfff4edb6 };
        inline const juce::Colour print { 0xfff5efe4 };
        inline const juce::Colour knob { 0xff1d1c21 };
        inline const juce::Colour pointer { 0xffff8a1e };
        inline const juce::Colour ledLit { 0xffff2b1c };
        inline const juce::Colour ledDark { 0xff4b1414 };
        inline const juce::Colour keyText { 0xffd3d3d3 };
        inline const juce::Colour panel { 0xff2c2b30 };
    } // namespace Colours

    // The type faces, read from the DejaVu font files so that every machine draws the same glyphs.
    class Fonts
    {
    public:
        // Throws std::runtime_error when a font file is missing.
        explicit Fonts (const juce::File& folder);

        juce::Font sans (float height) const { return withHeight (sansRegular, height); }
        juce::Font sansBold (float height) const { return withHeight (sansHeavy, height); }
        juce::Font condensedBold (float height) const { return withHeight (condensedHeavy, height); }
        juce::Font serifBoldItalic (float height) const { return withHeight (serifItalic, height); }

    private:
        static juce::Typeface::Ptr load (const juce::File& folder, const char* fileName);
        static juce::Font withHeight (const juce::Typeface::Ptr& typeface, float height);

        juce::Typeface::Ptr sansRegular, sansHeavy, condensedHeavy, serifItalic;
    };

    // Text with a faint shadow under it, as ink printed on a lacquered face.
    void printText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                    juce::Colour colour, juce::Justification justification = juce::Justification::centred,
                    float letterSpacing = 0.0f);

    // A dark push key with a bevel; pressed keys sit lower and lose their highlight.
    void drawKey (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, bool pressed);

    // A recessed seat in the face that a control sits in.
    void drawSeat (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

    // A round LED in a chrome bezel; a lit LED glows around itself.
    void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, bool lit);

    // A cross-head screw.
    void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);

    // A filled path with a soft shadow under it.
    void drawShadow (juce::Graphics& g, const juce::Path& shape, float blurRadius, juce::Point<int> offset,
                     float opacity = 0.55f);

    // A transparent picture drawn in its 1x coordinates at a whole-number scale: the image holds
    // scale x scale pixels for each 1x pixel and the context maps 1x coordinates onto them, so
    // paths, gradients and glyphs are drawn at the finer resolution rather than enlarged.
    struct Canvas
    {
        Canvas (int width, int height, int scale);

        juce::Image image;
        juce::Graphics g;
    };

    // Draws one frame of a film strip into a frame-sized area at the origin, in 1x coordinates.
    using DrawFrame = std::function<void (juce::Graphics&, juce::Rectangle<float> frame, int index)>;

    // A transparent film strip whose frames are each drawn with their own origin and clip.
    juce::Image frameStrip (int frameWidth, int frameHeight, int frames, int scale, const DrawFrame& drawFrame);

    // A horizontal chrome gradient across an area.
    juce::ColourGradient chrome (juce::Rectangle<float> area);

    // A triangle pointing left or right, centred in an area.
    juce::Path arrow (juce::Rectangle<float> area, bool pointsRight);
} // namespace ArtStyle
