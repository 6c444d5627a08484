#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""What a window dump (xwd) of the game shows, for game_screen.sh: one "name value" line each.

  size W H        the picture's size
  grid N          pixels in the grey of the map grid (100, 100, 100)
  figures N       pixels of the map area (above the HUD rows) in none of the line colours, nor
                  black, nor grey: the figures' pictures
  edges L R       pixels of the map area that are not black in the picture's leftmost and
                  rightmost tenth: 0 where a bar is
  label L R N     the HUD label's band (on an 800 x 600 picture y 580..599, x 600..799; on others
                  the same distances from the bottom-right corner at the scale height / 600): the
                  leftmost and rightmost columns of its white text pixels (the map's lines there
                  are darker) and their number (-1 -1 0 when there are none)
  line L R N      the same for the band of the HUD's bottom-left line while playing, above the
                  people bar (y 540..559, x 0..599 on an 800 x 600 picture)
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
    scale = height / 600
    map_rows = range(round(40 * scale), min(height, round(height - 60 * scale)))
    grid = sum(row.count((100, 100, 100)) for row in pixels)
    figures = 0
    for y in map_rows:
        for colour in pixels[y]:
            if colour not in LINE_COLOURS and not is_grey(colour):
                figures += 1
    tenth = width // 10
    edges = [sum(1 for y in map_rows for x in columns if pixels[y][x] != (0, 0, 0))
             for columns in (range(tenth), range(width - tenth, width))]
    print('size', width, height)
    print('grid', grid)
    print('figures', figures)
    print('edges', *edges)
    bottom_right = round(width - 200 * scale)
    for name, top, left, right in (('label', round(height - 20 * scale), bottom_right, width),
                                   ('line', round(height - 60 * scale), 0, bottom_right)):
        columns = [x for y in range(top, min(height, top + round(20 * scale))) for x in range(left, min(width, right))
                   if is_grey(pixels[y][x]) and pixels[y][x][0] >= 230]
        if columns:
            print(name, min(columns), max(columns), len(columns))
        else:
            print(name, '-1 -1 0')


if __name__ == '__main__':
    main()
