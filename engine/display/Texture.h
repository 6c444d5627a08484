// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Pictures: LoadTexture makes a texture from a picture file, TLTEXTURE holds one with its sizes.
// Sprites and point sprites share one texture per picture file through the display's
// TLTEXTURECACHE; a 3D sub-object loads and owns its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/gpu/device.h"

// A texture with 4 mip levels from the picture file filename (used as given; relative names
// start from the current folder). On success the texture's size goes into width and height;
// on failure they stay, the failure is reported, and the result is nullptr.
platform::gpu::Texture* LoadTexture(platform::gpu::Device* device, const char* filename, float* width, float* height);

// The textures that are in use, one per picture file (by its absolute path): the first ask loads
// the file, later asks share that texture, and the last holder to let go frees it.
// A texture with 4 mip levels from the bytes of a picture file; as LoadTexture otherwise (a failure
// is reported as "Texture Creation Problem").
platform::gpu::Texture* LoadTextureFromMemory(platform::gpu::Device* device, const void* bytes, size_t size, float* width,
                                              float* height);

class TLTEXTURECACHE {
 public:
  // The texture of the picture file filename, its size in width and height; as LoadTexture on
  // failure (nothing is kept then, so the next ask tries the file again).
  std::shared_ptr<platform::gpu::Texture> Get(platform::gpu::Device* device, const char* filename, float* width,
                                              float* height);

 private:
  std::map<std::string, std::weak_ptr<platform::gpu::Texture>> textures;
};

class TLTEXTURE {
 public:
  TLTEXTURE() = default;
  ~TLTEXTURE() { Release(); }
  TLTEXTURE(const TLTEXTURE&) = delete;
  TLTEXTURE& operator=(const TLTEXTURE&) = delete;

  // Replaces the texture with one made from filename: 1 when it was made, 2 when the picture
  // failed (all four sizes are then 32), -1 when there is no display yet (nothing changes).
  int32_t Load(const char* filename);
  // As Load, with the texture shared through the display's cache.
  int32_t LoadShared(const char* filename);
  // As Load, from the bytes of a picture file (the caller keeps them).
  int32_t LoadFromMemory(const void* bytes, size_t size);
  // Lets go of the texture; the sizes stay.
  void Release();

  float ImageWidth = 1, ImageHeight = 1;  // the picture's size from the last load
  float Width = 1, Height = 1;            // the size a sprite draws it at
  platform::gpu::Texture* Texture = nullptr;
  std::shared_ptr<platform::gpu::Texture> Shared;  // holds Texture when it came from the cache
};
