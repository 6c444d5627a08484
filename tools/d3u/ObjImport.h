// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Turning a Wavefront OBJ model into D3U sub-objects.
//
// Read: v, vt, vn, f (polygons of 3 or more corners, fanned into triangles; 1-based or negative
// indices), usemtl, and mtllib with the materials' Kd colour and map_Kd picture from the MTL files
// (found beside the OBJ file). Other statements are ignored. Each material becomes one triangle
// list sub-object, split in several where it passes the 10000 vertices or 20000 indices a
// sub-object may hold. OBJ models are right-handed: z is mirrored into the engine's left-handed
// world. A map_Kd name is kept as written: the engine opens it from its current folder.
#pragma once
#include <string>
#include <vector>

#include "tools/d3u/D3UWriter.h"

// The version the import writes: the newest one whose indices are triangle lists.
inline constexpr float ObjImportVersion = 9.0f;

// False, with a message naming the file and line, when the model cannot be read or has no face.
bool ImportObj(const std::string& path, std::vector<D3USubObject>* subObjects, std::string* error);
