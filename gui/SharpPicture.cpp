/*
 * Chooses between a 1x image and a 2x one at each draw, and converts 1x source areas to the chosen
 * image's pixels. The choice is made in imageForScale, which is const yet fills in or clears
 * mutable members. Once the 2x size check has failed, compiledIn is empty and later calls return
 * the 1x image straight away.
 */
#include "gui/SharpPicture.h"

#include "resources/Pictures.h"

SharpPicture::SharpPicture (const juce::Image& image)
    : standard (image)
{}

SharpPicture::SharpPicture (Picture picture)
    : standard (sharedPicture (picture, 1))
{
    if (standard.isValid())
        compiledIn = picture;
}

const juce::Image& SharpPicture::imageForScale (float physicalScale) const
{
    if (physicalScale <= doubledAbove || ! compiledIn.has_value())
        return standard;

    if (doubled.isNull())
    {
        doubled = sharedPicture (*compiledIn, 2);
        // A 2x picture that does not decode at twice the size is not used: the 1x one still draws.
        if (doubled.getWidth() != 2 * standard.getWidth() || doubled.getHeight() != 2 * standard.getHeight())
            compiledIn.reset();
    }
    return compiledIn.has_value() ? doubled : standard;
}

void SharpPicture::draw (juce::Graphics& g, juce::Rectangle<int> destination, juce::Rectangle<int> source) const
{
    const auto& image = imageForScale (g.getInternalContext().getPhysicalPixelScaleFactor());
    // A picture 100 pixels wide drawn from its 200-pixel version gives 2, so source x 30 becomes
    // 60. jmax prevents a division by zero when the picture is empty.
    const auto factor = image.getWidth() / juce::jmax (1, standard.getWidth());
    g.drawImage (image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 source.getX() * factor, source.getY() * factor, source.getWidth() * factor, source.getHeight() * factor);
}

void SharpPicture::drawAt (juce::Graphics& g, int x, int y) const
{
    const auto& image = imageForScale (g.getInternalContext().getPhysicalPixelScaleFactor());
    if (&image == &standard)
        g.drawImageAt (standard, x, y);
    else
        draw (g, { x, y, standard.getWidth(), standard.getHeight() }, standard.getBounds());
}
