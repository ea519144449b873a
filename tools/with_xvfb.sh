#!/usr/bin/env bash
# Runs a command on a private virtual X display, for the tests that need an
# OpenGL window (Mesa draws it in software). Xvfb picks a free display number
# itself (-displayfd), so tests running side by side never share one.
#
#   bash tools/with_xvfb.sh COMMAND [ARGUMENTS...]
set -euo pipefail
fifo=$(mktemp -u "${TMPDIR:-/tmp}/xvfb.XXXXXX")
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display <"$fifo"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
