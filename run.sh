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
source scripts/wine_prefix.sh

install_dependencies
build=build/windows
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build "$build" -j "$(nproc)" --target Tolvane snapshot >/dev/null

export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe=d'
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR XDG_DOWNLOAD_DIR
run_as=()

if [ -n "${TOLVANE_WINEPREFIX:-}" ]; then
  # Wine refuses a prefix its user does not own: run as the owner, with that
  # user's home. Nothing in the prefix is changed.
  export WINEPREFIX=$(cd "$TOLVANE_WINEPREFIX" && pwd)
  owner=$(stat -c %U "$WINEPREFIX")
  if [ "$owner" != "$(id -un)" ]; then
    owner_home=$(getent passwd "$owner" | cut -d: -f6)
    run_as=(runuser -u "$owner" -- env HOME="$owner_home" WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all)
  fi
else
  demo="$root/build/demo"
  export WINEPREFIX="$demo/prefix" HOME="$demo/home"
  mkdir -p "$HOME"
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

# Headless: Xvfb, the program, a screenshot, and everything ended again.
shot="$root/build/tolvane-${TOLVANE_DPI:-96}dpi.png"
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  "${run_as[@]}" wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
if [ ${#run_as[@]} -gt 0 ]; then run_as+=(DISPLAY="$display"); fi
"${run_as[@]}" wine "$root/$build/Tolvane.exe" &
program=$!
status=0
timeout 180 "${run_as[@]}" wine "$root/$build/snapshot.exe" Tolvane "$shot" || status=$?
timeout 60 tail --pid="$program" -f /dev/null || true
if [ "$status" -ne 0 ]; then
  echo "no screenshot: the dialog did not show (status $status)" >&2
  exit 1
fi
echo "$shot"
