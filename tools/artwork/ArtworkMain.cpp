// wendrel-artwork: draws every picture of the editor and its panels and writes them as PNG
// files, the C++ source that compiles them into the plug-in, and two review sheets.
//
//   wendrel-artwork --fonts FONT_FOLDER OUTPUT_FOLDER

#include "tools/artwork/ArtStyle.h"
#include "tools/artwork/ControlArt.h"
#include "tools/artwork/EmbeddedSource.h"
#include "tools/artwork/PanelArt.h"
#include "tools/artwork/PedalArt.h"
#include "tools/artwork/ReviewSheets.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <stdexcept>

namespace
{
    // Turns one catalogue entry into its drawing call. Sizes go in unscaled and the scale travels
    // separately, so the drawing code works in the same units for each set.
    juce::Image drawPicture (const PictureInfo& info, const ArtStyle::Fonts& fonts, int scale)
    {
        const auto w = info.width;
        // This is the height of one frame, while run checks the result against info.height, the
        // whole strip. The levers, switches and buttons fix their own frame count (the type lever
        // 3, the foot switch 4), so a catalogue entry has to be tall enough for exactly that many.
        const auto h = info.frameHeight();
        switch (info.picture)
        {
            case Picture::background: return PedalArt::background (fonts, w, h, scale);
            case Picture::fileButton: return ControlArt::fileButton (fonts, w, h, scale);
            case Picture::presetPrevious: return ControlArt::arrowButton (false, w, h, scale);
            case Picture::presetNext: return ControlArt::arrowButton (true, w, h, scale);
            case Picture::abLever: return ControlArt::abLever (fonts, w, h, scale);
            case Picture::copyAToB: return ControlArt::copyButton (fonts, true, w, h, scale);
            case Picture::copyBToA: return ControlArt::copyButton (fonts, false, w, h, scale);
            case Picture::footSwitch: return ControlArt::footSwitch (w, h, scale);
            case Picture::stereoButton: return ControlArt::ledButton (fonts, "STEREO", w, h, scale);
            case Picture::syncButton: return ControlArt::ledButton (fonts, "SYNC", w, h, scale);
            case Picture::typeLever: return ControlArt::typeLever (w, h, scale);
            // The knobs differ in size and frame count alone, and this is the one case that takes
            // the count from the catalogue.
            case Picture::smallKnob:
            case Picture::largeKnob:
            case Picture::syncKnob: return ControlArt::knobStrip (w, h, info.frames, scale);
            case Picture::about: return PanelArt::about (fonts, w, h, scale);
            case Picture::browserPanel: return PanelArt::browserPanel (w, h, scale);
            case Picture::saveAsTitle: return PanelArt::saveAsTitle (fonts, w, h, scale);
            case Picture::messagePanel: return PanelArt::messagePanel (w, h, scale);
            case Picture::warningIcon: return PanelArt::icon (PanelArt::Icon::warning, w, h, scale);
            case Picture::successIcon: return PanelArt::icon (PanelArt::Icon::success, w, h, scale);
            case Picture::errorIcon: return PanelArt::icon (PanelArt::Icon::error, w, h, scale);
            case Picture::okButton: return PanelArt::panelButton (fonts, "OK", w, h, scale);
            case Picture::cancelButton: return PanelArt::panelButton (fonts, "CANCEL", w, h, scale);
            case Picture::saveButton: return PanelArt::panelButton (fonts, "SAVE", w, h, scale);
            case Picture::newFolderButton: return PanelArt::panelButton (fonts, "NEW FOLDER", w, h, scale);
            case Picture::count: break;
        }
        // Reached for count, which is no picture, and for a picture without a case. Leaving out a
        // default label lets a compiler that checks switches point at the missing one.
        throw std::logic_error ("no artwork for a catalogued picture");
    }

    juce::MemoryBlock encodePng (const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        juce::PNGImageFormat png;
        if (! png.writeImageToStream (image, out))
            throw std::runtime_error ("cannot encode a PNG");
        return out.getMemoryBlock();
    }

    void writeFile (const juce::File& file, const juce::MemoryBlock& data)
    {
        if (! file.replaceWithData (data.getData(), data.getSize()))
            throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());
    }

    // Works through one scale at a time. An error leaves by exception and keeps the files already
    // written, but the C++ source comes last, so it is replaced after a complete run and not after
    // a partial one.
    int run (const juce::File& fontFolder, const juce::File& outputFolder)
    {
        // A folder that already exists counts as success, so repeated runs can share one output
        // folder.
        if (! outputFolder.createDirectory())
            throw std::runtime_error ("cannot create " + outputFolder.getFullPathName().toStdString());

        const ArtStyle::Fonts fonts (fontFolder);
        std::array<PngSet, pictureScales.size()> pngSets;

        for (std::size_t set = 0; set < pictureScales.size(); ++set)
        {
            const auto scale = pictureScales[set];
            ReviewSheets::PictureSet pictures;
            for (const auto& info : pictureCatalog)
            {
                const auto index = static_cast<std::size_t> (info.picture);
                // The slot is the picture's enum value, whereas writeEmbeddedSource pairs slot i
                // with catalogue entry i. The catalogue therefore has to list the pictures in enum
                // order.
                pictures[index] = drawPicture (info, fonts, scale);
                // A strip of 3 frames, each 40 high, must come out 120 high at scale 1 and 240 at
                // scale 2.
                if (pictures[index].getWidth() != info.width * scale || pictures[index].getHeight() != info.height * scale)
                    throw std::logic_error (std::string ("wrong size drawn for ") + info.fileName);

                // Encoded once, so the PNG file and the embedded array hold the same bytes.
                pngSets[set][index] = encodePng (pictures[index]);
                writeFile (outputFolder.getChildFile (juce::String (pictureFileName (info, scale))), pngSets[set][index]);
            }

            // The sheets need the whole set, so they wait until the inner loop has filled it.
            writeFile (outputFolder.getChildFile (scale == 1 ? "contact-sheet.png" : "contact-sheet@2x.png"),
                       encodePng (ReviewSheets::contactSheet (pictures, fonts.sansBold (13.0f), scale)));
            if (scale == 1)
                writeFile (outputFolder.getChildFile ("layout-preview.png"), encodePng (ReviewSheets::layoutPreview (pictures)));
        }

        if (! writeEmbeddedSource (outputFolder.getChildFile ("EmbeddedPictures.cpp"), pngSets))
            throw std::runtime_error ("cannot write the embedded pictures' source");
        return 0;
    }
} // namespace

// Exit codes: 0 for success, 1 for a failed run, 2 for wrong arguments.
int main (int argc, char** argv)
{
    if (argc != 4 || juce::String (argv[1]) != "--fonts")
    {
        std::cerr << "usage: wendrel-artwork --fonts FONT_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }

    // JUCE has to be up before fonts and images are used. Declared outside the try block, it also
    // outlives those that run creates.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    try
    {
        // getChildFile returns an absolute path unchanged, so both relative and absolute arguments
        // work.
        return run (cwd.getChildFile (argv[2]), cwd.getChildFile (argv[3]));
    }
    catch (const std::exception& e)
    {
        std::cerr << "wendrel-artwork: " << e.what() << "\n";
        return 1;
    }
}
