# Sourced with a folder: Wine runs the Windows programs of the build from then on in a prefix and
# a home of their own below that folder (made on first use), quietly, with no display of its own
# unless one is set. The folder is a scratch folder: deleting it gives a fresh Windows.
wine_top=$(realpath -m "${1:?a folder for Wine}")
export WINEPREFIX=$wine_top/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME=$wine_top/home XDG_CONFIG_HOME=$wine_top/home/.config XDG_DATA_HOME=$wine_top/home/.local/share
mkdir -p "$HOME"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver --wait
fi
