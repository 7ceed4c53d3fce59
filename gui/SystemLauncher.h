#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Opens what lies outside the plug-in: a document with the system's default application, a web
// address in the default browser. The editor goes through this one place, so that tests can
// put recorders in and never start a viewer or a browser.
struct SystemLauncher
{
    std::function<bool (const juce::File&)> openFile = [] (const juce::File& file) { return file.startAsProcess(); };
    std::function<bool (const juce::URL&)> openUrl = [] (const juce::URL& url) { return url.launchInDefaultBrowser(); };

    static SystemLauncher& get()
    {
        static SystemLauncher launcher;
        return launcher;
    }
};
