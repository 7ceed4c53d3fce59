#!/usr/bin/env bash
# Checks that the project's own C and C++ files follow .clang-format; lists the files to fix
# and fails when any does not. Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.c' | grep -v '^plugin/vst2-shim/')
# One run over all files; each violation is reported as "FILE:LINE:COLUMN: error: ...".
mapfile -t unformatted < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)

if ((${#unformatted[@]})); then
    echo "These files do not follow .clang-format (clang-format -i FILE... fixes them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi

echo "Formatting: ${#files[@]} files follow .clang-format."
