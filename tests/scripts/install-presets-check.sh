#!/usr/bin/env bash
# Checks scripts/install-presets.sh: into an empty home, next to a user's own version of a
# factory preset (left as it is), again (nothing changes), into the XDG documents folder, and
# through sudo into the invoking user's home, owned by them (as root with sudo at hand).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
check_user=wendrel-preset-check
cleanup() {
    rm -f /etc/sudoers.d/wendrel-preset-check
    if id "$check_user" >/dev/null 2>&1; then userdel "$check_user" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

install_into() { # HOME, then the script's output in $work/out
    env -u SUDO_USER HOME="$1" bash "$repo/scripts/install-presets.sh" >"$work/out"
    cat "$work/out"
}

count=$(find "$repo/resources/presets" -name '*.wqtp' | wc -l)
home="$work/home"
mkdir -p "$home"
folder="$home/Documents/Sorvan/Presets/WendrelQT2090"

# An empty home gets every preset, byte for byte.
install_into "$home"
diff -r "$repo/resources/presets" "$folder" || fail "the installed presets differ from resources/presets"
grep -q "installed $count, already there 0, left alone 0" "$work/out" || fail "wrong report for an empty folder"

# A user's own version stays; a deleted preset comes back.
echo "my own jet" >"$folder/Type 1/Jet Take-Off.wqtp"
rm "$folder/Init.wqtp"
install_into "$home"
[ "$(cat "$folder/Type 1/Jet Take-Off.wqtp")" = "my own jet" ] || fail "a user's file was replaced"
cmp -s "$repo/resources/presets/Init.wqtp" "$folder/Init.wqtp" || fail "a deleted preset was not installed again"
grep -q "installed 1, already there $((count - 2)), left alone 1" "$work/out" || fail "wrong report after changes"
grep -q "left alone (your own version): Type 1/Jet Take-Off.wqtp" "$work/out" || fail "the kept file is not named"

# Again: nothing changes.
before=$(find "$folder" -type f -exec md5sum {} + | sort)
install_into "$home"
[ "$(find "$folder" -type f -exec md5sum {} + | sort)" = "$before" ] || fail "a second run changed the folder"
grep -q "installed 0, already there $((count - 1)), left alone 1" "$work/out" || fail "wrong report for a second run"

# The desktop's documents folder, where one is set and exists, as the plug-in looks for it.
xdg_home="$work/xdg"
mkdir -p "$xdg_home/.config" "$xdg_home/Papers"
echo 'XDG_DOCUMENTS_DIR="$HOME/Papers"' >"$xdg_home/.config/user-dirs.dirs"
install_into "$xdg_home"
[ -f "$xdg_home/Papers/Sorvan/Presets/WendrelQT2090/Init.wqtp" ] || fail "the XDG documents folder was not used"

# Through sudo: into the invoking user's home, owned by that user.
if [ "$(id -u)" -ne 0 ] || ! command -v sudo >/dev/null; then
    echo "install check passed; the sudo case needs root and sudo: skipped"
    exit 77
fi
userdel "$check_user" 2>/dev/null || true
useradd --home-dir "$work/user" --create-home --shell /bin/bash "$check_user"
echo "$check_user ALL=(root) NOPASSWD: ALL" >/etc/sudoers.d/wendrel-preset-check
chmod 0440 /etc/sudoers.d/wendrel-preset-check
chmod o+x "$work"
(cd / && runuser -u "$check_user" -- sudo -n bash "$repo/scripts/install-presets.sh") >"$work/out"
cat "$work/out"
user_folder="$work/user/Documents/Sorvan/Presets/WendrelQT2090"
diff -r "$repo/resources/presets" "$user_folder" || fail "sudo did not install into the invoking user's home"
others=$(find "$work/user/Documents" ! -user "$check_user" | head -n 3)
[ -z "$others" ] || fail "not owned by the invoking user: $others"
grep -q "(for $check_user)" "$work/out" || fail "the report does not name the invoking user"

echo "install check passed"
