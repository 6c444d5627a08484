#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""Gives the two zones nearest the first player of a saved game to the red and the green side,
with their buildings and people, and wins two leaders near it for them: map_owners.py GAME.sav

A saved game is one line of fields ending in ';': "complete", then each section's keyword, its
record count and its records."""
import sys

# Fields of one record, by section.
WIDTH = {'building': 8, 'waypoint': 5, 'leader': 11, 'unit': 12, 'player': 5, 'district': 6,
         'ground': 5, 'trigger': 6, 'zone': 6}


def sections(fields):
    """The first field of each section's records and their count, by keyword."""
    found, i = {}, 1
    while i < len(fields) and fields[i] in WIDTH:
        count = int(fields[i + 1])
        found[fields[i]] = (i + 2, count)
        i += 2 + count * WIDTH[fields[i]]
    return found


def records(fields, found, name):
    start, count = found[name]
    return [start + r * WIDTH[name] for r in range(count)]


def main():
    path = sys.argv[1]
    fields = open(path, encoding='latin-1').read().split(';')
    found = sections(fields)
    first = records(fields, found, 'player')[0]
    px, pz = int(fields[first + 2]) / 10, int(fields[first + 4]) / 10

    def distance(x, z):
        return (x - px) ** 2 + (z - pz) ** 2

    zones = records(fields, found, 'zone')
    nearest = sorted(range(len(zones)), key=lambda z: distance(int(fields[zones[z] + 4]), int(fields[zones[z] + 5])))
    owners = {nearest[0] + 1: 2, nearest[1] + 1: 3}
    for number, owner in owners.items():
        at = zones[number - 1]
        fields[at] = str(owner)
        fields[at + 3] = '60'  # protected: the zone stays theirs while the picture is taken
    for at in records(fields, found, 'building'):
        fields[at + 7] = str(owners.get(int(fields[at + 6]), 0))
    for at in records(fields, found, 'unit'):
        owner = owners.get(int(fields[at + 5]))
        if owner:
            fields[at + 6] = fields[at + 7] = str(owner)
            fields[at + 8] = '100'
    leaders = records(fields, found, 'leader')
    leaders.sort(key=lambda at: distance(int(fields[at + 2]) / 10, int(fields[at + 4]) / 10))
    for at, owner in zip(leaders, (2, 3)):
        fields[at + 5] = fields[at + 6] = str(owner)
        fields[at + 7] = '100'
    open(path, 'w', encoding='latin-1').write(';'.join(fields))


main()
