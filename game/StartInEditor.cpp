#include "game/world/World.h"

// CantovarEditor starts in the level editor with an empty world.
const bool startInGame = false;
