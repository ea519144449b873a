#!/usr/bin/env bash
# Makes the pictures of docs/guide.md from the demo project: renders of the
# level by `vorandel --render`, and screenshots of the real windows on a
# virtual X display of 1280 x 800 (Xvfb). Needs ImageMagick's convert (or the
# one CONVERT names) to make them small.
#
#   bash tools/guide_pictures.sh        (after building: cmake --build build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/make_demo" "$work" >/dev/null

render() { "$build/bin/vorandel" --render "$work/demo.vdl" --base "$work/base_tr2.tr2" --size 560x340 "$@" >/dev/null; }
render --room all --out "$work/poziom.png"
render --room all --camera 7168,-14000,4096,0,-90 --out "$work/plan.png"
render --room all --boxes --out "$work/nawigacja.png"

fifo="$work/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
read -r display <"$fifo"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$build/tools/guide_pictures" "$PWD/$build/bin/" "$work/demo.vdl" "$work" 2>/dev/null

mkdir -p "$out"
for picture in "$work"/*.png; do
  "${CONVERT:-convert}" "$picture" -resize '960x960>' +dither -colors 96 "PNG8:$out/$(basename "$picture")"
done
ls -l "$out"
