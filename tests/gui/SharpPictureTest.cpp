#include "gui/SharpPicture.h"
#include "gui/SorvanButtons.h"
#include "gui/SorvanKnob.h"
#include "gui/SorvanSplashScreen.h"
#include "resources/Pictures.h"
#include "tests/gui/FilmStripTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>

namespace
{
    // The largest difference in any channel between two images of one size, over every pixel.
    int largestDifference (const juce::Image& a, const juce::Image& b)
    {
        int largest = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                      std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
            }
        return largest;
    }

    // Frame k of a picture at a scale, cut out as an image of its own, or that frame enlarged
    // pixel by pixel to twice its size.
    juce::Image frameOf (Picture picture, int scale, int frame)
    {
        const auto strip = loadPicture (picture, scale);
        const auto height = strip.getHeight() / pictureInfo (picture).frames;
        return strip.getClippedImage ({ 0, frame * height, strip.getWidth(), height }).createCopy();
    }

    juce::Image enlarged (const juce::Image& image)
    {
        return image.rescaled (image.getWidth() * 2, image.getHeight() * 2, juce::Graphics::lowResamplingQuality);
    }

    struct WidgetCase
    {
        const char* name;
        Picture picture;
        int frame; // the frame the widget shows as made
        std::function<std::unique_ptr<juce::Component>()> make;
    };

    // A widget drawn through a context scaled by 2 draws its picture's 2x frame, pixel for pixel,
    // where the 1x frame enlarged would look clearly different (the edges of the printed labels,
    // the knob's grip); at 1x it draws its 1x frame exactly as before.
    TEST (SharpPicture, WidgetsDrawThe2xPictureWhenTheContextScalesUp)
    {
        const WidgetCase cases[] = {
            { "FILE key", Picture::fileButton, 0,
              [] {
                  auto button = std::make_unique<Sorvan2StateKickButton> ("fileButton_");
                  button->setFilmStrip (SharpPicture (Picture::fileButton));
                  return button;
              } },
            { "small knob", Picture::smallKnob, 0,
              [] {
                  auto knob = std::make_unique<SorvanKnob> ("depthKnob_");
                  knob->setFilmStrip (SharpPicture (Picture::smallKnob), pictureInfo (Picture::smallKnob).frames);
                  knob->setValue (0.0, juce::dontSendNotification);
                  return knob;
              } },
            { "about screen", Picture::about, 0, [] { return std::make_unique<SorvanSplashScreen> ("aboutContainer_"); } },
        };

        for (const auto& c : cases)
        {
            auto widget = c.make();
            const auto& info = pictureInfo (c.picture);
            widget->setSize (info.width, info.frameHeight());
            widget->setVisible (true);

            const auto atOne = widget->createComponentSnapshot (widget->getLocalBounds(), true, 1.0f);
            EXPECT_EQ (largestDifference (atOne, frameOf (c.picture, 1, c.frame)), 0) << c.name;

            const auto atTwo = widget->createComponentSnapshot (widget->getLocalBounds(), true, 2.0f);
            const auto doubled = frameOf (c.picture, 2, c.frame);
            ASSERT_EQ (atTwo.getBounds(), doubled.getBounds()) << c.name;
            EXPECT_LE (largestDifference (atTwo, doubled), 2) << c.name;
            EXPECT_GT (largestDifference (atTwo, enlarged (frameOf (c.picture, 1, c.frame))), 100) << c.name;
        }
    }

    // Any scale above 1 picks the 2x picture (it is then reduced, which stays sharper than
    // enlarging the 1x one); a plain image has no 2x version and draws itself at every scale.
    TEST (SharpPicture, ChoosesItsImageByTheScale)
    {
        const SharpPicture knob (Picture::smallKnob);
        EXPECT_EQ (knob.getWidth(), 55);
        EXPECT_EQ (knob.imageForScale (1.0f).getWidth(), 55);
        EXPECT_EQ (knob.imageForScale (1.0005f).getWidth(), 55);
        for (const auto scale : { 1.25f, 1.5f, 2.0f, 3.0f })
            EXPECT_EQ (knob.imageForScale (scale).getWidth(), 110) << scale;

        const SharpPicture plain (numberedStrip (10, 10, 2));
        EXPECT_EQ (plain.imageForScale (2.0f).getWidth(), 10);

        const SharpPicture none;
        EXPECT_FALSE (none.isValid());
        juce::Image canvas (juce::Image::ARGB, 4, 4, true);
        juce::Graphics g (canvas);
        none.drawAt (g, 0, 0); // draws nothing, and does not fail
        EXPECT_EQ (canvas.getPixelAt (1, 1).getAlpha(), 0);
    }
} // namespace
