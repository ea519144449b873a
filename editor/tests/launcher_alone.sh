#!/usr/bin/env bash
# The program answers --help and --check on its own, without the editor
# module beside it: those runs load no Qt (the check of a large level takes
# less time than loading Qt does).
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/vorandel"
"$dir/vorandel" --help | grep -q -- "--check"
status=0
out=$("$dir/vorandel" --check "$dir/none.phd") || status=$?
[[ $status == 1 ]]
[[ $out == *"none.phd: not checked: no such file"* ]]
