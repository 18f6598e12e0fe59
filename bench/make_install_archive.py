#!/usr/bin/env python3
"""make_install_archive.py [--alternating] ARCHIVE [FOLDERS] [FILES_PER_FOLDER] [BYTES]:
a mod archive of many small files, as a large mod ships them: the mod folder
"ManyFiles" with a readme.html and FOLDERS folders (default 50) of
FILES_PER_FOLDER files (default 400) of BYTES bytes each (default 2,560),
four fifths incompressible, deflated. The files are listed folder by
folder, or with --alternating each one in the next folder round (as some
archivers write them), the folders first. The same seed gives the same
files."""
import random
import sys
import zipfile


def main():
    arguments = sys.argv[1:]
    alternating = arguments[:1] == ["--alternating"]
    if alternating:
        arguments = arguments[1:]
    archive = arguments[0]
    folders = int(arguments[1]) if len(arguments) > 1 else 50
    per_folder = int(arguments[2]) if len(arguments) > 2 else 400
    size = int(arguments[3]) if len(arguments) > 3 else 2560
    generator = random.Random(21)
    text = (b"speed=1.25 health=300 damage=12 enabled=true " * (size // 40 + 1))[: size // 5]
    contents = {}
    for folder in range(folders):
        for index in range(per_folder):
            contents[(folder, index)] = generator.randbytes(size - len(text)) + text
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as out:
        out.writestr("ManyFiles/", b"")
        out.writestr("ManyFiles/readme.html", b"<h1>Many files</h1><p>A mod of many small files.</p>")
        if alternating:
            for folder in range(folders):
                out.writestr(f"ManyFiles/part{folder:02}/", b"")
            order = [(folder, index) for index in range(per_folder) for folder in range(folders)]
        else:
            order = [(folder, index) for folder in range(folders) for index in range(per_folder)]
        for folder, index in order:
            if not alternating and index == 0:
                out.writestr(f"ManyFiles/part{folder:02}/", b"")
            out.writestr(f"ManyFiles/part{folder:02}/file{index:04}.dat", contents[(folder, index)])


main()
