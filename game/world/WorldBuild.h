// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The world build: what a placed level needs before it can be played (zones, the zone of every
// district, person and building, the map grids, the first waypoint of figures standing at one),
// and the operations that undo play.
#pragma once

// Derives everything below and starts play (playing = true, status running, not paused).
void BuildWorld();
// Rebuild one map grid from the tables: the ground grid holds ground kinds and 100 + i for a cell
// of building i; the zone grid holds the zone of each district cell. Each grid's origin is one
// less than the lowest rectangle cell, so the map spans 1000 cells from it; cells beyond are not
// kept.
void BuildGroundGrid();
void BuildZoneGrid();
// Halts play: no figure walks to a waypoint, no computer player keeps a target, every timer
// drops the time that has passed. The level and the derived fields stay.
void StopGame();
// Clears every derived and game-play field (zones, owners, allegiances, gauges, grids, the status
// and the pause) so that the level can be edited or loaded afresh; placements survive.
void ResetWorld();
