# Mends to Debian's JUCE 7.0.5 that the plug-in needs, each applied to a copy of the affected
# file in the build tree: the installed files under /usr stay as they are.
set(WENDREL_JUCE_MENDED_DIR "${CMAKE_BINARY_DIR}/juce-mended")

# Writes the text of source with `original` replaced by `replacement` to the mended folder's
# relative_path (replaced there only when the content changes, so that a new configure run
# rebuilds nothing). Fails when the text is not found: the JUCE in use has changed, and whoever
# updates it must look at the mend.
function(_wendrel_write_mended_copy source relative_path original replacement)
    file(READ "${source}" text)
    string(FIND "${text}" "${original}" found)

    if(found EQUAL -1)
        message(FATAL_ERROR "${source} no longer holds the text a mend in cmake/JuceMends.cmake "
                            "replaces: check whether this JUCE still needs it.")
    endif()

    string(REPLACE "${original}" "${replacement}" text "${text}")
    set(copy "${WENDREL_JUCE_MENDED_DIR}/${relative_path}")
    file(WRITE "${copy}.new" "${text}")
    configure_file("${copy}.new" "${copy}" COPYONLY)
endfunction()

# The VST3 client allocates on the audio thread in every process call: juce_VST3Common.h
# (ClientBufferMapperData::setUpInputChannels) copies each bus's channel mapping, which holds a
# std::vector, with `const auto mapping = map[busIndex];`. An allocation there can wait on the
# allocator's lock while another thread allocates: a dropout under load. JUCE 7.0.6 takes a
# reference there; with a JUCE that has the fix, this function and its call can go.
#
# The target's sources then include the mended copy of the header instead of the installed one
# (it includes nothing itself, so the copy alone is enough).
function(wendrel_mend_juce_vst3_client target)
    if(JUCE_VERSION VERSION_GREATER_EQUAL 7.0.6)
        return()
    endif()

    set(header juce_audio_processors/format_types/juce_VST3Common.h)
    _wendrel_write_mended_copy("${JUCE_MODULES_DIR}/${header}" ${header}
        "const auto mapping = map[busIndex];"
        "const auto& mapping = map[busIndex];")
    target_include_directories(${target} BEFORE PRIVATE "${WENDREL_JUCE_MENDED_DIR}")
endfunction()

# A text field in an editor embedded in a host's window loses the keyboard to a stale focus.
# There the X server gives the plug-in's window the input focus only when a click asks for it:
# a click into a text field focuses the field at once (JUCE sets the X focus and reads it back),
# and the window's FocusIn event follows. ComponentPeer::handleFocusGain then restores whichever
# component had the focus when the window last lost it (the button that opened the panel, say),
# and the keys typed go there instead of into the field. The mend: the component of the window
# that took the focus since the loss is the one restored. JUCE 7.0.5 restores the older one;
# this can go with a JUCE that keeps such a focus.
#
# juce_gui_basics is compiled from one file that includes the others by relative paths: a copy
# of that file, beside the mended copy of juce_ComponentPeer.cpp, includes that one as before
# and each of the others by its installed path. (No path of the build tree goes into the text,
# so the compiler cache serves every clone.) Targets that set the property
# WENDREL_JUCE_FOCUS_MEND compile the copy; the others, such as the host check, which stands
# for the JUCE hosts users have, compile JUCE's own.
function(wendrel_mend_juce_focus_restore)
    set(module "${JUCE_MODULES_DIR}/juce_gui_basics")
    set(peer windows/juce_ComponentPeer.cpp)

    _wendrel_write_mended_copy("${module}/${peer}" juce_gui_basics/${peer}
        "void ComponentPeer::handleFocusGain()\n{\n"
        "void ComponentPeer::handleFocusGain()\n{\n    if (lastFocusedComponent != nullptr && component.isParentOf (Component::currentlyFocusedComponent))\n        lastFocusedComponent = Component::currentlyFocusedComponent; // taken since the loss (mended in this build)\n\n")

    file(READ "${module}/juce_gui_basics.cpp" unity)
    string(REGEX REPLACE "#include \"([^\"]+)\"" "#include \"${module}/\\1\"" unity "${unity}")
    set(absolute_unity "${WENDREL_JUCE_MENDED_DIR}/juce_gui_basics/juce_gui_basics_absolute.cpp.in")
    file(WRITE "${absolute_unity}" "${unity}")
    _wendrel_write_mended_copy("${absolute_unity}" juce_gui_basics/juce_gui_basics.cpp
        "#include \"${module}/${peer}\""
        "#include \"${peer}\"")

    set(original "${module}/juce_gui_basics.cpp")
    set(mended "${WENDREL_JUCE_MENDED_DIR}/juce_gui_basics/juce_gui_basics.cpp")
    get_target_property(sources juce_gui_basics INTERFACE_SOURCES)
    list(TRANSFORM sources REPLACE "^${original}$" "$<IF:$<BOOL:$<TARGET_PROPERTY:WENDREL_JUCE_FOCUS_MEND>>,${mended},${original}>")
    set_property(TARGET juce_gui_basics PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()
