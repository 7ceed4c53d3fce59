// wendrel-editor-snapshot FOLDER: renders the editor, as the plug-in builds it, into PNG files
// for the user manual: the pedal at its defaults, in use (synced, stereo, Type 2), the about
// screen and the save browser, at twice the size (from the 2x pictures). It runs without a
// display and with a private HOME, so that no user's presets or zoom appear in the pictures.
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
        std::cerr << "usage: wendrel-editor-snapshot FOLDER" << std::endl;
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto home = juce::File::createTempFile ("wendrel-snapshot-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    bool ok = folder.createDirectory();
    {
        juce::ScopedJuceInitialiser_GUI juce;
        WendrelQT2090AudioProcessor processor;
        std::unique_ptr<WendrelQT2090AudioProcessorEditor> editor (
            static_cast<WendrelQT2090AudioProcessorEditor*> (processor.createEditor()));
        editor->timerCallback();
        ok = ok && writeSnapshot (*editor, folder.getChildFile ("pedal-defaults.png"));

        const std::pair<int, float> inUse[] = { { ParameterIndex::flangerType, 0.5f }, { ParameterIndex::sync, 1.0f },
                                                { ParameterIndex::stereo, 1.0f },      { ParameterIndex::depth, 0.6f },
                                                { ParameterIndex::feedback, 0.8f },    { ParameterIndex::mix, 0.6f } };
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
