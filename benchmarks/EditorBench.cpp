// The editor: how long it takes to open (construction decodes every picture), and how much
// memory its decoded pictures take. Run with --benchmark_repetitions=20 for the median.
#include "gui/WendrelQT2090AudioProcessorEditor.h"
#include "plugin/WendrelQT2090AudioProcessor.h"
#include "resources/Pictures.h"

#include <benchmark/benchmark.h>

namespace
{
    void editorConstruction (benchmark::State& state)
    {
        WendrelQT2090AudioProcessor processor;

        for (auto _ : state)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
            benchmark::DoNotOptimize (editor.get());
        }

        // The pictures an open editor holds decoded, four bytes a pixel (ARGB). Each is decoded
        // for its own control or panel: nothing is shared or cached. The controls: background,
        // one strip per control (four small knobs, two large, the synced rate), the about
        // screen. The panels: the save browser (panel, title, SAVE, CANCEL, NEW FOLDER), its
        // new-folder panel (panel, OK, CANCEL) and four message panels (the new-folder panel's,
        // the browser's and the editor's confirmations, the editor's messages), each with its
        // picture, an icon, OK and CANCEL.
        const std::pair<Picture, int> held[] = {
            { Picture::background, 1 },   { Picture::fileButton, 1 },   { Picture::presetPrevious, 1 },
            { Picture::presetNext, 1 },   { Picture::abLever, 1 },      { Picture::copyAToB, 1 },
            { Picture::footSwitch, 1 },   { Picture::stereoButton, 1 }, { Picture::syncButton, 1 },
            { Picture::typeLever, 1 },    { Picture::smallKnob, 4 },    { Picture::largeKnob, 2 },
            { Picture::syncKnob, 1 },     { Picture::about, 1 },        { Picture::browserPanel, 1 },
            { Picture::saveAsTitle, 1 },  { Picture::saveButton, 1 },   { Picture::newFolderButton, 1 },
            { Picture::messagePanel, 5 }, { Picture::warningIcon, 4 },  { Picture::okButton, 5 },
            { Picture::cancelButton, 6 },
        };
        double bytes = 0.0;
        for (const auto& [picture, count] : held)
            bytes += (double) count * pictureInfo (picture).width * pictureInfo (picture).height * 4.0;

        state.counters["decodedPictureMB"] = bytes / (1024.0 * 1024.0);
    }
    BENCHMARK (editorConstruction)->Unit (benchmark::kMillisecond)->Iterations (5);
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
