#include "tests/host/HostExpectations.h"

#include <regex>

const float defaults[11] = { 1.0f, 0.0f, 0.2f, 1.0f / 6.0f, 0.2f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f };
const juce::StringArray defaultTexts { "On", "Type 1", "2.00", "1.67", "2.00", "0.00", "5.00", "5.00", "5.00", "Off", "Off" };

// Texts of seven characters, the length of a written value ("0.50000"), that read far
// outside 0..1 or as no number a float holds: replacing in place keeps every wrapper's
// lengths right.
const std::vector<std::string> outOfRangeTexts { "-1.0000", "2.00000", "9999999", "-999999", "1e99999", "-1e9999" };

std::string withValuesReplaced (const std::string& document, const std::string& text)
{
    return std::regex_replace (document, std::regex (">[0-9]\\.[0-9]{5}<"), ">" + text + "<");
}
