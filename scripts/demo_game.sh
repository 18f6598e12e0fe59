# Used by run.sh: a demo Orlath game folder and two demo archives.

write_mod() {  # folder name [description]
  local folder=$1 name=$2 description=${3:-}
  mkdir -p "$folder"
  if [ -n "$description" ]; then
    printf '<html><body><h1>%s</h1><p>%s</p></body></html>\n' "$name" "$description" >"$folder/readme.html"
  else
    printf '<html><body><h1>%s</h1></body></html>\n' "$name" >"$folder/readme.html"
  fi
}

# make_demo_game DOCUMENTS DOWNLOADS
make_demo_game() {
  local game="$1/My Games/Orlath" downloads=$2
  rm -rf "$game"
  mkdir -p "$game/Mods" "$game/inactivemods" "$downloads"
  printf '[Gameplay]\nEnableMods=1\n' >"$game/Prefs.ini"
  write_mod "$game/Mods/BetterMaps" "Better Maps" "Sharper world maps with every road and river named."
  write_mod "$game/Mods/HarborLights" "Harbor Lights" "Lanterns along every quay of the northern ports, lit at dusk and put out at dawn by the harbour wardens. Ships that dock after dark now find their berth by the light, and the fishing fleet leaves before sunrise. The lanterns need oil from the market, so a long winter makes them scarce; the wardens then light only every second post, and the quays grow darker as the season goes on."
  write_mod "$game/Mods/QuietNights" "Quiet Nights"
  mkdir -p "$game/Mods/RawTextures"
  write_mod "$game/Mods/Baltic Škoda" "Škoda Øresund" "Trams and ferries of the eastern straits."
  write_mod "$game/inactivemods/WinterPack" "Winter Pack" "Snow on the high passes from the first frost."
  write_mod "$game/inactivemods/OldCoins" "Old Coins" "Period coinage in every market."
  mkdir -p "$game/inactivemods/Sketchbook"
  local staging
  staging=$(mktemp -d)
  write_mod "$staging/SpringFair" "Spring Fair" "Stalls and games in every town square in April."
  write_mod "$staging/pack/Lighthouses" "Lighthouses" "Twelve new lighthouses on the western coast."
  write_mod "$staging/pack/Bridges" "Stone Bridges" "Stone bridges replace the old wooden ones."
  rm -f "$downloads/SpringFair.zip" "$downloads/CoastPack.zip"
  (cd "$staging" && zip -qr "$downloads/SpringFair.zip" SpringFair)
  (cd "$staging/pack" && zip -qr Lighthouses.zip Lighthouses && zip -qr Bridges.zip Bridges \
    && zip -q "$downloads/CoastPack.zip" Lighthouses.zip Bridges.zip)
  rm -rf "$staging"
}
