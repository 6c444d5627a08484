// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/Texture.h"

#include <cstdio>

#include "engine/display/TLDisplay_Private.h"
#include "engine/report/TLReport.h"

platform::gpu::Texture* LoadTexture(platform::gpu::Device* device, const char* filename, float* width, float* height) {
  platform::gpu::Texture* texture = nullptr;
  if (device && device->CreateTextureFromFile(filename, 4, &texture) == 0) {
    *width = static_cast<float>(texture->width);
    *height = static_cast<float>(texture->height);
    return texture;
  }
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

int32_t TLTEXTURE::Load(const char* filename) {
  if (!TLDisplayPrivate) return -1;
  Release();
  Width = Height = 32.0f;
  Texture = LoadTexture(DisplayDevice, filename, &Width, &Height);
  ImageWidth = Width;
  ImageHeight = Height;
  return Texture ? 1 : 2;
}

void TLTEXTURE::Release() {
  platform::gpu::Release(Texture);
  Texture = nullptr;
}
