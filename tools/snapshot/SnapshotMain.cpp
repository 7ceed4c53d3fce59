// wendrel-editor-snapshot FOLDER: renders the editor, as the plug-in builds it, into PNG files
// for the user manual: the pedal at its defaults, in use (synced, stereo, Type 2), the about
// screen and the save browser, at twice the size (from the 2x pictures). It runs without a
// display and with a private HOME, so that no user's presets or zoom appear in the pictures.
//
// wendrel-editor-snapshot --layout: prints where every component of the editor and its panels
// lies, in the pedal's pixels at 100 %, one per line, the pedal itself first ("editor"): its path
// of component names from the editor down (an unnamed text field is "TextEditor", any other
// unnamed component "-"), then
// x, y, width and height, separated by tabs. Scripts that click the pedal in a real window take
// their positions from it.
#include "gui/WendrelQT2090AudioProcessorEditor.h"
#include "plugin/WendrelQT2090AudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>

namespace
{
    bool writeSnapshot (juce::Component& editor, const juce::File& file)
    {
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 2.0f);
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    void printLayout (juce::Component& editor, juce::Component& parent, const juce::String& path)
    {
        for (auto* child : parent.getChildren())
        {
            auto name = child->getName();
            if (name.isEmpty())
                name = dynamic_cast<juce::TextEditor*> (child) != nullptr ? "TextEditor" : "-";

            const auto childPath = path.isEmpty() ? name : path + "/" + name;
            const auto area = editor.getLocalArea (child, child->getLocalBounds());
            std::cout << childPath << '\t' << area.getX() << '\t' << area.getY() << '\t' << area.getWidth() << '\t'
                      << area.getHeight() << '\n';
            printLayout (editor, *child, childPath);
        }
    }

    juce::Component* childNamed (juce::Component& parent, const juce::String& name)
    {
        for (auto* child : parent.getChildren())
            if (child->getName() == name)
                return child;
        return nullptr;
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: wendrel-editor-snapshot FOLDER | --layout" << std::endl;
        return 2;
    }

    const bool layoutOnly = juce::String (argv[1]) == "--layout";
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto home = juce::File::createTempFile ("wendrel-snapshot-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    bool ok = layoutOnly || folder.createDirectory();
    {
        juce::ScopedJuceInitialiser_GUI juce;
        WendrelQT2090AudioProcessor processor;
        std::unique_ptr<WendrelQT2090AudioProcessorEditor> editor (
            static_cast<WendrelQT2090AudioProcessorEditor*> (processor.createEditor()));

        if (layoutOnly)
        {
            std::cout << "editor\t0\t0\t" << editor->getWidth() << '\t' << editor->getHeight() << '\n'; // the pedal itself
            printLayout (*editor, *editor, {});
            editor.reset();
            home.deleteRecursively();
            return 0;
        }

        editor->timerCallback();
        ok = ok && writeSnapshot (*editor, folder.getChildFile ("pedal-defaults.png"));

        const std::pair<int, float> inUse[] = { { ParameterIndex::flangerType, valueForType (2) },
                                                { ParameterIndex::sync, 1.0f },
                                                { ParameterIndex::stereo, 1.0f },
                                                { ParameterIndex::depth, 0.6f },
                                                { ParameterIndex::feedback, 0.8f },
                                                { ParameterIndex::mix, 0.6f } };
        for (const auto& [index, value] : inUse)
            processor.setParameter (index, value);
        editor->timerCallback();
        ok = ok && writeSnapshot (*editor, folder.getChildFile ("pedal-in-use.png"));

        if (auto* aboutButton = dynamic_cast<juce::Button*> (childNamed (*editor, "aboutShowButton_")))
            editor->buttonClicked (aboutButton);
        ok = ok && writeSnapshot (*editor, folder.getChildFile ("about-screen.png"));

        if (auto* about = dynamic_cast<SorvanSplashScreen*> (childNamed (*editor, "aboutContainer_")))
            about->closePanel();
        editor->menuAction (WendrelQT2090AudioProcessorEditor::savePresetAsItem);
        ok = ok && writeSnapshot (*editor, folder.getChildFile ("save-browser.png"));
    }

    home.deleteRecursively();

    if (! ok)
        std::cerr << "wendrel-editor-snapshot: cannot write the pictures into " << folder.getFullPathName() << std::endl;

    return ok ? 0 : 1;
}
