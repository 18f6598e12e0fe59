#!/usr/bin/env python3
"""make_game.py DOCUMENTS COUNT: an Orlath game folder with COUNT mods below
DOCUMENTS, shaped as the catalog benchmark's: three quarters active, every
second mod with a 3 KB readme. What stood there before is replaced."""
import shutil
import sys
from pathlib import Path


def readme(index):
    text = f"<html><body><h1>Mod {index}</h1><p>"
    while len(text) < 3000:
        text += "A description that goes on for a while. "
    return text + "</p></body></html>"


def main():
    game = Path(sys.argv[1]) / "My Games" / "Orlath"
    count = int(sys.argv[2])
    shutil.rmtree(game, ignore_errors=True)
    for root in ("Mods", "inactivemods"):
        (game / root).mkdir(parents=True)
    (game / "Prefs.ini").write_text("[Gameplay]\nEnableMods=1\n")
    for index in range(count):
        folder = game / ("inactivemods" if index % 4 == 3 else "Mods") / f"Mod{index}"
        folder.mkdir()
        if index % 2 == 0:
            (folder / "readme.html").write_text(readme(index))


main()
