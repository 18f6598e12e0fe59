#!/usr/bin/env bash
# Builds Tolvane.exe (Release) and starts it under Wine: on a demo game in a
# prefix inside build/, or on an existing prefix (TOLVANE_WINEPREFIX=PATH).
# Without a display it runs headless: Xvfb and a Wine virtual desktop, a
# screenshot once the dialog shows (its path is printed), then it closes.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
source scripts/common.sh
source scripts/demo_game.sh

install_dependencies
build=build/windows
configure_windows "$build"
cmake --build "$build" -j "$(nproc)" --target Tolvane snapshot >/dev/null

# The demo's Wine root is build/demo/wine, whose wineserver with_wine
# build/demo ends; with_wine needs the folder on an existing prefix too.
demo=build/demo
mkdir -p "$demo"
run_as=()
if [ -n "${TOLVANE_WINEPREFIX:-}" ]; then
  # Wine refuses a prefix its user does not own: run as the owner (runuser
  # sets the owner's HOME and keeps the rest of the environment). Nothing in
  # the prefix is changed.
  use_wine_settings
  export WINEPREFIX=$(cd "$TOLVANE_WINEPREFIX" && pwd)
  owner=$(stat -c %U "$WINEPREFIX")
  if [ "$owner" != "$(id -un)" ]; then run_as=(runuser -u "$owner" --); fi
else
  use_private_wine "$root/$demo/wine"
  if [ ! -f "$WINEPREFIX/.tolvane-demo" ]; then
    make_private_prefix
    touch "$WINEPREFIX/.tolvane-demo"
  fi
  set_prefix_dpi "${TOLVANE_DPI:-96}"
  user_folder=$(use_real_user_folders)
  make_demo_game "$user_folder/Documents" "$user_folder/Downloads"
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "${run_as[@]}" wine "$root/$build/Tolvane.exe"
fi

# Headless, on with_wine's Xvfb: the program, a screenshot, and its end.
snapshot_program() {
  if [ -n "${TOLVANE_WINEPREFIX:-}" ]; then
    # with_wine ends the demo prefix's wineserver; this prefix's is ended as its owner.
    trap '"${run_as[@]}" wineserver -k 2>/dev/null || true; stop_wine' EXIT
  fi
  local shot="$root/build/tolvane-${TOLVANE_DPI:-96}dpi.png" program status=0
  "${run_as[@]}" wine "$root/$build/Tolvane.exe" &
  program=$!
  timeout 180 "${run_as[@]}" wine "$root/$build/snapshot.exe" Tolvane "$shot" || status=$?
  timeout 60 tail --pid="$program" -f /dev/null || true
  if [ "$status" -ne 0 ]; then
    echo "no screenshot: the dialog did not show (status $status)" >&2
    return 1
  fi
  echo "$shot"
}
with_wine "$demo" snapshot_program
