#!/usr/bin/env bash
# Puts the tree back to its last commit (drops a conversion's output) before a
# fresh run; the tool's own folder is left alone.
set -euo pipefail
cd "$(dirname "$0")/../.."
git checkout -- src tests bench fuzz docs README.md
git ls-files tools | grep -v '^tools/state_records/' | xargs git checkout --
git clean -fdq -- src tests bench fuzz
