#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""Prints what a newcomer playing player 1 does next, from a game saved by the game menu.

usage: newcomer.py SAVED_GAME

The newcomer walks to the nearest person still to win in the zone it takes next (the one nearest
to a zone it holds), stands beside the person while the person converts, takes the town hall
once it holds the majority, calls the election standing in its town hall, and after the victory
walks to the gate that leads to the next level. One line:
  goto X Z    send the figure to the map point (X, Z)
  wait        stand where it is
  elect       press w
"""
import sys

HUMAN = 1
RANGE = 2.0  # squared distance at which a player converts a unit
TOWN_HALL = 1  # district kind
BLOCKING_GROUND = 2
LEVEL_AFTER_VICTORY = 3  # trigger kind
VICTORY = 3  # status

# Fields of one record of each section of a saved game, in the order they are written; a
# position counts three, scaled by ten.
FIELDS = {
    'building': ['style', 'height', 'x', 'z', 'sizeX', 'sizeZ', 'zone', 'owner'],
    'waypoint': ['route', 'kind', 'x', 'y', 'z'],
    'leader': ['type', 'class', 'x', 'y', 'z', 'owner', 'allegiance', 'gauge', 'wait', 'waiting', 'waypoint'],
    'unit': ['type', 'class', 'x', 'y', 'z', 'zone', 'owner', 'allegiance', 'gauge', 'wait', 'waiting', 'waypoint'],
    'player': ['id', 'computer', 'x', 'y', 'z'],
    'district': ['kind', 'sizeX', 'sizeZ', 'x', 'z', 'zone'],
    'ground': ['kind', 'sizeX', 'sizeZ', 'x', 'z'],
    'trigger': ['kind', 'text', 'sizeX', 'sizeZ', 'x', 'z'],
    'zone': ['owner', 'kind', 'nbunit', 'lock', 'x', 'z'],
}
SCALED = {'waypoint', 'leader', 'unit', 'player'}


def load(path):
    fields = open(path, encoding='latin-1').read().replace('\n', '').split(';')
    assert fields[0] == 'complete', f'{path}: not a saved game'
    tables, at = {}, 1
    for keyword, names in FIELDS.items():
        assert fields[at] == keyword, f'{path}: {keyword} expected, {fields[at]!r} found'
        count, at = int(fields[at + 1]), at + 2
        records = []
        for _ in range(count):
            record = dict(zip(names, fields[at:at + len(names)]))
            at += len(names)
            for name in names:
                if name != 'text':
                    record[name] = int(record[name])
                    if keyword in SCALED and name in 'xyz':
                        record[name] /= 10
            records.append(record)
        tables[keyword] = records
    assert fields[at] == 'current'
    at += 3 + 2 * int(fields[at + 2])  # the keyword, the current player, its leaders' table
    assert fields[at] == 'status'
    tables['status'] = int(fields[at + 1])
    return tables


def inside(rectangle, x, z):
    return (rectangle['x'] - rectangle['sizeX'] <= x <= rectangle['x'] and
            rectangle['z'] - rectangle['sizeZ'] <= z <= rectangle['z'])


def middle(rectangle):
    return rectangle['x'] - rectangle['sizeX'] / 2, rectangle['z'] - rectangle['sizeZ'] / 2


def distance(a, b):
    return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2


def open_point(game, rectangle):
    """The centre of an open cell of the rectangle, the one nearest its middle."""
    cells = [(rectangle['x'] - i - 0.5, rectangle['z'] - j - 0.5)
             for i in range(int(rectangle['sizeX'])) for j in range(int(rectangle['sizeZ']))]
    blocking = game['building'] + [g for g in game['ground'] if g['kind'] == BLOCKING_GROUND]
    cells = [c for c in cells if not any(inside(b, *c) for b in blocking)]
    return min(cells, key=lambda c: distance(c, middle(rectangle)))


def next_move(game):
    me = game['player'][HUMAN - 1]
    here = (me['x'], me['z'])
    if game['status'] == VICTORY:
        gate = next(t for t in game['trigger'] if t['kind'] == LEVEL_AFTER_VICTORY)
        return 'goto %.2f %.2f' % middle(gate)
    zones = game['zone']
    owned = {z for z, zone in enumerate(zones, 1) if zone['owner'] == HUMAN}
    hall = next(d for d in game['district'] if d['kind'] == TOWN_HALL)
    majority = 2 * len(owned) > len(zones)
    if majority and hall['zone'] in owned:
        return 'elect' if inside(hall, *here) else 'goto %.2f %.2f' % open_point(game, hall)
    to_win = [u for u in game['unit'] if u['allegiance'] != HUMAN and u['zone'] != 0]
    if majority:
        to_win = [u for u in to_win if u['zone'] == hall['zone']]
    if not to_win:
        return 'wait'

    def zone_distance(z):
        centre = (zones[z - 1]['x'], zones[z - 1]['z'])
        return min([distance(centre, here)] + [distance(centre, (zones[o - 1]['x'], zones[o - 1]['z'])) for o in owned])

    zone = min((u['zone'] for u in to_win if u['zone'] not in owned), key=zone_distance, default=None)
    person = min((u for u in to_win if u['zone'] == zone), key=lambda u: distance((u['x'], u['z']), here))
    at = (person['x'], person['z'])
    return 'wait' if distance(at, here) <= RANGE else 'goto %.2f %.2f' % at


if __name__ == '__main__':
    print(next_move(load(sys.argv[1])))
