#!/usr/bin/env python3
"""Checks the committed art: res/logo.png and res/tolvane.ico.

Exits non-zero with a message on the first problem; on success prints one line.
"""

import os
import struct
import sys
import zlib

RES_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
ICON_SIZES = (256, 128, 64, 48, 32, 24, 16)


class ArtError(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise ArtError(message)


def png_chunks(data):
    expect(data[:8] == PNG_SIGNATURE, "not a PNG signature")
    pos, chunks = 8, []
    while pos < len(data):
        expect(pos + 12 <= len(data), "truncated chunk header at %d" % pos)
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        expect(len(body) == length, "truncated %r chunk" % kind)
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        expect(crc == zlib.crc32(kind + body) & 0xFFFFFFFF, "bad CRC in %r" % kind)
        chunks.append((kind.decode("latin-1"), body))
        pos += 12 + length
        if kind == b"IEND":
            break
    expect(pos == len(data), "bytes after IEND")
    return chunks


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    expect(len(raw) == height * (stride + 1), "image data has the wrong size")
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        expect(kind <= 4, "unknown filter type %d in row %d" % (kind, y))
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return rows


def check_png(path):
    with open(path, "rb") as f:
        chunks = png_chunks(f.read())
    kinds = [k for k, _ in chunks]
    idat = [i for i, k in enumerate(kinds) if k == "IDAT"]
    expect(idat, "no IDAT chunk")
    expect(idat == list(range(idat[0], idat[-1] + 1)), "IDAT chunks are not consecutive")
    collapsed = kinds[:idat[0]] + ["IDAT"] + kinds[idat[-1] + 1:]
    expect(collapsed == ["IHDR", "sRGB", "gAMA", "pHYs", "IDAT", "IEND"],
           "chunk order is %s" % kinds)
    body = dict(chunks)
    width, height, depth, colour, comp, filt, interlace = struct.unpack(">IIBBBBB", body["IHDR"])
    expect((width, height) == (600, 385), "logo is %dx%d, not 600x385" % (width, height))
    expect(depth == 8 and colour == 6, "logo is not 8-bit RGBA (depth %d, colour type %d)"
           % (depth, colour))
    expect(comp == 0 and filt == 0, "unknown compression or filter method")
    expect(interlace == 0, "logo is interlaced")
    expect(body["sRGB"] == b"\x00", "sRGB rendering intent is not perceptual")
    expect(struct.unpack(">I", body["gAMA"])[0] == 45455, "gAMA is not 1/2.2")
    ppx, ppy, unit = struct.unpack(">IIB", body["pHYs"])
    expect(unit == 1 and ppx == ppy and ppx > 0, "pHYs is not square pixels per metre")
    raw = zlib.decompress(b"".join(b for k, b in chunks if k == "IDAT"))
    alphas = set()
    for row in unfilter(raw, width, height, 4):
        alphas.update(row[3::4])
    expect(0 in alphas, "logo has no fully transparent pixel")
    expect(255 in alphas, "logo has no fully opaque pixel")
    expect(any(0 < a < 255 for a in alphas), "logo has no anti-aliased edge")


def check_ico(path):
    with open(path, "rb") as f:
        data = f.read()
    expect(len(data) >= 6, "icon file too short")
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    expect(reserved == 0 and kind == 1, "not an icon file")
    expect(count == len(ICON_SIZES), "icon has %d images, not %d" % (count, len(ICON_SIZES)))
    for index, size in enumerate(ICON_SIZES):
        entry = data[6 + 16 * index:6 + 16 * (index + 1)]
        expect(len(entry) == 16, "icon directory truncated")
        w, h, colours, _, planes, bits, length, offset = struct.unpack("<BBBBHHII", entry)
        w, h = w or 256, h or 256
        expect((w, h) == (size, size), "image %d is %dx%d, not %d" % (index, w, h, size))
        expect(bits == 32, "image %d directory entry says %d bpp" % (index, bits))
        image = data[offset:offset + length]
        expect(len(image) == length, "image %d lies outside the file" % index)
        if image[:8] == PNG_SIGNATURE:
            iw, ih, depth, colour = struct.unpack(">IIBB", image[16:26])
            expect((iw, ih, depth, colour) == (size, size, 8, 6),
                   "PNG image %d is not %dx%d 8-bit RGBA" % (index, size, size))
            continue
        hsize, iw, ih, iplanes, ibits, compression = struct.unpack("<IiiHHI", image[:20])
        expect(hsize == 40, "image %d has no BITMAPINFOHEADER" % index)
        expect((iw, ih) == (size, 2 * size), "image %d bitmap is %dx%d" % (index, iw, ih))
        expect(iplanes == 1 and ibits == 32 and compression == 0,
               "image %d is not an uncompressed 32-bit bitmap" % index)
        mask_stride = ((size + 31) // 32) * 4
        expect(length == 40 + size * size * 4 + size * mask_stride,
               "image %d has the wrong size for colour and mask" % index)
        alpha = image[40 + 3:40 + size * size * 4:4]
        expect(max(alpha) == 255 and min(alpha) < 255, "image %d has no real alpha" % index)


def main():
    logo = os.path.join(RES_DIR, "logo.png")
    icon = os.path.join(RES_DIR, "tolvane.ico")
    try:
        check_png(logo)
        check_ico(icon)
    except (ArtError, OSError, struct.error, zlib.error, KeyError) as err:
        print("art check failed: %s" % err, file=sys.stderr)
        return 1
    print("art ok: logo.png 600x385 RGBA, tolvane.ico with %d sizes" % len(ICON_SIZES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
