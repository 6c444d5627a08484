// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The 3D object: its placement, and the mesh it draws with the world matrix made from it.
#pragma once
#include "engine/display/TLMesh.h"
#include "engine/display/TLObject3D.h"

class TLOBJECT3DPRIVATE : public TLOBJECT3D {
 public:
  bool Load(const char* filename) override;
  void SetPosition(TLVECTOR3 position) override;
  void SetPosition(float x, float y, float z) override;
  void SetRotation(float x, float y, float z) override;
  void SetScale(float x, float y, float z) override;
  // Rebuilds the mesh's world matrix when the placement changed, then draws the mesh.
  void Draw() override;
  void SetTextureOffsetU(float u) override;
  void SetTextureOffsetV(float v) override;

  TLVECTOR3 Position{0, 0, 0};
  TLVECTOR3 Rotation{0, 0, 0};
  TLVECTOR3 Scale{1, 1, 1};
  bool Dirty = true;  // the placement changed since the mesh's world matrix was made
  float TextureOffsetU = 0, TextureOffsetV = 0;
  TLMESH Mesh;

 private:
  void BuildWorld();
};
