// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/TLObject3D_Private.h"

#include <cmath>
#include <new>

#include "engine/report/TLReport.h"

namespace gpu = platform::gpu;

namespace {

// Turns for row vectors (v x M), each opposite to the usual left-handed sense.
gpu::Matrix TurnX(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // With an angle of a quarter turn (c 0, s 1), the row for +y becomes (0, 0, -1), so +y turns
  // towards -z.
  return {{{1, 0, 0, 0}, {0, c, -s, 0}, {0, s, c, 0}, {0, 0, 0, 1}}};
}

gpu::Matrix TurnY(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {{{c, 0, s, 0}, {0, 1, 0, 0}, {-s, 0, c, 0}, {0, 0, 0, 1}}};
}

gpu::Matrix TurnZ(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {{{c, -s, 0, 0}, {s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

}  // namespace

// nothrow new gives nullptr instead of throwing when memory runs out.
TLOBJECT3D* TLOBJECT3D::Create() { return new (std::nothrow) TLOBJECT3DPRIVATE; }

bool TLOBJECT3DPRIVATE::Load(const char* filename) {
  // Mesh.Load's result is ignored: a failure shows later as Draw's report.
  if (TL_NULL_TEXT(filename, "[TLObject3D] NULL file name refused by Load")) return false;
  Mesh.Load(filename);
  return true;
}

void TLOBJECT3DPRIVATE::SetPosition(TLVECTOR3 position) {
  Position = position;
  Dirty = true;
}

void TLOBJECT3DPRIVATE::SetPosition(float x, float y, float z) { SetPosition(TLVECTOR3{x, y, z}); }

void TLOBJECT3DPRIVATE::SetRotation(float x, float y, float z) {
  Rotation = {x, y, z};
  Dirty = true;
}

void TLOBJECT3DPRIVATE::SetScale(float x, float y, float z) {
  Scale = {x, y, z};
  Dirty = true;
}

void TLOBJECT3DPRIVATE::SetTextureOffsetU(float u) {
  TextureOffsetU = u;
  Dirty = true;
}

void TLOBJECT3DPRIVATE::SetTextureOffsetV(float v) {
  TextureOffsetV = v;
  Dirty = true;
}

void TLOBJECT3DPRIVATE::BuildWorld() {
  gpu::Matrix scale = {{{Scale.x, 0, 0, 0}, {0, Scale.y, 0, 0}, {0, 0, Scale.z, 0}, {0, 0, 0, 1}}};
  // Scaled first, then turned about z, y and x.
  gpu::Matrix m = gpu::Multiply(gpu::Multiply(gpu::Multiply(scale, TurnZ(Rotation.z)), TurnY(Rotation.y)), TurnX(Rotation.x));
  // Only the 3x3 part is copied, since WorldMatrix supplies the fourth column again.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) Mesh.world[row][column] = m.m[row][column];
  Mesh.world[3][0] = Position.x;
  Mesh.world[3][1] = Position.y;
  Mesh.world[3][2] = Position.z;
  // The offsets reach the mesh only here, which is why their setters also mark the object dirty.
  Mesh.TextureOffsetU = TextureOffsetU;
  Mesh.TextureOffsetV = TextureOffsetV;
}

void TLOBJECT3DPRIVATE::Draw() {
  // The world matrix is rebuilt only after a change, not on every draw.
  if (Dirty) {
    BuildWorld();
    Dirty = false;
  }
  Mesh.Draw();
}
