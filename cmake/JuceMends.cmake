# Mends to Debian's JUCE 7.0.5 that the plug-in needs, each applied to a copy of the affected
# file in the build tree: the installed files under /usr stay as they are.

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
    set(copied "const auto mapping = map[busIndex];")
    set(referenced "const auto& mapping = map[busIndex];")

    file(READ "${JUCE_MODULES_DIR}/${header}" text)
    string(FIND "${text}" "${copied}" found)

    if(found EQUAL -1)
        message(FATAL_ERROR "${JUCE_MODULES_DIR}/${header} no longer copies the channel mapping: "
                            "check whether this JUCE still needs wendrel_mend_juce_vst3_client.")
    endif()

    string(REPLACE "${copied}" "${referenced}" text "${text}")
    set(mended_dir "${CMAKE_BINARY_DIR}/juce-mended")
    file(WRITE "${mended_dir}/${header}.new" "${text}")
    # Replaced only when the content changes, so that a new configure run rebuilds nothing.
    configure_file("${mended_dir}/${header}.new" "${mended_dir}/${header}" COPYONLY)
    target_include_directories(${target} BEFORE PRIVATE "${mended_dir}")
endfunction()
