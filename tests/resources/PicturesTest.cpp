/*
 * Checks the pictures the editor draws with by loading them and reading their pixels. Sizes and
 * frame counts are compared with a fixed table, knob strips by where the orange pointer lies in a
 * frame, and the background and overlays by colour or alpha at places taken from the editor's
 * layout or at fixed points. The 2x pictures are then measured against their 1x partners in both
 * directions: reduced they must look alike, enlarged they must not. The colour tests and pixel
 * counters near the top are shared, so changing a threshold there moves several checks at once.
 */
#include "resources/Pictures.h"
#include "gui/EditorLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <array>

namespace
{
    struct Expected
    {
        Picture picture;
        // The height is that of the whole strip, with the frames stacked from top to bottom:
        // smallKnob is 5454 high with 101 frames, so each frame is 54 high.
        int width, height, frames, frameHeight;
    };

    // The sizes and frame counts the editor and its panels are laid out for.
    constexpr std::array<Expected, 25> expectedPictures { {
        { Picture::background, 325, 454, 1, 454 },     { Picture::fileButton, 58, 52, 2, 26 },
        { Picture::presetPrevious, 29, 52, 2, 26 },    { Picture::presetNext, 29, 52, 2, 26 },
        { Picture::abLever, 62, 46, 2, 23 },           { Picture::copyAToB, 75, 50, 2, 25 },
        { Picture::copyBToA, 75, 50, 2, 25 },          { Picture::footSwitch, 90, 396, 4, 99 },
        { Picture::stereoButton, 54, 44, 2, 22 },      { Picture::syncButton, 54, 44, 2, 22 },
        { Picture::typeLever, 48, 240, 3, 80 },        { Picture::smallKnob, 55, 5454, 101, 54 },
        { Picture::largeKnob, 73, 7272, 101, 72 },     { Picture::syncKnob, 55, 1026, 19, 54 },
        { Picture::about, 325, 455, 1, 455 },          { Picture::browserPanel, 325, 454, 1, 454 },
        { Picture::saveAsTitle, 325, 454, 1, 454 },    { Picture::messagePanel, 325, 454, 1, 454 },
        { Picture::warningIcon, 325, 454, 1, 454 },    { Picture::successIcon, 325, 454, 1, 454 },
        { Picture::errorIcon, 325, 454, 1, 454 },      { Picture::okButton, 132, 102, 2, 51 },
        { Picture::cancelButton, 132, 102, 2, 51 },    { Picture::saveButton, 132, 102, 2, 51 },
        { Picture::newFolderButton, 132, 102, 2, 51 },
    } };

    // Light, slightly warm lettering. Full opacity is required, so the soft edges of print on a
    // transparent picture do not count.
    bool isPrint (juce::Colour c) { return c.getAlpha() == 255 && c.getRed() > 190 && c.getGreen() > 180 && c.getBlue() > 170; }

    // Orange: the upper limit on green keeps out white and yellow, the lower one pure red, and the
    // limit on blue keeps out pale tints.
    bool isPointer (juce::Colour c)
    {
        return c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() > 90 && c.getGreen() < 190 && c.getBlue() < 100;
    }

    // The right and bottom edges are exclusive, as in juce::Rectangle, so an empty area counts 0.
    // The plain function pointer accepts the functions above and lambdas without captures.
    int countPixels (const juce::Image& image, juce::Rectangle<int> area, bool (*matches) (juce::Colour))
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += matches (image.getPixelAt (x, y)) ? 1 : 0;
        return count;
    }

    juce::Rectangle<int> toRectangle (const EditorLayout::Bounds& b) { return { b.x, b.y, b.width, b.height }; }

    // Where a knob frame's orange pointer is, relative to the frame's centre.
    juce::Point<float> pointerOffset (const juce::Image& strip, int frameHeight, int frame)
    {
        // The result is the mean position of all pointer pixels minus half the frame's size, so it
        // is independent of which frame of the strip is read. Positive y lies below the centre.
        juce::Point<float> sum;
        int count = 0;
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < strip.getWidth(); ++x)
                if (isPointer (strip.getPixelAt (x, frame * frameHeight + y)))
                {
                    sum += { (float) x, (float) y };
                    ++count;
                }
        // A fatal ASSERT cannot be used in a function that returns a value. The test therefore
        // goes on after a failure, and jmax below keeps an empty count from dividing by zero.
        EXPECT_GT (count, 5) << "frame " << frame << " has no pointer";
        // Pixels are counted by their top left corner, so a pointer centred in a 55 wide frame has
        // mean x 27 and offset 27 - 27.5 = -0.5. Comparisons with zero need a tolerance for that.
        return sum / (float) juce::jmax (1, count) - juce::Point<float> ((float) strip.getWidth(), (float) frameHeight) * 0.5f;
    }

    TEST (Pictures, EveryPictureDecodesToItsSizeAndFrames)
    {
        for (const auto& expected : expectedPictures)
        {
            const auto& info = pictureInfo (expected.picture);
            const auto image = loadPicture (expected.picture);
            // Fatal, since a picture that did not decode has no size worth comparing.
            ASSERT_TRUE (image.isValid()) << info.fileName;
            EXPECT_EQ (image.getWidth(), expected.width) << info.fileName;
            EXPECT_EQ (image.getHeight(), expected.height) << info.fileName;
            EXPECT_EQ (info.frames, expected.frames) << info.fileName;
            // The strip must divide without remainder, or later frames would be cut at a growing
            // offset.
            EXPECT_EQ (expected.height % expected.frames, 0) << info.fileName;
            EXPECT_EQ (info.frameHeight(), expected.frameHeight) << info.fileName;
        }
    }

    TEST (Pictures, KnobPointersTurnClockwiseThroughTheStrip)
    {
        for (const auto picture : { Picture::smallKnob, Picture::largeKnob, Picture::syncKnob })
        {
            const auto& info = pictureInfo (picture);
            const auto strip = loadPicture (picture);
            const auto first = pointerOffset (strip, info.frameHeight(), 0);
            // The frame counts are odd, so this is the exact middle: 101 / 2 gives frame 50 of 0
            // to 100, and 19 / 2 gives frame 9 of 0 to 18.
            const auto middle = pointerOffset (strip, info.frameHeight(), info.frames / 2);
            const auto last = pointerOffset (strip, info.frameHeight(), info.frames - 1);

            EXPECT_LT (first.x, 0.0f) << info.fileName; // lower left at the minimum
            EXPECT_GT (first.y, 0.0f) << info.fileName;
            EXPECT_NEAR (middle.x, 0.0f, 1.5f) << info.fileName; // straight up in the middle
            EXPECT_LT (middle.y, 0.0f) << info.fileName;
            EXPECT_GT (last.x, 0.0f) << info.fileName; // lower right at the maximum
            EXPECT_GT (last.y, 0.0f) << info.fileName;

            // Each step turns the pointer on: no two neighbouring frames are the same picture.
            for (int k = 0; k + 1 < info.frames; ++k)
                EXPECT_NE (pointerOffset (strip, info.frameHeight(), k), pointerOffset (strip, info.frameHeight(), k + 1))
                    << info.fileName << " frames " << k << " and " << k + 1;
        }
    }

    TEST (Pictures, BackgroundFillsTheWindowAndCarriesTheHotSpotsArt)
    {
        const auto background = loadPicture (Picture::background);
        // ASSERT stops at the first pixel that is not opaque; a wholly transparent background
        // would otherwise report 325 x 454 = 147550 failures.
        for (int y = 0; y < background.getHeight(); ++y)
            for (int x = 0; x < background.getWidth(); ++x)
                ASSERT_EQ (background.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;

        // The type words are printed where their invisible shortcut buttons lie.
        for (const auto& word : EditorLayout::typeWords)
            EXPECT_GT (countPixels (background, toRectangle (word.bounds), isPrint), 10) << word.text;

        // The name plate lies under the about hot spot: a dark plate with light lettering.
        const auto plate = toRectangle (EditorLayout::aboutShowButton).reduced (8);
        // The plate was trimmed by 8 pixels on each side, which keeps the hot spot's border out of
        // the count. The dark sample below is taken 2 pixels inside that, 10 from the hot spot's
        // left edge.
        EXPECT_GT (countPixels (background, plate, isPrint), 40);
        EXPECT_LT (background.getPixelAt (plate.getX() + 2, plate.getCentreY()).getBrightness(), 0.2f);

        // The preset name is written in black over a light yellow field.
        const auto field = background.getPixelAt (EditorLayout::presetMenu.x + 20, (int) EditorLayout::presetMenu.centreY());
        EXPECT_GT (field.getRed(), 200);
        EXPECT_GT (field.getGreen(), 200);
        // Blue well below red is what tells yellow from white: with red at 250, blue must be under
        // 220.
        EXPECT_LT (field.getBlue(), field.getRed() - 30);
    }

    TEST (Pictures, OverlaysAreTransparentOutsideTheirArt)
    {
        struct Probe
        {
            Picture picture;
            // One point that must be fully transparent and one that must be nearly opaque, in 1x
            // pixels. If an overlay's art is moved or redrawn, its points have to be chosen again.
            juce::Point<int> clear, drawn;
        };
        const std::array<Probe, 6> probes { {
            { Picture::about, { 4, 30 }, { 30, 400 } },
            { Picture::messagePanel, { 3, 80 }, { 162, 360 } },
            { Picture::saveAsTitle, { 20, 200 }, { 162, 30 } },
            { Picture::warningIcon, { 162, 100 }, { 162, 140 } },
            { Picture::successIcon, { 120, 134 }, { 162, 120 } },
            { Picture::errorIcon, { 162, 175 }, { 150, 134 } },
        } };
        for (const auto& probe : probes)
        {
            const auto image = loadPicture (probe.picture);
            EXPECT_EQ (image.getPixelAt (probe.clear.x, probe.clear.y).getAlpha(), 0) << pictureInfo (probe.picture).fileName;
            EXPECT_GT (image.getPixelAt (probe.drawn.x, probe.drawn.y).getAlpha(), 200) << pictureInfo (probe.picture).fileName;
        }

        // The about screen leaves the version label's place free of lettering.
        const auto about = loadPicture (Picture::about);
        // Any lettering here would show through behind the version text, so not one bright pixel
        // is allowed.
        EXPECT_EQ (countPixels (about, toRectangle (EditorLayout::aboutVersionLabel),
                                [] (juce::Colour c) { return c.getBrightness() > 0.5f; }),
                   0);
    }
} // namespace

namespace
{
    // Mean difference per channel between a 2x picture reduced by averaging each 2 x 2 block
    // and its 1x picture, both premultiplied.
    double meanDifferenceReduced (const juce::Image& doubled, const juce::Image& standard)
    {
        // Both images must be ARGB, because four bytes are read per pixel, and the doubled one
        // must cover twice the width and height. The raw bytes are premultiplied, so the colour of
        // fully transparent pixels does not affect the mean.
        const juce::Image::BitmapData big (doubled, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData small (standard, juce::Image::BitmapData::readOnly);
        double sum = 0.0;
        for (int y = 0; y < standard.getHeight(); ++y)
            for (int x = 0; x < standard.getWidth(); ++x)
            {
                const auto* p = small.getPixelPointer (x, y);
                for (int c = 0; c < 4; ++c)
                {
                    const auto block = big.getPixelPointer (2 * x, 2 * y)[c] + big.getPixelPointer (2 * x + 1, 2 * y)[c]
                        + big.getPixelPointer (2 * x, 2 * y + 1)[c] + big.getPixelPointer (2 * x + 1, 2 * y + 1)[c];
                    // Dividing by 4.0 keeps fractions: a block of 10, 10, 11, 11 averages 10.5 and
                    // differs from 10 by 0.5. An integer division would hide that.
                    sum += std::abs (block / 4.0 - p[c]);
                }
            }
        return sum / (standard.getWidth() * standard.getHeight() * 4.0);
    }

    // How many pixels of a 2x picture differ clearly from the 1x picture enlarged pixel by pixel.
    int pixelsUnlikeEnlarged (const juce::Image& doubled, const juce::Image& standard)
    {
        int count = 0;
        for (int y = 0; y < doubled.getHeight(); ++y)
            for (int x = 0; x < doubled.getWidth(); ++x)
            {
                // Integer division maps each 2 x 2 block to one pixel: x = 6 and x = 7 both look
                // at 3. A picture merely enlarged this way would therefore count 0.
                const auto a = doubled.getPixelAt (x, y), b = standard.getPixelAt (x / 2, y / 2);
                const auto channel = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                                 std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
                // The channel that differs most decides, and it must differ by more than 48 of
                // 255, so faint shading differences are not taken for new detail.
                count += channel > 48 ? 1 : 0;
            }
        return count;
    }

    // Each 2x picture is twice the size with the same frames, shows the same design (reduced to
    // 1x it comes close to the 1x picture, so frames line up too) and is drawn anew at the finer
    // resolution rather than enlarged.
    TEST (Pictures, Every2xPictureIsTheSameDesignAtTwiceTheResolution)
    {
        // No picture may come back for a scale of 3; only 1 and 2 are used below.
        EXPECT_FALSE (loadPicture (Picture::background, 3).isValid());

        for (const auto& info : pictureCatalog)
        {
            // Converted because the byte comparison needs four channels in the same order, even
            // where a picture decodes without alpha.
            const auto standard = loadPicture (info.picture, 1).convertedToFormat (juce::Image::ARGB);
            const auto doubled = loadPicture (info.picture, 2).convertedToFormat (juce::Image::ARGB);
            ASSERT_TRUE (doubled.isValid()) << info.fileName;
            EXPECT_EQ (doubled.getWidth(), 2 * info.width) << info.fileName;
            EXPECT_EQ (doubled.getHeight(), 2 * info.height) << info.fileName;
            EXPECT_EQ (doubled.getHeight() % info.frames, 0) << info.fileName;

            // The two limits work against each other: a mean under 5 of 255, about 2 %, demands
            // the same design, while over 40 clearly different pixels rule out a plain
            // enlargement.
            EXPECT_LT (meanDifferenceReduced (doubled, standard), 5.0) << info.fileName;
            EXPECT_GT (pixelsUnlikeEnlarged (doubled, standard), 40) << info.fileName;
        }

        // The knobs' frames line up: each 2x frame's pointer lies where its 1x frame's does, twice as far out.
        for (const auto picture : { Picture::smallKnob, Picture::largeKnob, Picture::syncKnob })
        {
            const auto& info = pictureInfo (picture);
            const auto standard = loadPicture (picture, 1), doubled = loadPicture (picture, 2);
            for (const auto frame : { 0, info.frames / 2, info.frames - 1 })
            {
                // An offset of (-10, 12) at 1x is expected at (-20, 24) at 2x. Counting by pixel
                // corners alone shifts the 2x mean by 0.5 on each axis, about 0.7 in distance,
                // which the limit of 2 pixels leaves room for.
                const auto expected = pointerOffset (standard, info.frameHeight(), frame) * 2.0f;
                EXPECT_LT (pointerOffset (doubled, 2 * info.frameHeight(), frame).getDistanceFrom (expected), 2.0f)
                    << info.fileName << " frame " << frame;
            }
        }
    }
} // namespace
