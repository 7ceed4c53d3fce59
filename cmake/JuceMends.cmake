# Mends to Debian's JUCE 7.0.5 that the plug-in needs, each applied to a copy of the affected
# file in the build tree: the installed files under /usr stay as they are.
set(WENDREL_JUCE_MENDED_DIR "${CMAKE_BINARY_DIR}/juce-mended")

# Sets text_var to its text with `original` replaced by `replacement`. Fails when the text is
# not found: the JUCE in use has changed, and whoever updates it must look at the mend.
function(_wendrel_replace_checked text_var source original replacement)
    string(FIND "${${text_var}}" "${original}" found)

    if(found EQUAL -1)
        message(FATAL_ERROR "${source} no longer holds the text a mend in cmake/JuceMends.cmake "
                            "replaces: check whether this JUCE still needs it.")
    endif()

    string(REPLACE "${original}" "${replacement}" replaced "${${text_var}}")
    set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

# Writes text to the mended folder's relative_path, there only when the content changes, so that
# a new configure run rebuilds nothing.
function(_wendrel_write_mended_text relative_path text)
    set(copy "${WENDREL_JUCE_MENDED_DIR}/${relative_path}")
    file(WRITE "${copy}.new" "${text}")
    configure_file("${copy}.new" "${copy}" COPYONLY)
endfunction()

# Writes the text of source with `original` replaced by `replacement` to the mended folder's
# relative_path.
function(_wendrel_write_mended_copy source relative_path original replacement)
    file(READ "${source}" text)
    _wendrel_replace_checked(text "${source}" "${original}" "${replacement}")
    _wendrel_write_mended_text(${relative_path} "${text}")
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

# The LV2 client forgets the host's transport after one block, and never knows the song position
# from hosts that tell it as bar and beat. An LV2 host sends a time:Position event only when its
# transport changes (starts, stops, relocates, changes tempo); JUCE 7.0.5 clears the play head's
# position at the start of every block, so between such events processBlock sees no position at
# all, and it reads the quarter notes from time:beat alone, which Ardour does not send (it tells
# time:bar and time:barBeat). The mend: the last position goes on at its speed from block to
# block, with its bar, and a position given as bar and beat is converted to quarter notes. JUCE's
# issue 1641 asks for the first part; check a newer JUCE's LV2 client before dropping this.
#
# The LV2 wrapper target compiles the mended copy of juce_LV2_Client.cpp, through a copy of the
# one-line file that includes it by its relative path.
function(wendrel_mend_juce_lv2_client)
    set(client_dir "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
    set(client "${client_dir}/LV2/juce_LV2_Client.cpp")
    file(READ "${client}" text)

    _wendrel_replace_checked(text "${client}"
        "    void invalidate() { info = nullopt; }\n"
        "    // Called before each block's events (mended in this build): the position the host last
    // told goes on at its speed over the block before, until the host tells another.
    void startBlock (uint32_t numSamples)
    {
        if (info.hasValue() && speed != 0.0)
            advance (speed * (double) samplesInLastBlock);

        samplesInLastBlock = numSamples;
    }
")
    _wendrel_replace_checked(text "${client}"
        "        playHead.invalidate();\n"
        "        playHead.startBlock (numSteps);\n")
    _wendrel_replace_checked(text "${client}"
        "        const LV2_Atom* atomBeat           = nullptr;\n"
        "        const LV2_Atom* atomBeat           = nullptr;\n        const LV2_Atom* atomBarBeat        = nullptr;\n")
    _wendrel_replace_checked(text "${client}"
        "                                        { mLV2_TIME__beat,              &atomBeat },\n"
        "                                        { mLV2_TIME__beat,              &atomBeat },\n                                        { mLV2_TIME__barBeat,           &atomBarBeat },\n")
    _wendrel_replace_checked(text "${client}"
        "        info->setIsPlaying (parser.parseNumericAtom<float> (atomSpeed).orFallback (0.0f) != 0.0f);\n"
        "        speed = parser.parseNumericAtom<float> (atomSpeed).orFallback (0.0f);
        info->setIsPlaying (speed != 0.0);
")
    _wendrel_replace_checked(text "${client}"
        "            info->setTimeInSeconds ((double) *parsed / sampleRate);\n        }\n"
        "            info->setTimeInSeconds ((double) *parsed / sampleRate);\n        }\n
        // The bar and the beat in it (counted in the time signature's beat unit) place the
        // position when the host tells no running beat, and always place the bar's start.
        const auto bar = parser.parseNumericAtom<int64_t> (atomBar);
        const auto barBeat = parser.parseNumericAtom<float> (atomBarBeat);
        const auto signature = info->getTimeSignature();

        if (barBeat.hasValue() && signature.hasValue() && signature->numerator > 0 && signature->denominator > 0)
        {
            const auto quarterNotesPerBeat = 4.0 / signature->denominator;

            if (! info->getPpqPosition().hasValue() && bar.hasValue())
                info->setPpqPosition (((double) *bar * signature->numerator + *barBeat) * quarterNotesPerBeat);

            if (const auto quarterNotes = info->getPpqPosition())
                info->setPpqPositionOfLastBarStart (*quarterNotes - *barBeat * quarterNotesPerBeat);
        }
")
    _wendrel_replace_checked(text "${client}"
        "    Optional<PositionInfo> info;\n    double sampleRate;\n"
        "    // Moves the position on by the given number of samples (mended in this build).
    void advance (double samples)
    {
        if (const auto frame = info->getTimeInSamples())
            info->setTimeInSamples (*frame + (int64_t) std::llround (samples));

        if (const auto seconds = info->getTimeInSeconds())
            info->setTimeInSeconds (*seconds + samples / sampleRate);

        const auto quarterNotes = info->getPpqPosition();
        const auto bpm = info->getBpm();

        if (! quarterNotes.hasValue() || ! bpm.hasValue())
            return;

        const auto movedTo = *quarterNotes + samples / sampleRate * *bpm / 60.0;
        info->setPpqPosition (movedTo);

        const auto barStart = info->getPpqPositionOfLastBarStart();
        const auto signature = info->getTimeSignature();

        if (! barStart.hasValue() || ! signature.hasValue() || signature->numerator <= 0 || signature->denominator <= 0)
            return;

        const auto barLength = signature->numerator * 4.0 / signature->denominator;
        const auto barsPassed = std::floor ((movedTo - *barStart) / barLength);
        info->setPpqPositionOfLastBarStart (*barStart + barsPassed * barLength);

        if (const auto bar = info->getBarCount())
            info->setBarCount (*bar + (int64_t) barsPassed);
    }

    Optional<PositionInfo> info;
    double sampleRate;
    double speed = 0.0;
    uint32_t samplesInLastBlock = 0;
")
    _wendrel_replace_checked(text "${client}"
        "    X (LV2_TIME__beat)\n"
        "    X (LV2_TIME__beat)\n    X (LV2_TIME__barBeat)\n")
    _wendrel_write_mended_text(juce_audio_plugin_client/LV2/juce_LV2_Client.cpp "${text}")

    set(original "${client_dir}/juce_audio_plugin_client_LV2.cpp")
    set(mended "${WENDREL_JUCE_MENDED_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp")
    file(READ "${original}" wrapper)
    _wendrel_write_mended_text(juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp "${wrapper}")

    get_target_property(sources juce_audio_plugin_client_LV2 INTERFACE_SOURCES)
    list(TRANSFORM sources REPLACE "^${original}$" "${mended}")
    set_property(TARGET juce_audio_plugin_client_LV2 PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()
