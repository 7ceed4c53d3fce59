#include "resources/Pictures.h"

juce::Image loadPicture (Picture picture)
{
    const auto index = static_cast<std::size_t> (picture);
    if (index >= pictureCount)
        return {};

    const auto& embedded = embeddedPictures[index];
    return juce::ImageFileFormat::loadFrom (embedded.data, embedded.size);
}
