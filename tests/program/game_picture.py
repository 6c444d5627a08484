#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""What a window dump (xwd) of the game shows, for game_screen.sh: one "name value" line each.

  grid N          pixels in the grey of the map grid (100, 100, 100)
  figures N       pixels of the map area (above the HUD rows) in none of the line colours, nor
                  black, nor grey: the figures' pictures
  label L R N     the HUD label's band (y 580..599, x 600..799): the leftmost and rightmost
                  columns of its white text pixels (the map's lines there are darker) and their
                  number (-1 -1 0 when there are none)
  line L R N      the same for the band of the HUD's bottom-left line while playing, above the
                  people bar (y 540..559, x 0..599)
"""
import struct
import sys

# The colours the map's lines are drawn in: grid, buildings, districts, triggers, routes, ranges,
# cursor, grounds.
LINE_COLOURS = {
    (100, 100, 100),
    (200, 200, 200), (150, 150, 200), (200, 150, 150), (150, 200, 150), (200, 150, 200), (200, 200, 50),
    (200, 100, 100), (240, 100, 240), (0, 255, 0), (0, 0, 255), (255, 255, 0),
    (150, 150, 150), (50, 50, 200), (50, 200, 50),
}


def read_xwd(path):
    """The picture as (width, height, pixels), pixels[y][x] = (r, g, b)."""
    data = open(path, 'rb').read()
    fields = struct.unpack('>25I', data[:100])
    header_size, _, _, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14:17]
    colours = fields[19]
    if bits_per_pixel != 32:
        sys.exit(f'unexpected {bits_per_pixel} bits a pixel')
    start = header_size + 12 * colours
    order = '<' if byte_order == 0 else '>'

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    pixels = []
    for y in range(height):
        row = struct.unpack_from(f'{order}{width}I', data, start + y * bytes_per_line)
        pixels.append([(channel(v, red_mask), channel(v, green_mask), channel(v, blue_mask)) for v in row])
    return width, height, pixels


def is_grey(colour):
    return max(colour) - min(colour) <= 8


def main():
    width, height, pixels = read_xwd(sys.argv[1])
    grid = sum(row.count((100, 100, 100)) for row in pixels)
    figures = 0
    for y in range(40, min(height, 540)):
        for colour in pixels[y]:
            if colour not in LINE_COLOURS and not is_grey(colour):
                figures += 1
    print('size', width, height)
    print('grid', grid)
    print('figures', figures)
    for name, top, left, right in (('label', 580, 600, 800), ('line', 540, 0, 600)):
        columns = [x for y in range(top, min(height, top + 20)) for x in range(left, min(width, right))
                   if is_grey(pixels[y][x]) and pixels[y][x][0] >= 230]
        if columns:
            print(name, min(columns), max(columns), len(columns))
        else:
            print(name, '-1 -1 0')


if __name__ == '__main__':
    main()
