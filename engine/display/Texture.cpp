// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/Texture.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/display/TLDisplay_Private.h"
#include "platform/gpu/picture.h"
#include "engine/report/TLReport.h"

// width and height are written only when the texture is made.
platform::gpu::Texture* LoadTexture(platform::gpu::Device* device, const char* filename, float* width, float* height) {
  platform::gpu::Texture* texture = nullptr;
  if (device && device->CreateTextureFromFile(filename, 4, &texture) == 0) {
    *width = static_cast<float>(texture->width);
    *height = static_cast<float>(texture->height);
    return texture;
  }
  // After a failed load, whether the file can be opened decides which of the two reports is given.
  if (FILE* file = std::fopen(filename, "rb")) {
    std::fclose(file);
    TL_REPORT(1, "true", "Texture Creation Problem");
  } else {
    // The report keeps the text it is given, so it lives here rather than on the stack.
    static char message[128];
    std::snprintf(message, sizeof message, "File not found: %s", filename);
    TL_REPORT(1, "true", message);
  }
  return nullptr;
}

platform::gpu::Texture* LoadTextureFromMemory(platform::gpu::Device* device, const void* bytes, size_t size, float* width,
                                              float* height) {
  platform::gpu::Picture picture;
  platform::gpu::Texture* texture = nullptr;
  if (device && platform::gpu::LoadPictureFromMemory(bytes, size, &picture) &&
      device->CreateTexture(picture.width, picture.height, picture.rgba.data(), 4, &texture) == 0) {
    *width = static_cast<float>(texture->width);
    *height = static_cast<float>(texture->height);
    return texture;
  }
  TL_REPORT(1, "true", "Texture Creation Problem");
  return nullptr;
}

namespace {
// The same file under another relative name, or the same relative name after the current
// folder changed, must meet the right entry.
std::string CacheKey(const char* filename) {
  std::error_code error;
  // Example: "pics/../a.png" with the current folder /game gives "/game/a.png". If absolute fails,
  // the name is used as given.
  std::filesystem::path path = std::filesystem::absolute(filename, error);
  return error ? std::string(filename) : path.lexically_normal().string();
}
}  // namespace

// The map holds weak pointers, so a texture stays cached only while some TLTEXTURE still shares
// it.
std::shared_ptr<platform::gpu::Texture> TLTEXTURECACHE::Get(platform::gpu::Device* device, const char* filename,
                                                            float* width, float* height) {
  std::string key = CacheKey(filename);
  auto found = textures.find(key);
  if (found != textures.end()) {
    if (std::shared_ptr<platform::gpu::Texture> texture = found->second.lock()) {
      *width = static_cast<float>(texture->width);
      *height = static_cast<float>(texture->height);
      return texture;
    }
    // An entry whose texture has been let go by every holder is dropped, and the file is loaded
    // again.
    textures.erase(found);
  }
  platform::gpu::Texture* loaded = LoadTexture(device, filename, width, height);
  if (!loaded) return nullptr;
  // The deleter releases the GPU texture when the last TLTEXTURE holding it lets go.
  std::shared_ptr<platform::gpu::Texture> texture(loaded, [](platform::gpu::Texture* t) { platform::gpu::Release(t); });
  textures.emplace(key, texture);
  return texture;
}

namespace {
// load makes the texture, setting the picture's Width and Height.
template <class Loader>
int32_t LoadWith(TLTEXTURE& picture, Loader load) {
  // Before the display exists the picture is left untouched and the status is -1.
  if (!TLDisplayPrivate) return -1;
  picture.Release();
  // These defaults survive a failed load, so such a picture reports a size of 32 x 32.
  picture.Width = picture.Height = 32.0f;
  picture.Texture = load();
  // ImageWidth and ImageHeight keep the loaded size, while Width and Height may be changed later
  // by the sprite.
  picture.ImageWidth = picture.Width;
  picture.ImageHeight = picture.Height;
  return picture.Texture ? 1 : 2;
}
}  // namespace

int32_t TLTEXTURE::Load(const char* filename) {
  return LoadWith(*this, [&] { return LoadTexture(DisplayDevice, filename, &Width, &Height); });
}

int32_t TLTEXTURE::LoadShared(const char* filename) {
  return LoadWith(*this, [&] {
    // Holding Shared keeps the cache entry alive for as long as this picture holds it.
    Shared = TLDisplayPrivate->Textures.Get(DisplayDevice, filename, &Width, &Height);
    return Shared.get();
  });
}

int32_t TLTEXTURE::LoadFromMemory(const void* bytes, size_t size) {
  return LoadWith(*this, [&] { return LoadTextureFromMemory(DisplayDevice, bytes, size, &Width, &Height); });
}

void TLTEXTURE::Release() {
  // A shared texture is only let go here; the GPU texture itself is released when its last holder
  // resets.
  if (Shared)
    Shared.reset();
  else
    platform::gpu::Release(Texture);
  Texture = nullptr;
}
