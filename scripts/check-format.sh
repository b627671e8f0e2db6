#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it,
# or a CMake file from what cmake-format makes of it (.cmake-format.yaml).
# `scripts/check-format.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
mapfile -t cmake_files < <(git ls-files 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    cmake-format -c .cmake-format.yaml -i "${cmake_files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
    status=0
    for file in "${cmake_files[@]}"; do
        if ! cmake-format -c .cmake-format.yaml --check "$file" 2>/dev/null; then
            echo "$file: differs from cmake-format's layout (scripts/check-format.sh --fix)" >&2
            status=1
        fi
    done
    exit "$status"
fi
