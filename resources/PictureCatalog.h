#pragma once

#include <array>
#include <cstddef>
#include <string>

// Every picture that the editor and its panels draw. A picture is one PNG; controls keep their
// frames stacked top to bottom in it, each frame the picture's width and height / frames tall.
enum class Picture
{
    background,
    fileButton,
    presetPrevious,
    presetNext,
    abLever,
    copyAToB,
    copyBToA,
    footSwitch,
    stereoButton,
    syncButton,
    typeLever,
    smallKnob,
    largeKnob,
    syncKnob,
    about,
    browserPanel,
    saveAsTitle,
    messagePanel,
    warningIcon,
    successIcon,
    errorIcon,
    okButton,
    cancelButton,
    saveButton,
    newFolderButton,
    count
};

struct PictureInfo
{
    Picture picture;
    const char* fileName;
    int width;
    int height;
    int frames;

    constexpr int frameHeight() const noexcept { return height / frames; }
};

inline constexpr std::size_t pictureCount = static_cast<std::size_t> (Picture::count);

// clang-format off
inline constexpr std::array<PictureInfo, pictureCount> pictureCatalog { {
    { Picture::background,      "background.png",        325,  454,   1 },
    { Picture::fileButton,      "file-button.png",        58,   52,   2 },
    { Picture::presetPrevious,  "preset-previous.png",    29,   52,   2 },
    { Picture::presetNext,      "preset-next.png",        29,   52,   2 },
    { Picture::abLever,         "ab-lever.png",           62,   46,   2 },
    { Picture::copyAToB,        "copy-a-to-b.png",        75,   50,   2 },
    { Picture::copyBToA,        "copy-b-to-a.png",        75,   50,   2 },
    { Picture::footSwitch,      "foot-switch.png",        90,  396,   4 },
    { Picture::stereoButton,    "stereo-button.png",      54,   44,   2 },
    { Picture::syncButton,      "sync-button.png",        54,   44,   2 },
    { Picture::typeLever,       "type-lever.png",         48,  240,   3 },
    { Picture::smallKnob,       "knob-small.png",         55, 5454, 101 },
    { Picture::largeKnob,       "knob-large.png",         73, 7272, 101 },
    { Picture::syncKnob,        "knob-sync.png",          55, 1026,  19 },
    { Picture::about,           "about.png",             325,  455,   1 },
    { Picture::browserPanel,    "browser-panel.png",     325,  454,   1 },
    { Picture::saveAsTitle,     "title-save-as.png",     325,  454,   1 },
    { Picture::messagePanel,    "message-panel.png",     325,  454,   1 },
    { Picture::warningIcon,     "icon-warning.png",      325,  454,   1 },
    { Picture::successIcon,     "icon-success.png",      325,  454,   1 },
    { Picture::errorIcon,       "icon-error.png",        325,  454,   1 },
    { Picture::okButton,        "button-ok.png",         132,  102,   2 },
    { Picture::cancelButton,    "button-cancel.png",     132,  102,   2 },
    { Picture::saveButton,      "button-save.png",       132,  102,   2 },
    { Picture::newFolderButton, "button-new-folder.png", 132,  102,   2 },
} };
// clang-format on

constexpr const PictureInfo& pictureInfo (Picture picture) noexcept { return pictureCatalog[static_cast<std::size_t> (picture)]; }

// Every picture is drawn at 1x, and at 2x for screens where one of the editor's pixels covers
// more than one of the screen's: twice the width and height, the same frames, the same design.
inline constexpr std::array<int, 2> pictureScales { 1, 2 };

// The file name at a scale: knob-small.png at 1x, knob-small@2x.png at 2x.
inline std::string pictureFileName (const PictureInfo& info, int scale)
{
    auto name = std::string (info.fileName);
    if (scale != 1)
        name.insert (name.size() - 4, "@" + std::to_string (scale) + "x");
    return name;
}

// The PNG bytes compiled into the program, one set per scale in the order of pictureScales,
// each in catalogue order (written by the artwork build).
struct EmbeddedPicture
{
    const void* data;
    std::size_t size;
};

using EmbeddedPictureSet = std::array<EmbeddedPicture, pictureCount>;
extern const std::array<EmbeddedPictureSet, pictureScales.size()> embeddedPictures;
