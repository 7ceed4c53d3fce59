/*
 * Opens a VST3 module with dlopen, resolves its three C entry points, and runs them in a fixed
 * order: ModuleEntry, the factory queries, ModuleExit, dlclose. Class data is copied into the
 * result's own storage, so it outlives the unloaded library.
 */
#include "tools/vst3/Vst3Factory.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#pragma GCC diagnostic ignored "-Wshadow"
#include <pluginterfaces/base/ipluginbase.h>
#pragma GCC diagnostic pop

#include <cstring>
#include <dlfcn.h>

std::vector<Vst3ClassInfo> readVst3Classes (const std::string& moduleBinary, std::string& error)
{
    std::vector<Vst3ClassInfo> classes;
    // RTLD_NOW resolves undefined functions here, so a missing one fails the load with a dlerror
    // text instead of at a later call.
    void* library = dlopen (moduleBinary.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        error = dlerror();
        return classes;
    }

    using ModuleEntry = bool (*) (void*);
    using ModuleExit = bool (*)();
    using GetFactory = Steinberg::IPluginFactory* (*) ();

    auto entry = reinterpret_cast<ModuleEntry> (dlsym (library, "ModuleEntry"));
    auto exit = reinterpret_cast<ModuleExit> (dlsym (library, "ModuleExit"));
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (library, "GetPluginFactory"));

    if (entry == nullptr || exit == nullptr || getFactory == nullptr)
    {
        error = "missing ModuleEntry, ModuleExit or GetPluginFactory";
        dlclose (library);
        return classes;
    }

    entry (library);

    if (auto* factory = getFactory())
    {
        for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
        {
            Steinberg::PClassInfo info {};

            // A class that gives no info is skipped, so the result can be shorter than
            // countClasses().
            if (factory->getClassInfo (i, &info) != Steinberg::kResultOk)
                continue;

            Vst3ClassInfo entryInfo;
            std::memcpy (entryInfo.classId.data(), info.cid, 16);
            entryInfo.category = info.category;
            entryInfo.name = info.name;
            classes.push_back (entryInfo);
        }

        // Released before exit and dlclose, because the factory's code lives in the library.
        factory->release();
    }
    else
    {
        error = "GetPluginFactory returned nothing";
    }

    exit();
    dlclose (library);
    return classes;
}
