# Sourced by the scripts that drive the pedal in a real window with synthesised mouse and keys.
# Set left and top (the pedal's top left on the screen) before calling these.

# The mouse to a point of the pedal; a click there.
at() { xdotool mousemove --sync $((left + $1)) $((top + $2)); }
click_at() { at "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.7; }
display_crop() { import -window root -crop "192x26+$((left + 67))+$((top + 3))" "$1"; }

# The colour of one pixel of the pedal, as #RRGGBB.
pixel() { import -window root -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
# Whether the pedal's violet face is covered at a point (blue well above green is the face).
covered() {
    local p
    p=$(pixel "$1" "$2")
    [ -n "$p" ] && (( 16#${p:5:2} - 16#${p:3:2} < 30 ))
}
menu_open() { covered 80 63; }       # "Save Preset As..." lies there while the FILE menu is open
browser_open() { covered 160 300; }  # the browser's file list covers the face there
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
        menu_open || { click_at 35 16; wait_for menu_open || continue; }   # FILE
        click_at 80 63                                                     # "Save Preset As..."
        wait_for browser_open || true
    done
    browser_open || { echo "The save browser did not open." >&2; return 1; }
}

# save_as NAME FILE SHOTS_PREFIX: names the preset in the open browser by typing and saves it
# as FILE; screenshots SHOTS_PREFIX-typed.png and SHOTS_PREFIX-saved.png.
save_as() {
    local name=$1 file=$2 shots=$3
    click_at 200 322                   # the browser's file name field
    xdotool type --delay 50 "$name"
    import -window root "$shots-typed.png"

    for _ in $(seq 1 20); do
        [ -f "$file" ] && break
        browser_open || break          # saved and closed, or gone: no further clicks on the pedal
        sleep 0.5                      # SAVE follows the name within a timer tick
        click_at 245 361               # SAVE
    done
    sleep 1
    import -window root "$shots-saved.png"
    [ -f "$file" ] || { echo "No preset was written at $file" >&2; return 1; }
}
