#!/usr/bin/env python3
"""Writes the fuzzers' seed files into fuzz/corpus/<target>/.

The language-file seeds are made from scratch here: a well-formed file of
279 lines and a few near misses, in UTF-8 and in Windows-1252 with each kind
of line end. The configuration and flag seeds are tiny hand-built records and
bitmaps.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def out(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def language_lines(tag, accent):
    lines = ["ab about %d %s" % (i, accent) for i in range(82)]
    lines.append("abcdmarker")
    lines += ["ab name%d %s" % (k, tag) for k in range(4)]
    lines += ["ab &menu%d %s" % (k, accent) for k in range(53)]
    lines.append("-- not read")
    lines += ["ab _title%d %s" % (k, tag) for k in range(40)]
    lines.append("-- not read")
    lines += ["ab ctrl%d|long %s" % (k, accent) for k in range(97)]
    return lines


def language_seeds():
    good = language_lines("X", "caf\u00e9")
    out("langfile", "utf8_crlf.lng", ("\r\n".join(good) + "\r\n").encode("utf-8"))
    out("langfile", "cp1252_cr.lng", "\r".join(good).encode("cp1252"))
    mixed = "".join(l + ("\r\n", "\n", "\r")[i % 3] for i, l in enumerate(good))
    out("langfile", "mixed.lng", mixed.encode("utf-8"))
    out("langfile", "short_278.lng", ("\n".join(good[:278]) + "\n").encode("utf-8"))
    bad = list(good)
    bad[82] = "abcdMarker"
    out("langfile", "check_upper.lng", ("\n".join(bad) + "\n").encode("utf-8"))
    longline = list(good)
    longline[200] = "ab " + "x" * 300
    out("langfile", "long_line.lng", ("\n".join(longline) + "\n").encode("utf-8"))


def config_seeds():
    def record(hints, language, name, length=None):
        n = len(name) if length is None else length
        return bytes([hints, language, n]) + name.ljust(200, b"\0")[:200]

    out("config", "english.cfg", record(0, 1, b""))
    out("config", "loaded.cfg", record(1, 3, b"espa\xf1ol.lng"))
    out("config", "german_locale.cfg", record(1, 6, b""))
    out("config", "long_name.cfg", record(0, 3, b"n" * 200))
    out("config", "bad_length.cfg", record(0, 3, b"a.lng", 250))
    out("config", "short.cfg", record(0, 1, b"")[:202])


def bmp(width, height, bpp, pixels, palette=b"", compression=0):
    header_size = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, compression,
                       len(pixels), 2835, 2835, len(palette) // 4, 0)
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    return file_header + info + palette + pixels


def flag_seeds():
    # 16 x 10, 24 bits: three horizontal bands.
    rows = b""
    for y in range(10):
        colour = (b"\x00\x00\xff", b"\xff\xff\xff", b"\x00\x80\x00")[y * 3 // 10]
        rows += colour * 16  # 48 bytes, already a multiple of 4
    out("flag", "bands24.bmp", bmp(16, 10, 24, rows))
    # 4 x 4, 8 bits with a two-colour palette, stored top-down.
    palette = b"\x00\x00\x00\x00" + b"\xff\xff\x00\x00"
    pixels = bytes([0, 1, 0, 1] * 4)
    out("flag", "checker8.bmp", bmp(4, -4, 8, pixels, palette))
    # 8 x 2, 8-bit run-length encoded.
    rle = bytes([8, 1, 0, 0, 8, 0, 0, 1])
    out("flag", "rle8.bmp", bmp(8, 2, 8, rle, palette, compression=1))
    # A header that promises more pixels than follow.
    out("flag", "truncated.bmp", bmp(16, 16, 24, b"\x10" * 20))


if __name__ == "__main__":
    language_seeds()
    config_seeds()
    flag_seeds()
