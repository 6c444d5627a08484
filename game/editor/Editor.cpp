// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/editor/Editor.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>

#include "game/controls/MenuCommands.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/play/Movement.h"
#include "game/world/HudText.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"

Editor editor;

namespace {

constexpr int styleLast = 8;            // roof shapes 0..8
constexpr float pickDistance = 0.1f;    // squared distance of a figure or waypoint under the cursor
constexpr float duplicateOffset = 0.5f; // along x and z, for a copied figure

int CountOf(Object object) {
  switch (object) {
    case Object::unit: return world.unitCount;
    case Object::leader: return world.leaderCount;
    case Object::waypoint: return world.waypointCount;
    case Object::building: return world.buildingCount;
    case Object::ground: return world.groundCount;
    case Object::trigger: return world.triggerCount;
    case Object::district: return world.districtCount;
    default: return 0;
  }
}

// The pick when it names a record; none when it does not (an index left beyond its table by a
// load names nothing).
Pick Existing(Pick pick) {
  return pick.index >= 1 && pick.index <= CountOf(pick.object) ? pick : Pick{};
}

// Calls visit with the record the pick names.
template <class Visit>
void VisitRecord(Pick pick, Visit visit) {
  int i = pick.index;
  switch (pick.object) {
    case Object::unit: visit(world.unit[i]); break;
    case Object::leader: visit(world.leader[i]); break;
    case Object::waypoint: visit(world.waypoint[i]); break;
    case Object::building: visit(world.building[i]); break;
    case Object::ground: visit(world.ground[i]); break;
    case Object::trigger: visit(world.trigger[i]); break;
    case Object::district: visit(world.district[i]); break;
    default: break;
  }
}

template <class Record>
constexpr bool isRectangle = requires(Record r) { r.sizeX; };
template <class Record>
constexpr bool isPerson = requires(Record r) { r.conversion; };

// The highest-index record 1..count whose position is near the point; 0 when none.
template <class Record>
int LastNear(const Record* table, int count, float px, float pz) {
  int found = 0;
  for (int i = 1; i <= count; ++i)
    if (distance2DSquared(px, pz, table[i].position.x, table[i].position.z) <= pickDistance) found = i;
  return found;
}

// Points first, then rectangles.
Pick PickAt(float px, float pz) {
  if (int i = LastNear(world.unit, world.unitCount, px, pz)) return {Object::unit, i};
  if (int i = LastNear(world.leader, world.leaderCount, px, pz)) return {Object::leader, i};
  if (int i = LastNear(world.waypoint, world.waypointCount, px, pz)) return {Object::waypoint, i};
  if (int i = BuildingAt(px, pz)) return {Object::building, i};
  if (int i = GroundAt(px, pz)) return {Object::ground, i};
  if (int i = TriggerAt(px, pz)) return {Object::trigger, i};
  if (int i = DistrictAt(px, pz)) return {Object::district, i};
  return {};
}

std::string SelectionLine(Pick pick) {
  std::string index = IntToText(pick.index);
  std::string line = "Selected : ";
  switch (pick.object) {
    case Object::unit: return line + "unit " + className[world.unit[pick.index].socialClass] + " " + index;
    case Object::leader: return line + "leader " + className[world.leader[pick.index].socialClass] + " " + index;
    case Object::waypoint: return line + "waypoint " + index;
    case Object::building: return line + "building " + index;
    case Object::ground: return line + "ground " + index;
    case Object::trigger: return line + "trigger " + index;
    case Object::district: return line + "district " + districtKindName[world.district[pick.index].kind] + " " + index;
    default: return line;
  }
}

// A figure or waypoint goes to the map point under the cursor (its height stays).
void PlaceAtMouse(Vector3& position) {
  position.x = view.xmousemapprecise;
  position.z = view.ymousemapprecise;
}

// A rectangle's last cell becomes the cell under the cursor (its corner's height stays).
void EndAtMouse(Vector3& corner) {
  corner.x = static_cast<float>(view.xmousemap + 1);
  corner.z = static_cast<float>(view.ymousemap + 1);
}

// What a new unit and a new leader share.
template <class Record>
void PlaceFigure(Record& figure, int type, int socialClass) {
  figure.type = type;
  figure.socialClass = socialClass != classNone ? socialClass : randomInt(classLast);
  figure.heading = randomHeading();
  PlaceAtMouse(figure.position);
}

// The slot after the last record, renewed and counted; null, with the HUD line saying why, when
// the table is full.
template <class Record>
Record* Append(Record* table, int& count, int capacity, const char* plural) {
  if (count >= capacity) {
    hud.selectionText = "Full : " + IntToText(capacity) + " " + plural + " at most, nothing added";
    return nullptr;
  }
  Record& record = table[++count];
  record = Record{};  // a figure's gauges fresh too
  return &record;
}

Building* NewBuilding() { return Append(world.building, world.buildingCount, buildingCapacity, "buildings"); }
District* NewDistrict() { return Append(world.district, world.districtCount, districtCapacity, "districts"); }
Ground* NewGround() { return Append(world.ground, world.groundCount, groundCapacity, "grounds"); }
Trigger* NewTrigger() { return Append(world.trigger, world.triggerCount, triggerCapacity, "triggers"); }
Waypoint* NewWaypoint() { return Append(world.waypoint, world.waypointCount, waypointCapacity, "waypoints"); }
Unit* NewUnit() { return Append(world.unit, world.unitCount, unitCapacity, "units"); }
Leader* NewLeader() { return Append(world.leader, world.leaderCount, leaderCapacity, "leaders"); }

// A person's fields take the next slot's; the gauges stay with the slot and take the next one's
// values, and so does a leader's movement bookkeeping.
template <class Record>
void MoveDown(Record& slot, Record& next) {
  if constexpr (isPerson<Record>) {
    Record kept = slot;
    slot = next;
    slot.conversion = kept.conversion;
    slot.waitTimer = kept.waitTimer;
    slot.conversion.SetCurrent(next.conversion.GetCurrent());
    slot.waitTimer.SetCurrent(next.waitTimer.GetCurrent());
    if constexpr (std::is_same_v<Record, Leader>) {
      slot.lastMoveTime = kept.lastMoveTime;
      slot.movingTime = kept.movingTime;
      slot.movingFrames = kept.movingFrames;
      slot.standing = kept.standing;
    }
  } else {
    slot = next;
  }
}

// Removes record s: the later records move down one slot, the gauges of the freed last slot go.
template <class Record>
void Remove(Record* table, int& count, int s) {
  for (int i = s; i < count; ++i) MoveDown(table[i], table[i + 1]);
  if constexpr (isPerson<Record>) {
    Record& freed = table[count];
    freed.conversion = {};
    freed.waitTimer = {};
  }
  --count;
}

// A player acting through a removed leader goes back to its own figure; the later leaders have
// moved down one slot. The players are those of the level, as for IsPlayedThrough: a slot beyond
// them starts on its own figure when it is added again.
void ForgetLeader(int removed) {
  for (int p = 1; p <= world.playerCount; ++p) {
    if (world.playerLeader[p] == removed) {
      world.playerLeader[p] = world.playerLeaderFlag[p] = 0;
    } else if (world.playerLeader[p] > removed) {
      world.playerLeader[p] -= 1;
    }
  }
}

void Delete(Pick pick) {
  int s = pick.index;
  switch (pick.object) {
    case Object::unit: Remove(world.unit, world.unitCount, s); break;
    case Object::leader:
      Remove(world.leader, world.leaderCount, s);
      ForgetLeader(s);
      break;
    case Object::waypoint: Remove(world.waypoint, world.waypointCount, s); break;
    case Object::building: Remove(world.building, world.buildingCount, s); break;
    case Object::ground: Remove(world.ground, world.groundCount, s); break;
    case Object::trigger: Remove(world.trigger, world.triggerCount, s); break;
    case Object::district: Remove(world.district, world.districtCount, s); break;
    default: return;
  }
  Deselect();
}

// A rectangle's copy one cell further along x and z.
template <class Record>
void CopyRectangle(Record& copy, const Record& from) {
  copy.sizeX = from.sizeX;
  copy.sizeZ = from.sizeZ;
  copy.corner = from.corner + Vector3(1, 0, 1);
}

// A figure's copy half a cell further along x and z, with gauges of its own.
template <class Record>
void CopyFigure(Record& copy, const Record& from) {
  copy.type = from.type;
  copy.socialClass = from.socialClass;
  copy.heading = from.heading;
  copy.zone = from.zone;
  copy.owner = from.owner;
  copy.waypoint = from.waypoint;
  copy.position = from.position + Vector3(duplicateOffset, 0, duplicateOffset);
}

void Duplicate(Pick pick) {
  int s = pick.index;
  switch (pick.object) {
    case Object::building:
      if (Building* copy = NewBuilding()) {
        CopyRectangle(*copy, world.building[s]);
        copy->style = world.building[s].style;
        copy->height = world.building[s].height;
      }
      break;
    case Object::district:
      if (District* copy = NewDistrict()) {
        CopyRectangle(*copy, world.district[s]);
        copy->kind = world.district[s].kind;
      }
      break;
    case Object::ground:
      if (Ground* copy = NewGround()) {
        CopyRectangle(*copy, world.ground[s]);
        copy->kind = world.ground[s].kind;
      }
      break;
    case Object::trigger:
      if (Trigger* copy = NewTrigger()) {
        CopyRectangle(*copy, world.trigger[s]);
        copy->kind = world.trigger[s].kind;
        copy->text = world.trigger[s].text;
      }
      break;
    case Object::unit:
      if (Unit* copy = NewUnit()) {
        CopyFigure(*copy, world.unit[s]);
        copy->step = world.unit[s].step;
        copy->home = copy->target = copy->position;
      }
      break;
    case Object::leader:
      if (Leader* copy = NewLeader()) {
        CopyFigure(*copy, world.leader[s]);
        copy->direction = world.leader[s].direction;
        copy->target = world.leader[s].target;
      }
      break;
    default: break;  // waypoints are not copied
  }
}

// value + 1, back to first after last.
void Cycle(int& value, int first, int last) {
  value += 1;
  if (value > last) value = first;
}

void NextKind(Pick pick) {
  int s = pick.index;
  switch (pick.object) {
    case Object::building: Cycle(world.building[s].style, 0, styleLast); break;
    case Object::district:
      Cycle(world.district[s].kind, 0, districtKindLast);
      hud.selectionText = SelectionLine(pick);
      break;
    case Object::ground: Cycle(world.ground[s].kind, 0, groundKindLast); break;
    case Object::trigger: Cycle(world.trigger[s].kind, triggerMessage, triggerKindLast); break;
    case Object::waypoint: Cycle(world.waypoint[s].kind, 0, waypointKindLast); break;
    default: break;
  }
}

// The trigger's text through the text entry, which starts with the text it has and refuses
// what would split the level line.
void EditTriggerText(Pick pick) {
  if (pick.object != Object::trigger) {
    entry.editText.clear();  // a text typed for a trigger no longer selected is dropped
    return;
  }
  std::string& text = world.trigger[pick.index].text;
  if (!TextEntered(2, selectionEditText, text, true)) return;
  text = TakeEnteredText();
}

// value + by; a step down stops at 1.
void Step(int& value, int by) {
  value += by;
  if (by < 0 && value < 1) value = 1;
}

enum class Along { x, z };

// A rectangle's extent along x or z.
void Resize(Pick pick, Along along, int by) {
  VisitRecord(pick, [along, by](auto& record) {
    if constexpr (isRectangle<std::decay_t<decltype(record)>>) Step(along == Along::x ? record.sizeX : record.sizeZ, by);
  });
}

void Raise(Pick pick, int by) {
  if (pick.object == Object::building) Step(world.building[pick.index].height, by);
}

// The creation commands of the editor menu: what each places, with the arguments of its
// creation operation in their order.
struct Creation {
  int command;
  Object object;
  int first, second, third;
  const char* text;
};

const Creation creations[] = {
    {createSmallBuilding, Object::building, 3, 2, 2, ""},
    {createMediumBuilding, Object::building, 5, 3, 2, ""},
    {createTallBuilding, Object::building, 8, 3, 3, ""},
    {createRoamingWorker, Object::unit, 1, 1, 0, ""},
    {createStandingWorker, Object::unit, 2, 1, 0, ""},
    {createMessage, Object::trigger, triggerMessage, 0, 0, "enter text"},
    {createDoor, Object::trigger, triggerLevelChange, 0, 0, "filename"},
    {createRoute, Object::waypoint, true, 0, 0, ""},
    {createWaypoint, Object::waypoint, false, 0, 0, ""},
    {createSmallDistrict, Object::district, districtOrdinary, 3, 3, ""},
    {createMediumDistrict, Object::district, districtOrdinary, 5, 5, ""},
    {createLargeDistrict, Object::district, districtOrdinary, 10, 10, ""},
    {createRoad, Object::ground, 1, 0, 0, ""},
    {createLake, Object::ground, 2, 0, 0, ""},
    {createPark, Object::ground, 3, 0, 0, ""},
    {createWorkerLeader, Object::leader, 1, 1, 0, ""},
    {createWorkerLeaderType2, Object::leader, 2, 1, 0, ""},
    {createAnyUnit, Object::unit, 1, classNone, 0, ""},
    {createShortStop, Object::waypoint, false, 1, 0, ""},
    {createLongStop, Object::waypoint, false, 2, 0, ""},
    {createAnyLeader, Object::leader, 1, classNone, 0, ""},
    {createVictoryDoor, Object::trigger, triggerLevelAfterVictory, 0, 0, "filename"},
};

const Creation* FindCreation(int command) {
  for (const Creation& creation : creations)
    if (creation.command == command) return &creation;
  return nullptr;
}

// Arms the creation for the next right release; Enter arms it again.
void Arm(const Creation& creation) {
  editor.pendingCreate = creation.command;
  menus.pendingCommand[menus.currentMenu] = creation.command;
  editor.placingPoint = creation.object == Object::unit || creation.object == Object::leader ||
                 creation.object == Object::waypoint;
}

}  // namespace

void SelectAtMouse() {
  if (world.playing) return;
  Pick found = PickAt(view.xmousemapprecise, view.ymousemapprecise);
  editor.drag = editor.selection = found;
  if (found.object == Object::none) return;
  menus.currentMenu = 2;
  menus.menuCol[1] = 1;
  menus.menuRow[1] = 1;
  hud.selectionText = SelectionLine(found);
}

void DragSelection() {
  VisitRecord(Existing(editor.drag), [](auto& record) {
    if constexpr (isRectangle<std::decay_t<decltype(record)>>)
      EndAtMouse(record.corner);
    else
      PlaceAtMouse(record.position);
  });
}

void EndDrag() { editor.drag = {}; }

void Deselect() {
  menus.currentMenu = 1;
  editor.selection = {};
  hud.selectionText.clear();
}

void CreateAtMouse(int kind) {
  const Creation* creation = FindCreation(kind);
  if (!creation) return;
  const Creation& c = *creation;
  switch (c.object) {
    case Object::building: AddBuilding(c.first, c.second, c.third); break;
    case Object::district: AddDistrict(c.first, c.second, c.third); break;
    case Object::ground: AddGround(c.first); break;
    case Object::trigger: AddTrigger(c.first, c.text); break;
    case Object::waypoint: AddWaypoint(c.first != 0, c.second); break;
    case Object::unit: AddUnit(c.first, c.second); break;
    case Object::leader: AddLeader(c.first, c.second); break;
    default: break;
  }
}

void ExecuteEditorCommand(int command) {
  if (const Creation* creation = FindCreation(command)) {
    Arm(*creation);
    return;
  }
  Player& current = world.player[world.currentPlayer];
  switch (command) {
    case editorLoad:
      if (TextEntered(1, editorLoad, saveLoad.lastFileName)) LoadForEditing(TakeEnteredText());
      break;
    case editorSave:
      if (TextEntered(1, editorSave, saveLoad.lastFileName)) SaveUnderEnteredName(SaveForEditing);
      break;
    case editorBuild: BuildWorld(); break;
    case editorStop: StopGame(); break;
    case editorNextPlayer:
      menus.pendingCommand[menus.currentMenu] = editorNextPlayer;
      Cycle(world.currentPlayer, 1, world.playerCount);
      UpdatePlayingAsText();
      break;
    case editorRepeat: {
      int repeated = menus.pendingCommand[menus.currentMenu];
      menus.pendingCommand[menus.currentMenu] = 0;
      ExecuteEditorCommand(repeated);
      break;
    }
    case editorNextColour:
      Cycle(current.id, 1, colourLast);
      UpdatePlayingAsText();
      break;
    case editorSwitchFigure: SwitchFigure(world.currentPlayer); break;
    case editorReset: ResetWorld(); break;
    case editorComputer:
      current.computer = !current.computer;
      UpdatePlayingAsText();
      break;
    case editorMorePlayers:
      if (world.playerCount == playerCapacity) break;
      ++world.playerCount;
      world.playerLeader[world.playerCount] = world.playerLeaderFlag[world.playerCount] = 0;
      break;
    case editorFewerPlayers:
      world.playerCount = std::max(world.playerCount - 1, 1);
      world.currentPlayer = std::min(world.currentPlayer, world.playerCount);
      UpdatePlayingAsText();  // the current player may have changed
      break;
    case editorSaveGame:
      if (FileNameEntered(1, editorSaveGame)) SaveUnderEnteredName(SaveGame);
      break;
    default: break;
  }
}

void ExecuteSelectionCommand(int command) {
  Pick selected = Existing(editor.selection);
  switch (command) {
    case selectionWider: Resize(selected, Along::x, 1); break;
    case selectionNarrower: Resize(selected, Along::x, -1); break;
    case selectionDeeper: Resize(selected, Along::z, 1); break;
    case selectionShallower: Resize(selected, Along::z, -1); break;
    case selectionHigher: Raise(selected, 1); break;
    case selectionLower: Raise(selected, -1); break;
    case selectionDelete: Delete(selected); break;
    // Always back to the editor menu, also after a press on empty map has left nothing selected.
    case selectionDeselect: Deselect(); break;
    case selectionNextKind: NextKind(selected); break;
    case selectionDuplicate: Duplicate(selected); break;
    case selectionNextClass:
      if (selected.object == Object::unit) Cycle(world.unit[selected.index].socialClass, 1, classLast);
      if (selected.object == Object::leader) Cycle(world.leader[selected.index].socialClass, 1, classLast);
      break;
    case selectionEditText: EditTriggerText(selected); break;
    default: break;
  }
}

bool AddBuilding(int height, int sizeX, int sizeZ) {
  Building* b = NewBuilding();
  if (!b) return false;
  b->height = height;
  b->sizeX = sizeX;
  b->sizeZ = sizeZ;
  EndAtMouse(b->corner);
  return true;
}

bool AddDistrict(int kind, int sizeX, int sizeZ) {
  District* d = NewDistrict();
  if (!d) return false;
  d->kind = kind;
  d->sizeX = sizeX;
  d->sizeZ = sizeZ;
  EndAtMouse(d->corner);
  return true;
}

bool AddGround(int kind) {
  Ground* g = NewGround();
  if (!g) return false;
  g->kind = kind;
  g->sizeX = g->sizeZ = 2;
  EndAtMouse(g->corner);
  return true;
}

bool AddTrigger(int kind, const std::string& text) {
  Trigger* t = NewTrigger();
  if (!t) return false;
  t->kind = kind;
  t->text = text;
  t->sizeX = t->sizeZ = 3;
  EndAtMouse(t->corner);
  return true;
}

bool AddWaypoint(bool newRoute, int kind) {
  int route = world.waypointCount == 0 ? 1 : world.waypoint[world.waypointCount].route + (newRoute ? 1 : 0);
  Waypoint* w = NewWaypoint();
  if (!w) return false;
  w->route = route;
  w->kind = kind;
  PlaceAtMouse(w->position);
  return true;
}

bool AddUnit(int type, int socialClass) {
  Unit* u = NewUnit();
  if (!u) return false;
  PlaceFigure(*u, type, socialClass);
  u->home = u->target = u->position;
  return true;
}

bool AddLeader(int type, int socialClass) {
  Leader* l = NewLeader();
  if (!l) return false;
  PlaceFigure(*l, type, socialClass);
  // Standing at its target, as a leader read from a level does: otherwise, once won, it would
  // walk to the map's origin.
  l->target = l->position;
  return true;
}
