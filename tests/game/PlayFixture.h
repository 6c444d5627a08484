// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The starting point of the game-play tests: the game fixture with a way to place a small world
// by hand, play frames on the test clock, and watch the lines the play draws.
#pragma once
#include "game/world/World.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ScreenFixture.h"

class PlayFixture : public GameFixture {
 protected:
  PlayFixture();
  ~PlayFixture() override;

  // Puts the whole game back as at program start, at classic difficulty (the game's own rules),
  // starts a new game clock and makes player 1 the current one, as the fixture does.
  static void ClearPlay();
  // Appends a record and returns its index. Districts are 3 x 3 unless told otherwise; their
  // rectangle covers the cells cornerX - sizeX .. cornerX - 1.
  int AddDistrict(int kind, float cornerX, float cornerZ, int sizeX = 3, int sizeZ = 3);
  int AddUnit(int socialClass, float x, float z, int type = 2);
  int AddLeader(int socialClass, float x, float z);
  int AddWaypoint(int route, int kind, float x, float z);
  // A player of its own class, standing at (x, 0, z), ready to be driven by the computer.
  int AddPlayer(float x, float z, bool computer = false);
  int AddGround(int kind, float cornerX, float cornerZ, int sizeX = 1, int sizeZ = 1);
  int AddTrigger(int kind, const std::string& text, float cornerX, float cornerZ);

  // Commits a unit or leader to player p, gauge full.
  template <class Person>
  static void Commit(Person& person, int p) {
    person.owner = person.allegiance = p;
    person.conversion.SetCurrent(100);
  }
  // Gives zone z to player p (with its buildings) and no lock.
  static void Own(int z, int p);
  // Sends player p's avatar (or any figure with the same fields) towards a point, as an order.
  template <class Figure>
  static void Order(Figure& f, Vector3 to) {
    f.lastMoveTime = gameClock.GetCurrent();
    f.target = to;
    f.direction = to - f.position;
    f.direction.normalize();
  }

  // One step of play of `milliseconds` of game time (the engine's clock moves as much): the rules
  // as a frame of that length plays them.
  void Frame(unsigned milliseconds = 20);
  void Frames(int count, unsigned milliseconds = 20);
  // Plays frames until the condition holds (at most `limit` frames); true when it held.
  template <class Condition>
  bool PlayUntil(Condition condition, int limit = 100000, unsigned milliseconds = 20) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frame(milliseconds);
    }
    return condition();
  }

  ScreenRecorder display;
};
