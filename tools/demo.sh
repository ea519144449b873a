#!/usr/bin/env bash
# The bundled demo, from a fresh checkout: installs what the build needs,
# builds the programs, writes synthetic base levels of the four game versions
# and a demo project, builds the demo level for each version with the
# headless build (`vorandel --build`) and reads the results back.
#
#   bash tools/demo.sh                  everything, into build/demo
#   BUILD_DIR=dir bash tools/demo.sh    another build folder
#   DEMO_SKIP_BUILD=1 ...               use the programs already built
#   JOBS=n ...                          build with n jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
demo=${DEMO_DIR:-$build/demo}

if [[ "${DEMO_SKIP_BUILD:-0}" != 1 ]]; then
  if [[ $(id -u) == 0 ]]; then
    bash tools/setup.sh
  else
    echo "Not root: skipping tools/setup.sh (run it as root on a fresh system)"
  fi
  cmake -B "$build" -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "${JOBS:-$(nproc)}" --target vorandel floor_dat make_demo make_demo_check
fi

rm -rf "$demo"
"$build/tools/make_demo" "$demo"

status=0
for level in tr1.phd gold.tub tr2.tr2 tr3.tr2; do
  echo
  "$build/bin/vorandel" --build "$demo/demo.vdl" --base "$demo/base_$level" --out "$demo/out/demo_$level" ||
    status=1
done

echo
echo "Wrote:"
"$build/tools/make_demo_check" "$demo" || status=1
exit $status
