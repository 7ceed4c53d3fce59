#pragma once

// Constants hosts identify the plug-in by. Saved projects and presets refer to several of
// them, so none may change between versions. The build passes the same values to the
// format clients (CMakeLists.txt); these are the ones the code itself needs.
namespace PluginIdentity
{
    inline constexpr const char* name = "Wendrel QT2090";
    inline constexpr const char* shortName = "QT2090";
    inline constexpr const char* manufacturer = "Sorvan";
    inline constexpr const char* versionText = "1.0.1";
    inline constexpr int versionCode = 0x10001;
    inline constexpr const char* pluginCode = "Wqt2";
    inline constexpr const char* aaxManufacturerCode = "SVX_";
    inline constexpr const char* aaxIdentifier = "com.sorvan.WendrelQT2090"; // also a patch's product id
    inline constexpr const char* vst3Category = "Fx|Modulation";
}
