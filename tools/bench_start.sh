#!/usr/bin/env bash
# Times the editor's start, to its main window shown, against the bare Qt
# window of start_anchor (tools/start_anchor.cpp), both from one build and in
# one hyperfine run, on a private virtual display (tools/with_xvfb.sh).
#
#   bash tools/bench_start.sh BIN_DIR [HYPERFINE OPTIONS...]
#
# BIN_DIR holds vorandel, libvorandel_editor.so and start_anchor (build/bin).
# Each program ends once its window has been painted for the first time:
# both read VORANDEL_QUIT_WHEN_SHOWN (editor/quit_when_shown.h), which only
# this script sets. The machine may be loaded: compare the two programs'
# times within one run (hyperfine's "times faster" line), not across runs.
set -euo pipefail
bin=$(cd "${1:?usage: bench_start.sh BIN_DIR [HYPERFINE OPTIONS...]}" && pwd)
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for program in vorandel start_anchor; do
    [[ -x "$bin/$program" ]] || { echo "bench_start.sh: no $bin/$program" >&2; exit 2; }
done
# The editor's settings and recent files go to a scratch home, not the user's.
home=$(mktemp -d "${TMPDIR:-/tmp}/bench_start.XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" VORANDEL_QUIT_WHEN_SHOWN=1
[[ $# -gt 0 ]] || set -- --warmup 5 --runs 40
bash "$here/with_xvfb.sh" hyperfine -N "$@" \
    --command-name "bare Qt window" "$bin/start_anchor" \
    --command-name "editor" "$bin/vorandel"
