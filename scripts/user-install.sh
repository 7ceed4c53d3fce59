# Shared by the installing scripts: who the installation is for, and copying into their home.
# Source it. Run through sudo, everything goes to the invoking user (SUDO_USER) and is written
# by that user, so it is theirs and no link in their home can steer a root-owned write
# elsewhere; run as root without sudo, or as a normal user, it goes to the running user.

install_user=$(id -un)
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    install_user=$SUDO_USER
fi
if [ "$install_user" = "$(id -un)" ]; then
    install_home=$HOME
else
    install_home=$(getent passwd "$install_user" | cut -d: -f6)
fi

# as_install_user COMMAND...: runs the command as the user the installation is for.
as_install_user() {
    if [ "$install_user" = "$(id -un)" ]; then
        "$@"
    else
        runuser -u "$install_user" -- "$@"
    fi
}

# stage PATH...: copies the files into a fresh folder everyone may read (the sources may lie
# where the user cannot look, such as a checkout of root's), and prints that folder.
stage() {
    local folder
    folder=$(mktemp -d)
    cp -r "$@" "$folder/"
    chmod -R a+rX "$folder"
    echo "$folder"
}

# documents_folder: the user's documents folder as the plug-in finds it: XDG_DOCUMENTS_DIR
# from ~/.config/user-dirs.dirs when that names an existing folder, else ~/Documents.
documents_folder() {
    local line folder
    line=$(grep -s '^[[:space:]]*XDG_DOCUMENTS_DIR' "$install_home/.config/user-dirs.dirs" | head -n 1 || true)
    folder=${line#*=}
    folder=${folder//\$HOME/$install_home}
    folder=${folder#\"}
    folder=${folder%\"}
    if [ -n "$line" ] && [ -d "$folder" ]; then
        echo "$folder"
    else
        echo "$install_home/Documents"
    fi
}
