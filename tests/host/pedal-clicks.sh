# Sourced by the scripts that drive the pedal in a real window with synthesised mouse and keys.
# Set left and top (the pedal's top left on the screen) before calling these.
#
# The controls' places come from the editor itself: wendrel-editor-snapshot --layout (its path in
# WENDREL_EDITOR_SNAPSHOT) lists every component of the editor and its panels with its bounds.
layout=$("${WENDREL_EDITOR_SNAPSHOT:?the path of wendrel-editor-snapshot}" --layout)

# bounds_of NAME: "x y width height" of the first component whose path is NAME or ends in
# /NAME, in the pedal's pixels; centre_of NAME: its centre.
bounds_of() {
    local bounds
    bounds=$(awk -F'\t' -v name="$1" '$1 == name || substr($1, length($1) - length(name)) == "/" name { print $2, $3, $4, $5; exit }' <<<"$layout")
    [ -n "$bounds" ] || { echo "The editor has no component named $1." >&2; return 1; }
    echo "$bounds"
}
centre_of() {
    local x y w h
    read -r x y w h < <(bounds_of "$1")
    echo "$((x + w / 2)) $((y + h / 2))"
}

# The mouse to a point of the pedal; a click there, or on a component by its name.
at() { xdotool mousemove --sync $((left + $1)) $((top + $2)); }
click_at() { at "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.7; }
# shellcheck disable=SC2046 # the centre is two words
click_on() { click_at $(centre_of "$1"); }
display_crop() {
    local x y w h
    read -r x y w h < <(bounds_of presetMenu_)
    import -window root -crop "${w}x${h}+$((left + x))+$((top + y))" "$1"
}

# The colour of one pixel of the pedal, as #RRGGBB.
pixel() { import -window root -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
# Whether the pedal's violet face is covered at a point (blue well above green is the face).
covered() {
    local p
    p=$(pixel "$1" "$2")
    [ -n "$p" ] && (( 16#${p:5:2} - 16#${p:3:2} < 30 ))
}
# "Save Preset As...", the FILE menu's second item, in the menu that drops from under FILE.
save_as_item() {
    local x y w h
    read -r x y w h < <(bounds_of fileButton_)
    echo "$((x + 74)) $((y + h + 34))"
}
# shellcheck disable=SC2046
menu_open() { covered $(save_as_item); }  # the menu covers the face there while it is open
browser_open() { covered 160 300; }       # the browser's file list covers the face there
# wait_for CHECK: polls for up to five seconds.
wait_for() {
    for _ in $(seq 1 20); do
        "$1" && return 0
        sleep 0.25
    done
    return 1
}

# FILE, "Save Preset As...": each step waits for its outcome, so that a loaded machine only
# makes it slower.
open_save_browser() {
    for _ in 1 2 3 4 5; do
        browser_open && return 0
        menu_open || { click_on fileButton_; wait_for menu_open || continue; }
        # shellcheck disable=SC2046
        click_at $(save_as_item)
        wait_for browser_open || true
    done
    browser_open || { echo "The save browser did not open." >&2; return 1; }
}

# save_as NAME FILE SHOTS_PREFIX: names the preset in the open browser by typing and saves it
# as FILE; screenshots SHOTS_PREFIX-typed.png and SHOTS_PREFIX-saved.png.
save_as() {
    local name=$1 file=$2 shots=$3
    click_on savePresetBrowser_/-/TextEditor  # the browser's file name field
    xdotool type --delay 50 "$name"
    import -window root "$shots-typed.png"

    for _ in $(seq 1 20); do
        [ -f "$file" ] && break
        browser_open || break          # saved and closed, or gone: no further clicks on the pedal
        sleep 0.5                      # SAVE follows the name within a timer tick
        click_on OK                    # SAVE
    done
    sleep 1
    import -window root "$shots-saved.png"
    [ -f "$file" ] || { echo "No preset was written at $file" >&2; return 1; }
}

# The two edits a user makes on the pedal that every host must hear of (see edit-table.sh):
# drag_depth: the depth knob dragged up by 72 pixels, as a hand would, in steps.
drag_depth() {
    local x y
    read -r x y < <(centre_of depthKnob_)
    at "$x" "$y"
    xdotool mousedown 1
    for step in 1 2 3 4 5 6; do at "$x" $((y - 12 * step)); sleep 0.1; done
    xdotool mouseup 1
    sleep 1
}
# choose_fast_shimmer: the display's menu of the preset folder, its fourth entry ("Type 2"),
# and the first preset in that ("Fast Shimmer"). The menu drops from under the display, its
# entries 22 pixels apart, a submenu to the right of its entry; each step waits for the menu it
# needs to show (on a loaded machine it comes late), and the whole is tried again if one does not.
choose_fast_shimmer() {
    local x y w h entry
    read -r x y w h < <(bounds_of presetMenu_)
    entry=$((y + h + 13 + 3 * 22))
    # covered_for X Y: waits up to five seconds for a menu to cover the face at X, Y.
    covered_for() { for _ in $(seq 1 20); do covered "$1" "$2" && return 0; sleep 0.25; done; return 1; }
    for _ in 1 2 3; do
        covered $((x + 60)) "$entry" || click_on presetMenu_
        covered_for $((x + 60)) "$entry" || continue
        at $((x + 60)) "$entry"
        covered_for $((x + 170)) "$entry" || continue
        at $((x + 110)) "$entry"
        at $((x + 170)) "$entry"
        sleep 0.3
        xdotool click 1
        break
    done
    # until the menus are gone from the face: in Ardour the VST 2's took over five seconds once,
    # on an idle machine, after the click had chosen the preset
    for _ in $(seq 1 80); do covered $((x + 60)) "$entry" || break; sleep 0.25; done
    sleep 0.5
}
# pedal_shot FILE: the pedal as the screen shows it.
pedal_shot() { import -window root -crop "325x454+${left}+${top}" +repage "$1"; }
# pixels_apart A B: how many pixels of two pictures differ.
pixels_apart() {
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    echo "${n%%.*}"
}
