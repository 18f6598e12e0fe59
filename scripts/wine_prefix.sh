# Sourced by the tests' Wine wrapper and by scripts/common.sh: Wine's
# environment and the set-up of a private Wine prefix.

# What every Wine run needs: no debug output, no Mono or Gecko install prompt,
# no menu entries, and no XDG folders (Wine puts its Trash under
# XDG_DATA_HOME when set, outside the private HOME).
use_wine_settings() {
  export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe=d'
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR XDG_DOWNLOAD_DIR
}

# use_private_wine ROOT: those settings with the prefix ROOT/prefix and the
# home ROOT/home (ROOT absolute, inside the build tree), so that no run can
# reach the real home or Documents folder.
use_private_wine() {
  use_wine_settings
  export WINEPREFIX="$1/prefix" HOME="$1/home"
  mkdir -p "$HOME"
}

# Makes the prefix once: no crash dialog, one 1920 x 1080 virtual desktop
# (so that captions and frames are drawn and a 144 DPI dialog fits), and
# Wine's own fonts (Tahoma for the dialog font, Marlett for the caption
# buttons), which Debian's fonts-wine ships but a new prefix does not see.
make_private_prefix() {
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1920x1080 /f >/dev/null 2>&1
  if [ -d /usr/share/wine/fonts ]; then
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  wineserver -w
}

# Wine reads the DPI when a process starts: set before every run, so that
# one run's DPI never leaks into the next.
set_prefix_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

# Real Documents and Downloads folders in the prefix, never links to a home.
# Prints the prefix's user folder.
use_real_user_folders() {
  local user_folder="$WINEPREFIX/drive_c/users/$(id -un)" folder
  for folder in Documents Downloads; do
    if [ -L "$user_folder/$folder" ]; then rm "$user_folder/$folder"; fi
    mkdir -p "$user_folder/$folder"
  done
  echo "$user_folder"
}
