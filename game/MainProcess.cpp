#include "engine/core/TLProcess/TLProcess.h"

// The game: set up when the engine starts, one game frame per engine frame, torn down at the end.
TLMAINPROCESS::TLMAINPROCESS() = default;
TLMAINPROCESS::~TLMAINPROCESS() = default;
bool TLMAINPROCESS::Update() { return true; }
