#include "game/world/Kinds.h"

// CantovarEditor starts in the level editor with an empty world.
const bool startInGame = false;
