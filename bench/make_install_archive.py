#!/usr/bin/env python3
"""make_install_archive.py ARCHIVE [FOLDERS] [FILES_PER_FOLDER] [BYTES]: a mod
archive of many small files, as a large mod ships them: the mod folder
"ManyFiles" with a readme.html and FOLDERS folders (default 50) of
FILES_PER_FOLDER files (default 400) of BYTES bytes each (default 2,560),
four fifths incompressible, deflated. The same seed gives the same archive."""
import random
import sys
import zipfile


def main():
    archive = sys.argv[1]
    folders = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    per_folder = int(sys.argv[3]) if len(sys.argv) > 3 else 400
    size = int(sys.argv[4]) if len(sys.argv) > 4 else 2560
    generator = random.Random(21)
    text = (b"speed=1.25 health=300 damage=12 enabled=true " * (size // 40 + 1))[: size // 5]
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as out:
        out.writestr("ManyFiles/", b"")
        out.writestr("ManyFiles/readme.html", b"<h1>Many files</h1><p>A mod of many small files.</p>")
        for folder in range(folders):
            out.writestr(f"ManyFiles/part{folder:02}/", b"")
            for index in range(per_folder):
                data = generator.randbytes(size - len(text)) + text
                out.writestr(f"ManyFiles/part{folder:02}/file{index:04}.dat", data)


main()
