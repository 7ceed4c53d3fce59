// The editor: how long it takes to open and first paint at 100 % and at 200 % zoom (at 200 % the
// first paint decodes the 2x pictures it shows), with JUCE's image cache empty (the first
// editor a host opens) and warm (opened again within the cache's few seconds), and how much
// memory the decoded pictures take. Runs with a private HOME, so that the zoom it sets is not
// the user's. Run with --benchmark_repetitions=10 for the median.
#include "gui/WendrelQT2090AudioProcessorEditor.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <set>

namespace
{
    // Opens the editor at a zoom and paints it once, as a window would.
    void openAndPaint (WendrelQT2090AudioProcessor& processor)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (image.getPixelData());
    }

    // The pictures an editor decodes, each once in a process (JUCE's image cache shares them
    // between the controls and panels that show the same one), four bytes a pixel.
    double decodedMegabytes (int scale, bool controlsOnly)
    {
        std::set<Picture> pictures { Picture::background, Picture::fileButton, Picture::presetPrevious, Picture::presetNext,
                                     Picture::abLever,    Picture::copyAToB,   Picture::footSwitch,     Picture::stereoButton,
                                     Picture::syncButton, Picture::typeLever,  Picture::smallKnob,      Picture::largeKnob };
        if (! controlsOnly)
            pictures.insert ({ Picture::syncKnob, Picture::about, Picture::browserPanel, Picture::saveAsTitle,
                               Picture::saveButton, Picture::newFolderButton, Picture::messagePanel, Picture::warningIcon,
                               Picture::okButton, Picture::cancelButton });
        double bytes = 0.0;
        for (const auto picture : pictures)
            bytes += (double) pictureInfo (picture).width * pictureInfo (picture).height * 4.0 * scale * scale;
        return bytes / (1024.0 * 1024.0);
    }

    void editorOpening (benchmark::State& state)
    {
        const auto zoom = (int) state.range (0);
        const bool cacheEmpty = state.range (1) != 0;
        EditorZoom::save (zoom);
        WendrelQT2090AudioProcessor processor;
        openAndPaint (processor); // warms the cache for the warm case

        for (auto _ : state)
        {
            if (cacheEmpty)
            {
                state.PauseTiming();
                juce::ImageCache::releaseUnusedImages();
                state.ResumeTiming();
            }
            openAndPaint (processor);
        }

        // At 100 % every picture at 1x; at 200 % the 1x ones too (the panels decode their 2x
        // pictures only when first shown) and the 2x ones of the face and its controls.
        state.counters["decodedPictureMB"] =
            decodedMegabytes (1, false) + (zoom > EditorZoom::standard ? decodedMegabytes (2, true) : 0.0);
        EditorZoom::save (EditorZoom::standard);
    }
    BENCHMARK (editorOpening)
        ->ArgNames ({ "zoom", "cacheEmpty" })
        ->Args ({ 100, 1 })
        ->Args ({ 200, 1 })
        ->Args ({ 100, 0 })
        ->Args ({ 200, 0 })
        ->Unit (benchmark::kMillisecond)
        ->Iterations (5);
}

int main (int argc, char** argv)
{
    const auto home = juce::File::createTempFile ("wendrel-bench-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    home.deleteRecursively();
    return 0;
}
