# Sourced by the host checks that prove an edit on the pedal is never lost. edit_table HOST
# FORMAT... runs, for each format, from the saved session, each edit a user makes on the pedal
# (the depth knob dragged; a preset chosen from the display's menu) in turn:
#   the session opened: the host does not take it as modified, nor once the pedal shows;
#   the edit made on the pedal: the pedal changed, and the host takes the session as modified
#   (quitting would otherwise lose the edit without a word);
#   saved and quit (the host quits without asking), opened again: unmodified, and the pedal shows
#   what it showed after the edit. That session is the saved one of the next edit; after the
#   last, the host quits without asking.
# Prints one line of the table an edit. The host's script defines, before calling it:
#   host_restore             the saved session back as it was before any edit;
#   host_open LABEL          opens it, waits until the plug-ins run;
#   host_modified            whether the host now takes the session as modified;
#   host_pedal FORMAT        shows that format's pedal and sets left and top (pedal-clicks.sh);
#   host_save                saves the session, waits until it is written;
#   host_quit LABEL          quits, fails if the host asks first.
# Screenshots go to $shots, named HOST-FORMAT-EDIT-STEP.png.
edits=(drag_depth choose_fast_shimmer)

# shown_unmodified HOST FORMAT WHEN: the pedal shown, the session still unmodified.
shown_unmodified() {
    ! host_modified || { echo "$1, $2: $3 marked the session modified" >&2; return 1; }
    host_pedal "$2" || { echo "$1 shows no pedal of the $2 ($3)" >&2; return 1; }
    ! host_modified || { echo "$1, $2: showing the pedal ($3) marked the session modified" >&2; return 1; }
    xdotool mousemove --sync 1 1 # no control of the pedal under the mouse
}

edit_table() {
    local host=$1 format edit name
    shift
    for format in "$@"; do
        host_restore
        host_open "$host-$format-opened"
        shown_unmodified "$host" "$format" "opening the saved session"
        for edit in "${edits[@]}"; do
            name="$host-$format-$edit"
            pedal_shot "$shots/$name-before.png"
            "$edit"
            xdotool mousemove --sync 1 1
            pedal_shot "$shots/$name-edited.png"
            if [ "$(pixels_apart "$shots/$name-before.png" "$shots/$name-edited.png")" -lt 50 ]; then
                echo "$host, $format: $edit did not change the pedal" >&2
                return 1
            fi
            host_modified || {
                import -window root "$shots/$name-unmodified.png"
                echo "$host, $format: after $edit on the pedal the session is not modified (quitting would lose it)" >&2
                return 1
            }
            host_save
            host_quit "$name-saved"

            host_open "$name-reopened"
            shown_unmodified "$host" "$format" "opening the session saved after $edit"
            sleep 1 # it paints
            pedal_shot "$shots/$name-reopened.png"
            if [ "$(pixels_apart "$shots/$name-edited.png" "$shots/$name-reopened.png")" -gt 0 ]; then
                echo "$host, $format: the session opened again does not hold what $edit made (see $shots/$name-*.png)" >&2
                return 1
            fi
            printf '%-10s %-5s %-20s modified, saved, opened again as edited\n' "$host" "$format" "$edit"
        done
        host_quit "$host-$format-closed"
    done
}
