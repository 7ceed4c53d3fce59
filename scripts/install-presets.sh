#!/usr/bin/env bash
# Installs the factory presets (resources/presets) into the preset folder of the user the
# installation is for (see user-install.sh): "Sorvan/Presets/WendrelQT2090" in their documents
# folder. A file already at a preset's place is never replaced: a user's own version of a
# factory preset stays as it is. Says what it installed and what it left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/user-install.sh

source_folder=resources/presets
preset_folder="$(documents_folder)/Sorvan/Presets/WendrelQT2090"
staged=$(stage "$source_folder/.")
trap 'rm -rf "$staged"' EXIT

installed=0 unchanged=0 kept=()
while IFS= read -r -d '' file; do
    relative=${file#"$staged"/}
    target="$preset_folder/$relative"
    if [ -e "$target" ] || [ -L "$target" ]; then
        if cmp -s "$file" "$target"; then
            unchanged=$((unchanged + 1))
        else
            kept+=("$relative")
        fi
        continue
    fi
    as_install_user mkdir -p "$(dirname "$target")"
    as_install_user cp --no-clobber "$file" "$target"
    installed=$((installed + 1))
done < <(find "$staged" -type f -name '*.wqtp' -print0 | sort -z)

echo "Factory presets in $preset_folder (for $install_user):"
echo "  installed $installed, already there $unchanged, left alone ${#kept[@]}"
for relative in "${kept[@]}"; do
    echo "  left alone (your own version): $relative"
done
