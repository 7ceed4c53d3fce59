#include "resources/Pictures.h"

#include <algorithm>

juce::Image loadPicture (Picture picture, int scale)
{
    const auto index = static_cast<std::size_t> (picture);
    const auto set = std::find (pictureScales.begin(), pictureScales.end(), scale);
    if (index >= pictureCount || set == pictureScales.end())
        return {};

    const auto& embedded = embeddedPictures[(std::size_t) (set - pictureScales.begin())][index];
    return juce::ImageFileFormat::loadFrom (embedded.data, embedded.size);
}
