#!/usr/bin/env python3
"""make_game.py DOCUMENTS COUNT [MARKED]: an Orlath game folder with COUNT
mods below DOCUMENTS, shaped as the catalog benchmark's: three quarters
active, every second mod with a 3 KB readme. MARKED mods (none unless
given), spread evenly over those with a readme, carry the word "Zephyr" in
their readme's title: no other mod's folder name, title or description
holds a "z", so that "z" typed in the filter keeps exactly those. What
stood there before is replaced."""
import shutil
import sys
from pathlib import Path


def readme(index, marked):
    title = f"Mod {index} Zephyr" if marked else f"Mod {index}"
    text = f"<html><body><h1>{title}</h1><p>"
    while len(text) < 3000:
        text += "A description that goes on for a while. "
    return text + "</p></body></html>"


def marked_mods(count, marked):
    """Indices of `marked` of the mods with a readme (the even ones), evenly
    apart."""
    with_readme = range(0, count, 2)
    if marked > len(with_readme):
        sys.exit(f"only {len(with_readme)} of {count} mods have a readme to mark")
    step = len(with_readme) // marked if marked else 0
    return {with_readme[k * step] for k in range(marked)}


def main():
    game = Path(sys.argv[1]) / "My Games" / "Orlath"
    count = int(sys.argv[2])
    marked = marked_mods(count, int(sys.argv[3]) if len(sys.argv) > 3 else 0)
    shutil.rmtree(game, ignore_errors=True)
    for root in ("Mods", "inactivemods"):
        (game / root).mkdir(parents=True)
    (game / "Prefs.ini").write_text("[Gameplay]\nEnableMods=1\n")
    for index in range(count):
        folder = game / ("inactivemods" if index % 4 == 3 else "Mods") / f"Mod{index}"
        folder.mkdir()
        if index % 2 == 0:
            (folder / "readme.html").write_text(readme(index, index in marked))


main()
