#pragma once

#include <array>

// Where every control of the editor sits, in editor pixels. The artwork is drawn from the same
// table, so the printed seats, labels and hot spots line up with the controls that lie on them.
namespace EditorLayout
{
    struct Bounds
    {
        int x, y, width, height;

        constexpr int right() const noexcept { return x + width; }
        constexpr int bottom() const noexcept { return y + height; }
        constexpr float centreX() const noexcept { return (float) x + (float) width * 0.5f; }
        constexpr float centreY() const noexcept { return (float) y + (float) height * 0.5f; }
    };

    inline constexpr int editorWidth = 325;
    inline constexpr int editorHeight = 454;

    // clang-format off
inline constexpr Bounds fileButton           { 6, 3, 58, 26 };
inline constexpr Bounds presetDecButton      { 263, 3, 29, 26 };
inline constexpr Bounds presetIncButton      { 292, 3, 29, 26 };
inline constexpr Bounds presetMenu           { 67, 3, 192, 26 };
inline constexpr Bounds abButton             { 92, 35, 62, 23 };
inline constexpr Bounds abCopyButton         { 163, 30, 75, 25 };
inline constexpr Bounds bypassButton         { 222, 354, 90, 99 };
inline constexpr Bounds typeKnob             { 106, 137, 48, 80 };
inline constexpr Bounds rateKnob             { 19, 237, 55, 54 };
inline constexpr Bounds rateSyncKnob         { 19, 237, 55, 54 };
inline constexpr Bounds depthKnob            { 97, 207, 55, 54 };
inline constexpr Bounds delayKnob            { 173, 207, 55, 54 };
inline constexpr Bounds feedbackKnob         { 251, 237, 55, 54 };
inline constexpr Bounds mixKnob              { 14, 126, 73, 72 };
inline constexpr Bounds levelKnob            { 237, 126, 73, 72 };
inline constexpr Bounds stereoSpreadButton   { 263, 62, 54, 22 };
inline constexpr Bounds syncButton           { 7, 62, 54, 22 };
inline constexpr Bounds type1ShortcutButton  { 160, 135, 39, 10 };
inline constexpr Bounds type2ShortcutButton  { 160, 153, 18, 10 };
inline constexpr Bounds type3ShortcutButton  { 160, 172, 49, 10 };
inline constexpr Bounds aboutShowButton      { 15, 379, 109, 58 };
    // clang-format on

    // The bounds of the version text on the about screen, which the about picture leaves free.
    inline constexpr Bounds aboutVersionLabel { 150, 112, 100, 16 };

    // A word printed on the face and the control or hot spot it names.
    struct PrintedLabel
    {
        const char* text;
        Bounds bounds;
    };

    // The knobs, each with its label printed under it.
    inline constexpr std::array<PrintedLabel, 6> knobSeats { {
        { "MIX", mixKnob },
        { "LEVEL", levelKnob },
        { "DEPTH", depthKnob },
        { "DELAY", delayKnob },
        { "RATE", rateKnob },
        { "FEEDBACK", feedbackKnob },
    } };

    // The lever's three positions, top to bottom: each word is printed on the hot spot that
    // selects it.
    inline constexpr std::array<PrintedLabel, 3> typeWords { {
        { "ROYAL", type1ShortcutButton },
        { "JET", type2ShortcutButton },
        { "ELECTRO", type3ShortcutButton },
    } };
} // namespace EditorLayout
