#!/bin/sh
# Runs clang-tidy (checks in .clang-tidy) over the program's own sources, with the
# compile commands of the build folder given as $1. Any finding fails the run.
set -eu
build=${1:?usage: scripts/tidy.sh BUILD_DIR}
cd "$(dirname "$0")/.."
[ -f "$build/compile_commands.json" ] || { echo "error: $build/compile_commands.json is missing" >&2; exit 2; }
git ls-files 'app/*.cpp' 'canvas/*.cpp' 'keymap/*.cpp' 'diagram/*.cpp' 'dialogs/*.cpp' \
             'engine/*.cpp' 'cli/*.cpp' 'i18n/*.cpp' 'style/*.cpp' 'tools/*.cpp' \
    | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "clang-tidy: no findings"
