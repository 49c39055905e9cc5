#!/usr/bin/env bash
# Checks C++ sources against .clang-format, and runs clang-tidy (.clang-tidy) on the changed ones.
#   check-style.sh [--all] [--report-only] [BUILD_DIR]
# Without --all it checks the lines changed since the base (scripts/change-base.sh: the merge base
# with main, or the commit before HEAD on main itself). With
# --all every whole file is checked for formatting (clang-tidy still runs on the changed ones).
# clang-tidy reads BUILD_DIR/compile_commands.json (default build/); without it, it is skipped.
# --report-only prints the findings and exits 0.
set -uo pipefail
cd "$(dirname "$0")/.."

all=0 report_only=0 build=build
for arg in "$@"; do
    case $arg in
        --all) all=1 ;;
        --report-only) report_only=1 ;;
        *) build=$arg ;;
    esac
done

base=$(bash scripts/change-base.sh)

sources() {  # C++ files, not the fixtures, that still exist
    grep -E '\.(h|cpp)$' | grep -v '^tests/fixtures/' | while read -r file; do [ -f "$file" ] && echo "$file"; done
}
changed=$(git diff --name-only "$base" -- | sources)

failed=0
if [ "$all" = 1 ]; then
    unformatted=""
    for file in $(git ls-files | sources); do
        clang-format-14 --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+="  $file"$'\n'
    done
    [ -n "$unformatted" ] && printf 'Not formatted as .clang-format says (scripts/format.sh formats them):\n%s' "$unformatted"
elif [ -n "$changed" ]; then
    # Only the lines changed since the base, so a file touched for one line is not held to account
    # for the rest of it.
    unformatted=$(git clang-format-14 --binary clang-format-14 --diff "$base" -- $changed | grep -v '^no modified files\|^clang-format did not modify')
    [ -n "$unformatted" ] && printf 'Changed lines not formatted as .clang-format says:\n%s\n' "$unformatted"
fi
[ -n "${unformatted:-}" ] && failed=1

tidy_files=$(printf '%s\n' $changed | grep '\.cpp$' | grep -v '^tests/' || true)
if [ ! -f "$build/compile_commands.json" ]; then
    echo "clang-tidy skipped: no $build/compile_commands.json"
elif [ -n "$tidy_files" ]; then
    # Only files the build knows (a file of a target that is not built has no command).
    known=""
    for file in $tidy_files; do
        grep -q "\"file\": \"$PWD/$file\"" "$build/compile_commands.json" && known+="$file "
    done
    if [ -n "$known" ] && ! printf '%s\n' $known | xargs -P "$(nproc)" -n 4 clang-tidy-14 -p "$build" --quiet; then
        failed=1
    fi
fi

[ "$failed" = 0 ] && echo "Style clean (base $(git rev-parse --short "$base"))."
[ "$report_only" = 1 ] && exit 0
exit "$failed"
