# Debian's JUCE 7.0.5 with the mends the plug-in needs: each a unified diff in
# cmake/juce-patches/, applied at configure time to a copy of the files it changes in the build
# tree (the installed files under /usr stay as they are). A patch that no longer applies stops
# the configuration: whoever moves to another JUCE must look at each one.
#
# Targets that call wendrel_use_patched_juce() compile the patched files; every other target,
# such as the host check, which stands for the JUCE hosts users have, compiles JUCE's own. They
# reach them in one of two ways, as JUCE includes the file:
#  - a header, included by its module path, is found first in the patched folder, which those
#    targets have as their first include folder;
#  - a source file, included by a relative path from its module's one compiled file (the
#    "unity" file), is reached through a copy of that file, which includes the patched file from
#    beside it and every other file by its installed path; the module's target compiles the copy
#    for those targets (a generator expression on the target property WENDREL_JUCE_PATCHED).
# An include folder cannot redirect a relative include, and a unity copy cannot reach a header
# that JUCE includes by its module path from elsewhere: hence the two.

set(WENDREL_JUCE_VERSION 7.0.5)
set(WENDREL_JUCE_PATCHES_DIR "${CMAKE_CURRENT_LIST_DIR}/juce-patches")
set(WENDREL_JUCE_PATCHED_DIR "${CMAKE_BINARY_DIR}/juce-patched")

# The patches, each with the unity file of the module target that compiles the file it changes
# (none for a header).
set(WENDREL_JUCE_PATCHES
    "vst3-channel-mapping-reference|-|-"
    "vst3-deferred-restart|juce_audio_plugin_client_VST3|juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp"
    "vst3-component-state-result|juce_audio_plugin_client_VST3|juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp"
    "focus-restore|juce_gui_basics|juce_gui_basics/juce_gui_basics.cpp"
    "vst2-quiet-state-restore|juce_audio_plugin_client_VST|juce_audio_plugin_client/juce_audio_plugin_client_VST2.cpp"
    "lv2-transport|juce_audio_plugin_client_LV2|juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp"
    "lv2-parameter-announce|juce_audio_plugin_client_LV2|juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp"
    "lv2-state-changed|juce_audio_plugin_client_LV2|juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp")

# Finds JUCE, exactly the version the patches were made for.
macro(wendrel_find_juce)
    find_package(JUCE ${WENDREL_JUCE_VERSION} EXACT CONFIG QUIET)

    if(NOT JUCE_FOUND)
        set(_names "${WENDREL_JUCE_PATCHES}")
        list(TRANSFORM _names REPLACE "\\|.*$" ".patch")
        list(JOIN _names ", " _names)
        set(_found "${JUCE_CONSIDERED_VERSIONS}")
        if(_found STREQUAL "")
            set(_found "none")
        endif()
        message(FATAL_ERROR "This project builds with JUCE ${WENDREL_JUCE_VERSION} exactly (Debian 12's "
                            "juce-modules-source); found: ${_found}. Before moving to another JUCE, "
                            "check each patch in cmake/juce-patches/ (${_names}): drop the ones it no "
                            "longer needs, remake the others, then change WENDREL_JUCE_VERSION.")
    endif()
endmacro()

# Writes text to the patched folder's relative path, there only when the content changes, so
# that a new configure run rebuilds nothing.
function(_wendrel_write_patched relative text)
    set(copy "${WENDREL_JUCE_PATCHED_DIR}/${relative}")
    file(WRITE "${copy}.new" "${text}")
    configure_file("${copy}.new" "${copy}" COPYONLY)
    file(REMOVE "${copy}.new")
endfunction()

# A patched copy lives in the build tree: the files it includes by a path relative to its own
# folder ("../utility/x.h") are named by their installed path instead.
function(_wendrel_include_from_installed relative text_var)
    get_filename_component(dir "${JUCE_MODULES_DIR}/${relative}" DIRECTORY)
    set(text "${${text_var}}")
    string(REGEX MATCHALL "#include \"[^\"]+\"" includes "${text}")
    list(REMOVE_DUPLICATES includes)

    foreach(include IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\"$" "\\1" path "${include}")

        if(NOT IS_ABSOLUTE "${path}" AND EXISTS "${dir}/${path}")
            get_filename_component(installed "${dir}/${path}" ABSOLUTE)
            string(REPLACE "${include}" "#include \"${installed}\"" text "${text}")
        endif()
    endforeach()

    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Applies one patch to copies of the files it names; sets out_files to their module paths. A file
# that an earlier patch of the list changed is taken as that patch left it.
function(_wendrel_apply_juce_patch name out_files)
    set(patch "${WENDREL_JUCE_PATCHES_DIR}/${name}.patch")
    file(STRINGS "${patch}" files REGEX "^\\+\\+\\+ b/")
    list(TRANSFORM files REPLACE "^\\+\\+\\+ b/([^\t]*).*$" "\\1")

    set(work "${CMAKE_BINARY_DIR}/juce-patch-work")
    file(REMOVE_RECURSE "${work}")

    get_property(changed GLOBAL PROPERTY WENDREL_JUCE_PATCHED_FILES)

    foreach(relative IN LISTS files)
        # JUCE's files have Windows line ends; the patches, like this project, Unix ones.
        if(relative IN_LIST changed)
            file(READ "${WENDREL_JUCE_PATCHED_DIR}/${relative}" text)
        else()
            file(READ "${JUCE_MODULES_DIR}/${relative}" text)
        endif()
        string(REPLACE "\r\n" "\n" text "${text}")
        file(WRITE "${work}/${relative}" "${text}")
    endforeach()

    find_program(WENDREL_PATCH_TOOL patch REQUIRED)
    execute_process(
        COMMAND "${WENDREL_PATCH_TOOL}" --batch --forward --fuzz=0 --no-backup-if-mismatch --reject-file=-
                -p1 -d "${work}" -i "${patch}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake/juce-patches/${name}.patch no longer applies to ${JUCE_MODULES_DIR}:\n${output}"
                            "Check whether this JUCE still needs it, and remake it if so.")
    endif()

    foreach(relative IN LISTS files)
        file(READ "${work}/${relative}" text)
        _wendrel_include_from_installed("${relative}" text)
        _wendrel_write_patched("${relative}" "${text}")
    endforeach()

    file(REMOVE_RECURSE "${work}")
    set_property(GLOBAL APPEND PROPERTY WENDREL_JUCE_PATCHED_FILES ${files})
    set(${out_files} "${files}" PARENT_SCOPE)
endfunction()

# Gives a module target a copy of its unity file that includes the patched files from beside
# it, compiled instead of JUCE's for the targets that use the patched JUCE.
function(_wendrel_patch_unity module_target unity patched_files)
    get_filename_component(unity_dir "${unity}" DIRECTORY)
    set(installed_dir "${JUCE_MODULES_DIR}/${unity_dir}")

    file(READ "${JUCE_MODULES_DIR}/${unity}" text)
    string(REGEX REPLACE "#include \"([^\"]+)\"" "#include \"${installed_dir}/\\1\"" text "${text}")

    foreach(relative IN LISTS patched_files)
        file(RELATIVE_PATH beside "/${unity_dir}" "/${relative}")
        string(FIND "${text}" "#include \"${installed_dir}/${beside}\"" found)

        if(found EQUAL -1)
            message(FATAL_ERROR "${JUCE_MODULES_DIR}/${unity} no longer includes ${beside}.")
        endif()

        string(REPLACE "#include \"${installed_dir}/${beside}\"" "#include \"${beside}\"" text "${text}")
    endforeach()

    _wendrel_write_patched("${unity}" "${text}")

    set(original "${JUCE_MODULES_DIR}/${unity}")
    set(patched "${WENDREL_JUCE_PATCHED_DIR}/${unity}")
    get_target_property(sources ${module_target} INTERFACE_SOURCES)
    list(FIND sources "${original}" position)

    if(position EQUAL -1)
        message(FATAL_ERROR "The JUCE target ${module_target} no longer compiles ${original}.")
    endif()

    list(TRANSFORM sources REPLACE "^${original}$"
         "$<IF:$<BOOL:$<TARGET_PROPERTY:WENDREL_JUCE_PATCHED>>,${patched},${original}>")
    set_property(TARGET ${module_target} PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()

# Applies every patch, in the list's order, then points each unity file they reach at the
# patched files. Call once, after JUCE is found and its plug-in targets exist.
function(wendrel_patch_juce)
    set_property(GLOBAL PROPERTY WENDREL_JUCE_PATCHED_FILES "")
    set(unities "")

    foreach(entry IN LISTS WENDREL_JUCE_PATCHES)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 name)
        list(GET fields 1 module_target)
        list(GET fields 2 unity)

        _wendrel_apply_juce_patch(${name} files)

        if(NOT unity STREQUAL "-")
            string(MAKE_C_IDENTIFIER "${unity}" key)
            list(APPEND unities "${module_target}|${unity}")
            list(APPEND files_of_${key} ${files})
        endif()
    endforeach()

    list(REMOVE_DUPLICATES unities)

    foreach(entry IN LISTS unities)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 module_target)
        list(GET fields 1 unity)
        string(MAKE_C_IDENTIFIER "${unity}" key)
        list(REMOVE_DUPLICATES files_of_${key})
        _wendrel_patch_unity(${module_target} "${unity}" "${files_of_${key}}")
    endforeach()
endfunction()

# The targets compile the patched JUCE.
function(wendrel_use_patched_juce)
    foreach(target IN LISTS ARGN)
        set_target_properties(${target} PROPERTIES WENDREL_JUCE_PATCHED ON)
        target_include_directories(${target} BEFORE PRIVATE "${WENDREL_JUCE_PATCHED_DIR}")
    endforeach()
endfunction()
