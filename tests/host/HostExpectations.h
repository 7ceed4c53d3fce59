#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// What every format must show a host of a new instance, and the broken states every format
// must survive; shared by the host checks of all formats.

// Each parameter's default and the text hosts show for it, in the parameters' order.
extern const float defaults[11];
extern const juce::StringArray defaultTexts;

// Texts that read far outside 0..1 or as no number a float holds, and a state document with
// every written value replaced by one of them.
extern const std::vector<std::string> outOfRangeTexts;
std::string withValuesReplaced (const std::string& document, const std::string& text);
