#!/usr/bin/env bash
# Prints the commit that the checks of changed files compare with: the merge base with main when
# the branch has left main, otherwise (on main itself, as in CI) the commit before HEAD.
set -euo pipefail
cd "$(dirname "$0")/.."
head=$(git rev-parse HEAD)
for branch in main origin/main; do
    if git rev-parse -q --verify "$branch" >/dev/null; then
        base=$(git merge-base HEAD "$branch")
        [ "$base" != "$head" ] && { echo "$base"; exit 0; }
        break
    fi
done
git rev-parse -q --verify HEAD~1 || echo "$head"
