/*
 * Finds a compiled-in picture by scale and index and hands its bytes to JUCE, either for a fresh
 * decode or through the shared image cache; a failed lookup becomes a null image on both paths.
 */
#include "resources/Pictures.h"

#include <algorithm>

namespace
{
    // The compiled-in bytes of a picture at a scale, or nullptr when there are none.
    const EmbeddedPicture* embeddedPicture (Picture picture, int scale)
    {
        const auto index = static_cast<std::size_t> (picture);
        const auto set = std::find (pictureScales.begin(), pictureScales.end(), scale);
        if (index >= pictureCount || set == pictureScales.end())
            return nullptr;
        // The position in pictureScales is also the first index of embeddedPictures, so both must
        // keep the same order.
        return &embeddedPictures[(std::size_t) (set - pictureScales.begin())][index];
    }
}

juce::Image loadPicture (Picture picture, int scale)
{
    const auto* embedded = embeddedPicture (picture, scale);
    return embedded != nullptr ? juce::ImageFileFormat::loadFrom (embedded->data, embedded->size) : juce::Image();
}

juce::Image sharedPicture (Picture picture, int scale)
{
    const auto* embedded = embeddedPicture (picture, scale);
    return embedded != nullptr ? juce::ImageCache::getFromMemory (embedded->data, (int) embedded->size) : juce::Image();
}
