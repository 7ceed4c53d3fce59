#!/usr/bin/env python3
"""Writes the Windows installer's lists of what it installs and what its uninstaller removes.

    nsis-file-lists.py STAGE

STAGE holds the staged files below one folder per place they install to (see ROOTS); this writes
STAGE/files.nsh (SetOutPath and File for every file, named relative to STAGE, where makensis
runs) and STAGE/unfiles.nsh (Delete for every
file, then RMDir for every folder the installer made, deepest first; RMDir without /r removes a
folder only once it is empty, so nothing else in it is ever lost).
"""
import sys
from pathlib import Path

# Staged folder: (where it installs to, the folders above the files that go when the uninstall
# has left them empty: the installer may have made them).
ROOTS = {
    "program": ("$INSTDIR", []),
    "vst3": ("$COMMONFILES64\\VST3", ["$COMMONFILES64\\VST3"]),
    "vst2": ("$Vst2Dir", ["$Vst2Dir"]),
    "vst3-presets": ("$APPDATA\\VST3 Presets\\Sorvan\\Wendrel QT2090",
                     ["$APPDATA\\VST3 Presets", "$APPDATA\\VST3 Presets\\Sorvan",
                      "$APPDATA\\VST3 Presets\\Sorvan\\Wendrel QT2090"]),
}


def windows(parts):
    return "\\".join(parts)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    stage = Path(sys.argv[1]).resolve()
    installs, removals, folders, current = [], [], [], None
    for name, (target, owned) in ROOTS.items():
        root = stage / name
        if not root.is_dir():
            print(f"nsis-file-lists: {root} is missing", file=sys.stderr)
            return 1
        folders.extend(owned)
        for folder in sorted(p for p in root.rglob("*") if p.is_dir()):
            folders.append(windows([target, *folder.relative_to(root).parts]))
        for file in sorted(p for p in root.rglob("*") if p.is_file()):
            relative = file.relative_to(root).parts
            out_path = f'SetOutPath "{windows([target, *relative[:-1]])}"'
            if out_path != current:
                installs.append(out_path)
                current = out_path
            installs.append(f'File "{file.relative_to(stage).as_posix()}"')
            removals.append(f'Delete "{windows([target, *relative])}"')
    # Deepest first, so that each folder is empty by the time its turn comes.
    removals.extend(f'RMDir "{folder}"' for folder in sorted(set(folders), key=lambda f: (-f.count("\\"), f)))
    (stage / "files.nsh").write_text("\n".join(installs) + "\n", encoding="utf-8")
    (stage / "unfiles.nsh").write_text("\n".join(removals) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
