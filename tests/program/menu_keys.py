#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""Prints the shortest key sequence that reaches a command of a key-menu table, one key a line.

usage: menu_keys.py data/menu3.csv COMMAND

The table is read as the game reads it (cells end at ';', rows at a line break; a last row
without one is lost; 10 rows of 100 cells) and walked with the game's navigation rule: a key
that matches a cell of the current choice moves one row down in that cell's column, the choice
going on to the right while the row above has cells; landing on a number runs that command.
"""
import collections
import sys

ROWS, COLUMNS = 10, 100


def load(path):
    text = open(path, encoding='latin-1').read().replace('\r\n', '\n')
    cells = {}
    row, column, field = 1, 1, ''
    for character in text:
        if character in ';\n':
            cells[row, column] = field
            field = ''
            if character == ';':
                column += 1
            else:
                row, column = row + 1, 1
        else:
            field += character
    return {key: value for key, value in cells.items() if key[0] <= min(row - 1, ROWS) and key[1] <= COLUMNS}, min(row - 1, ROWS)


def number(cell):
    digits = ''
    for character in cell.lstrip():
        if not character.isdigit():
            break
        digits += character
    return int(digits) if digits else 0


def navigate(cells, rows, position, key):
    """The position after the key, and the command reached (0 for none)."""
    row, column = position
    q = column
    while True:
        cell = cells.get((row, q), '')
        if cell and cell[0].lower() == key:
            row, column = row + 1, q
            if row > rows:
                row = 1
        q += 1
        if q >= COLUMNS or not cells.get((row - 1, q), ''):
            break
    command = number(cells.get((row, column), ''))
    if command:
        return (1, 1), command
    return (row, column), 0


def main():
    cells, rows = load(sys.argv[1])
    wanted = int(sys.argv[2])
    keys = sorted({cell[0].lower() for cell in cells.values() if cell})
    seen = {(1, 1)}
    queue = collections.deque([((1, 1), [])])
    while queue:
        position, path = queue.popleft()
        for key in keys:
            after, command = navigate(cells, rows, position, key)
            if command == wanted:
                print('\n'.join(path + [key]))
                return
            if not command and after not in seen:
                seen.add(after)
                queue.append((after, path + [key]))
    sys.exit(f'command {wanted} cannot be reached')


if __name__ == '__main__':
    main()
