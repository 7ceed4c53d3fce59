#pragma once

#include <array>
#include <string>
#include <vector>

// Reads the class list of a VST3 module straight from its factory, as a host's scanner does.
struct Vst3ClassInfo
{
    std::array<unsigned char, 16> classId {};
    std::string category;
    std::string name;
};

// Loads the module binary, lists its classes and unloads it. Empty on failure, with the
// reason in error.
std::vector<Vst3ClassInfo> readVst3Classes (const std::string& moduleBinary, std::string& error);
